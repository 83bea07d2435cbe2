// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "artwork.h"
#include "board_accessible.h"
#include "board_input.h"
#include "caption_frame.h"
#include "compositor_states.h"
#include "drawing_surface.h"
#include "figure_accessible.h"
#include "levels.h"
#include "main_window_help.h"
#include "named_controls.h"
#include "palette_look.h"
#include "piece_accessible.h"
#include "settings_store.h"
#include "status_bar.h"
#include "stored_settings.h"
#include "toolbar.h"
#include "twips.h"
#include "window_manager_watch.h"
#include "window_utilities.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace korvel {

namespace {

constexpr int layoutDelay = 200;
constexpr int recordMarkSide = 16;
// The pause cover's grey, as the rules give it; a dark palette's light text
// needs a darker one.
const QColor pauseCoverGrey(0xC0, 0xC0, 0xC0);
// Where a board picture's top lies in its frame, and the height of a
// Statistics row, at the font the layout was made for.
constexpr double captionRoom = 240;
constexpr double rowRoom = 240;

// The lowest pixel row of a frame's caption, plus one, in the frame's pixels:
// the style centres the caption's line in the place it gives it, and the
// letters reach as low as those of the captions the frames show with their
// figures.
int CaptionBottom(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect place = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const QFontMetrics metrics(frame.font());
    const int baseline = place.top() + (place.height() - metrics.height()) / 2 + metrics.ascent();
    return baseline +
           metrics.tightBoundingRect(QStringLiteral("Dump Korvel Statistics : 0123456789"))
               .bottom() +
           1;
}

// Presses a button of the toolbar; the others of its group come up.
void PressButton(QAction* button) {
    if (!button->isChecked()) {
        button->setChecked(true);
    }
}

} // namespace

MainWindow::MainWindow(RandomSource* random, QWidget* parent)
    : QMainWindow(parent), game_(*this, random != nullptr ? *random : clockRandom_) {
    setObjectName(QStringLiteral("fKorvel"));
    setWindowTitle(tr("Korvel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildMenus();
    BuildControls();
    // Each control goes by its member's name, written once in Controls.
    ForEachNamedControl(controls_, [](QObject* control, const char* name) {
        control->setObjectName(QLatin1String(name));
    });
    history_.SetChanged([this] { ShowHistory(); });
    boards_ = std::make_unique<BoardPainter>(game_, *controls_.picBoard, *controls_.picKorvel,
                                             *controls_.picPiece);
    Attach(*boards_);
    windowManager_ = WindowManagerWatch::Attach(*this, [this] { HandleResize(); });
    // The size the window was designed at; the first Resize brings it to its proportions.
    ResizeInner(9015 - WindowLayout::outerAllowanceWidth,
                4275 - WindowLayout::outerAllowanceHeight);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    Controls& c = controls_;
    c.mnuGame = menuBar()->addMenu(tr("&Game"));
    c.mnuGStart = c.mnuGame->addAction(tr("&Start"));
    c.mnuGPause = c.mnuGame->addAction(tr("&Pause"));
    c.mnuGResume = c.mnuGame->addAction(tr("&Resume"));
    c.mnuGStop = c.mnuGame->addAction(tr("S&top"));
    c.mnuGSep1 = c.mnuGame->addSeparator();
    c.mnuGHS = c.mnuGame->addAction(tr("&High scores..."));
    c.mnuGCHS = c.mnuGame->addAction(tr("&Clear high scores"));
    c.mnuGSep2 = c.mnuGame->addSeparator();
    c.mnuGOptions = c.mnuGame->addAction(tr("&Options..."));
    c.mnuGSep3 = c.mnuGame->addSeparator();
    c.mnuGExit = c.mnuGame->addAction(tr("E&xit"));
    c.mnuHelp = menuBar()->addMenu(tr("&Help"));
    c.mnuHContents = c.mnuHelp->addAction(tr("&Contents"));
    c.mnuHHT = c.mnuHelp->addAction(tr("How to get &help"));
    c.mnuHSep1 = c.mnuHelp->addSeparator();
    c.mnuHAbout = c.mnuHelp->addAction(tr("&About Korvel..."));
    c.mnuGSep4 = new QAction(this);
    c.mnuGSep4->setSeparator(true);
    c.mnuGUndo = new QAction(tr("&Undo"), this);
    c.mnuGRedo = new QAction(tr("Re&do"), this);
    c.mnuGUndo->setEnabled(false);
    c.mnuGRedo->setEnabled(false);
    connect(c.mnuGExit, &QAction::triggered, this, &QWidget::close);
    // The desktop's usual keys. An item hidden or disabled takes no key, so
    // each key does what its item may do at the time; Pause and Resume are
    // never shown together.
    c.mnuGStart->setShortcut(QKeySequence::New);
    for (QAction* pauseOrResume : {c.mnuGPause, c.mnuGResume}) {
        pauseOrResume->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    }
    // The standard Quit key is not bound on every desktop.
    c.mnuGExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    c.mnuHContents->setShortcut(QKeySequence::HelpContents);
    c.mnuGUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    c.mnuGRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const std::pair<QAction*, void (MainWindow::*)()> commands[] = {
        {c.mnuGStart, &MainWindow::startChosen},
        {c.mnuGPause, &MainWindow::pauseChosen},
        {c.mnuGResume, &MainWindow::resumeChosen},
        {c.mnuGStop, &MainWindow::stopChosen},
        {c.mnuGUndo, &MainWindow::undoChosen},
        {c.mnuGRedo, &MainWindow::redoChosen},
        {c.mnuGHS, &MainWindow::highScoresChosen},
        {c.mnuGCHS, &MainWindow::clearHighScoresChosen},
        {c.mnuGOptions, &MainWindow::optionsChosen},
        {c.mnuHContents, &MainWindow::helpContentsChosen},
        {c.mnuHHT, &MainWindow::howToGetHelpChosen},
        {c.mnuHAbout, &MainWindow::aboutChosen},
    };
    for (const auto& [action, chosen] : commands) {
        connect(action, &QAction::triggered, this, chosen);
    }
}

void MainWindow::BuildControls() {
    Controls& c = controls_;
    c.client = new QWidget(this);
    setCentralWidget(c.client);

    // An etched rule under the menu bar: shadow above, highlight below.
    c.Line1 = new QFrame(c.client);
    c.Line1->setAutoFillBackground(true);
    c.Line1->setBackgroundRole(QPalette::Dark);
    c.Line2 = new QFrame(c.client);
    c.Line2->setAutoFillBackground(true);
    c.Line2->setBackgroundRole(QPalette::Light);

    c.tbView = new Toolbar(c.client);
    PlaceInTwips(*c.tbView, layout_.tbView);
    connect(c.tbView, &Toolbar::buttonClicked, this, &MainWindow::toolbarButtonClicked);

    QFont captionFont = font();
    captionFont.setBold(true);
    // Set explicitly, or the frames' bold caption font would pass to what they hold.
    QFont plainFont = font();
    plainFont.setBold(false);
    const auto makeFrame = [&](const QString& caption) {
        QGroupBox* frame = new CaptionFrame(caption, c.client);
        frame->setFont(captionFont);
        return frame;
    };
    const auto makeSurface = [&](QWidget* frame) {
        DrawingSurface* surface = new DrawingSurface(frame);
        surface->setFont(plainFont);
        return surface;
    };
    c.frmBoard = makeFrame(tr("Dump"));
    c.picBoard = makeSurface(c.frmBoard);
    c.frmKorvel = makeFrame(tr("Korvel"));
    c.picKorvel = makeSurface(c.frmKorvel);
    // Installed before anything asks the tree about the views, which would keep Qt's own answer.
    BoardAccessible::Install(*c.picBoard, game_, Board::Dump);
    BoardAccessible::Install(*c.picKorvel, game_, Board::Korvel);
    c.picBoard->setAccessibleName(tr("Dump"));
    c.picKorvel->setAccessibleName(tr("Korvel"));
    // The boards take the keys: Tab goes from one to the other, the Korvel first.
    for (DrawingSurface* board : {c.picKorvel, c.picBoard}) {
        board->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(c.picKorvel, c.picBoard);
    c.picKorvel->setFocus(Qt::OtherFocusReason);

    c.frmIndicate = makeFrame(tr("Statistics"));
    QWidget* stats = c.frmIndicate;
    c.Label4 = MakeLabel(stats, tr(" Score"), layout_.Label4);
    c.lblScore = MakeLabel(stats, QString(), layout_.lblScore, Qt::AlignRight);
    c.Label5 = MakeLabel(stats, tr(" Pieces"), layout_.Label5);
    c.lblPieces = MakeLabel(stats, QString(), layout_.lblPieces, Qt::AlignRight);
    // Its caption comes once it reads as the figure: a label asked about before keeps the toolkit's
    // plain answer.
    c.lblZapInd = MakeLabel(stats, QString(), layout_.lblZapInd);
    for (QLabel* label : {c.Label4, c.lblScore, c.Label5, c.lblPieces, c.lblZapInd}) {
        label->setFont(plainFont);
    }
    // What is read out carries none of the spaces that set the captions off on screen.
    for (QLabel* caption : {c.Label4, c.Label5}) {
        caption->setAccessibleName(caption->text().trimmed());
    }
    for (const auto& [figure, name] :
         {std::pair{c.lblScore, tr("Score")}, std::pair{c.lblPieces, tr("Pieces")}}) {
        FigureAccessible::Install(*figure, name, [figure = figure]() -> std::optional<int> {
            bool shown = false;
            const int value = figure->text().toInt(&shown);
            return shown ? std::optional(value) : std::nullopt;
        });
    }
    const QString zapsCaption = tr(" Zaps");
    FigureAccessible::Install(*c.lblZapInd, zapsCaption.trimmed(),
                              [this] { return std::optional<int>(game_.zaps()); });
    c.lblZapInd->setText(zapsCaption);
    // picZap(4) is leftmost: the indicators fill from the right.
    for (int i = 0; i < static_cast<int>(c.picZap.size()); ++i) {
        QLabel* zap = Named(new QLabel(stats), "picZap");
        zap->setProperty("index", i);
        PlaceInTwips(*zap, ZapPlace(i));
        zap->setAlignment(Qt::AlignCenter);
        zap->setPixmap(Artwork::Pixmap(QStringLiteral("zap"), zap->size(), devicePixelRatioF()));
        zap->hide();
        // Only the shown ones are in the tree, so a screen reader counts the zaps left.
        zap->setAccessibleName(tr("Zap left"));
        c.picZap[static_cast<std::size_t>(i)] = zap;
    }
    c.picPiece = makeSurface(stats);
    PieceAccessible::Install(*c.picPiece, game_);

    c.frmPaused = new QFrame(c.client);
    c.frmPaused->setAutoFillBackground(true);
    c.lblPaused = MakeLabel(c.frmPaused, tr("Paused"), layout_.lblPaused, Qt::AlignHCenter);
    QFont pausedFont(QStringLiteral("Arial Black"), 48, QFont::Black);
    pausedFont.setStyleHint(QFont::SansSerif);
    c.lblPaused->setFont(pausedFont);
    c.frmPaused->hide();
    ColourPauseCover();

    c.fStatB = new StatusBar(c.client);

    c.tmr = new QTimer(this);
    // Ticks as short as 1.5 s: the default coarse timer may be 5 % late.
    c.tmr->setTimerType(Qt::PreciseTimer);
    connect(c.tmr, &QTimer::timeout, this, &MainWindow::tickElapsed);
    c.tmrResize = new QTimer(this);
    connect(c.tmrResize, &QTimer::timeout, this, &MainWindow::LayOutWindow);
    // On a screen of another pixel ratio the views start afresh: the pass redraws them.
    for (DrawingSurface* surface : {c.picBoard, c.picKorvel, c.picPiece}) {
        connect(surface, &DrawingSurface::drawingLost, c.tmrResize,
                [timer = c.tmrResize] { timer->start(layoutDelay); });
    }

    PlaceControls();
}

void MainWindow::Load(SettingsStore& store) {
    store_ = &store;
    game_.SetSettings(LoadSettings(store, *this));
    PositionForm(*this);
    if (windowManager_ != nullptr) {
        windowManager_->Centred();
    }
}

bool MainWindow::SaveSettings() {
    return store_ == nullptr || korvel::SaveSettings(*store_, game_.settings(), *this);
}

void MainWindow::NewBoards(bool keepData) {
    if (layout_.PlaceSides(game_.settings().swapBoards)) {
        PlaceFrames();
    }
    SetBusy(true);
    boards_->RebuildViews();
    if (!keepData) {
        game_.ResetBoardData();
        ShowFreePanel();
        ShowLivePanel();
        DrawingSurface& dump = *controls_.picBoard;
        dump.SetMouseIcon(BoardInput::DropPointer(dump.devicePixelRatioF()));
        UpdateScoreFactor();
        BoardAccessible::Rebuilt(*controls_.picBoard);
        BoardAccessible::Rebuilt(*controls_.picKorvel);
        BoardAccessible::SelectionChanged(*controls_.picKorvel);
        PieceAccessible::PieceChanged(*controls_.picPiece);
    }
    SetBusy(false);
}

void MainWindow::LayOutWindow() {
    if (resizing_) {
        return;
    }
    controls_.tmrResize->stop();
    // A minimised window keeps its controls; the Resize of the restore brings a pass.
    if (isMinimized()) {
        return;
    }
    MeasureTextRoom();
    layout_.LayOut(InnerWidthTwips());
    controls_.picBoard->Clear();
    controls_.picKorvel->Clear();
    PlaceControls();
    NewBoards(gameActive_);
    if (!gameActive_) {
        return;
    }
    game_.DrawBoards();
    FrameBoardKorvel(game_.pickX(), game_.pickY(), Board::Korvel);
    ShowPiece();
}

void MainWindow::ShowMenus(PlayState state) {
    const Controls& c = controls_;
    const Settings& settings = game_.settings();
    const bool timed = settings.timedGame;
    const bool idle = state == PlayState::Idle;
    const bool running = state == PlayState::Running;
    c.lblZapInd->setVisible(timed);
    c.mnuGResume->setVisible(state == PlayState::Paused);
    c.mnuGPause->setVisible(running && timed);
    c.mnuGStart->setVisible(idle);
    c.mnuGStop->setVisible(!idle);
    c.mnuGCHS->setVisible(idle);
    c.mnuHelp->setEnabled(!(running && timed));
    // Its key must not open the help the closed menu keeps out of reach.
    c.mnuHContents->setEnabled(c.mnuHelp->isEnabled());
    c.mnuGOptions->setEnabled(idle);
    c.mnuGHS->setEnabled(!running);
    // Undo and Redo come after the other items, and only while a strategy
    // game runs: a menu and its keys otherwise as they have always been.
    const bool undoShown = running && !timed;
    if (undoShown != c.mnuGame->actions().contains(c.mnuGUndo)) {
        for (QAction* item : {c.mnuGSep4, c.mnuGUndo, c.mnuGRedo}) {
            if (undoShown) {
                c.mnuGame->addAction(item);
            } else {
                c.mnuGame->removeAction(item);
            }
        }
    }

    const Toolbar& toolbar = *c.tbView;
    PressButton(toolbar.Button(settings.singleTurns ? QStringLiteral("singleturn")
                                                    : QStringLiteral("doubleturn")));
    toolbar.Button(QStringLiteral("sound"))->setChecked(settings.soundOn);
    PressButton(toolbar.Button(timed ? QStringLiteral("timed") : QStringLiteral("think")));
    ShowLevelButtons(timed);
}

void MainWindow::ShowHistory() {
    controls_.mnuGUndo->setEnabled(history_.CanUndo());
    controls_.mnuGRedo->setEnabled(history_.CanRedo());
}

void MainWindow::ShowControls(PlayState state) {
    const Controls& c = controls_;
    const bool idle = state == PlayState::Idle;
    c.picBoard->SetInputLocked(state != PlayState::Running);
    c.picKorvel->SetInputLocked(state != PlayState::Running);
    c.frmIndicate->setVisible(!idle);
    const int zaps = game_.zaps();
    for (std::size_t i = 0; i < c.picZap.size(); ++i) {
        c.picZap[i]->setVisible(!idle && zaps > static_cast<int>(i));
    }
    if (idle) {
        c.picBoard->Clear();
        c.picKorvel->Clear();
        c.picPiece->Clear();
        ShowRecordMark(false);
    }
    c.tbView->Button(QStringLiteral("timed"))->setEnabled(idle);
    c.tbView->Button(QStringLiteral("think"))->setEnabled(idle);
    if (state == PlayState::Paused) {
        c.frmPaused->show();
        c.frmPaused->raise();
        // Hiding a board takes its focus away: the resume gives it back.
        if (focusWidget() == c.picBoard || focusWidget() == c.picKorvel) {
            focusBeforePause_ = focusWidget();
        }
        c.frmBoard->hide();
        c.frmKorvel->hide();
    } else {
        c.frmBoard->show();
        c.frmKorvel->show();
        c.frmPaused->hide();
        if (focusBeforePause_ != nullptr) {
            focusBeforePause_->setFocus(Qt::OtherFocusReason);
            focusBeforePause_ = nullptr;
        }
    }
}

void MainWindow::ShowProgress(std::int32_t score, std::int32_t pieces) {
    controls_.lblScore->setText(QString::number(score));
    ShowCaption(Board::Dump, BoardInput::ProgressCaption(Board::Dump, score));
    controls_.lblPieces->setText(QString::number(pieces));
    ShowCaption(Board::Korvel, BoardInput::ProgressCaption(Board::Korvel, pieces));
    FigureAccessible::FigureChanged(*controls_.lblScore);
    FigureAccessible::FigureChanged(*controls_.lblPieces);
}

void MainWindow::ClearProgress() {
    controls_.lblScore->clear();
    controls_.lblPieces->clear();
    FigureAccessible::FigureChanged(*controls_.lblScore);
    FigureAccessible::FigureChanged(*controls_.lblPieces);
    ShowCaption(Board::Dump, tr("Dump"));
    ShowCaption(Board::Korvel, tr("Korvel"));
}

void MainWindow::ShowCaption(Board board, const QString& caption) {
    SetFrameCaption(*(board == Board::Dump ? controls_.frmBoard : controls_.frmKorvel), caption);
}

void MainWindow::ShowRecordMark(bool shown) {
    const QSize side(recordMarkSide, recordMarkSide);
    controls_.fStatB->SetRecordMark(
        shown ? Artwork::Pixmap(QStringLiteral("record"), side, devicePixelRatioF()) : QPixmap());
}

void MainWindow::PrepareFirstMove() {
    const qreal ratio = devicePixelRatioF();
    // The artwork keeps the picture rendered here for the mark's showing.
    Artwork::Image(QStringLiteral("record"),
                   (QSizeF(recordMarkSide, recordMarkSide) * ratio).toSize());
    // The figures, captions and panels change at every move, to texts of
    // their own characters and digits: each font they are shown in renders
    // those here once, at each quarter of a pixel a glyph is placed on, and
    // keeps the glyphs.
    std::vector<std::pair<QFont, QString>> texts;
    for (const QWidget* shown : findChildren<QWidget*>()) {
        if (!shown->isVisible()) {
            continue;
        }
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(shown)) {
            text = label->text();
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(shown)) {
            text = frame->title() + BoardInput::ProgressCaption(Board::Dump, 0) +
                   BoardInput::ProgressCaption(Board::Korvel, 0);
        } else {
            continue;
        }
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& kept) {
            return kept.first == shown->font();
        });
        if (found == texts.end()) {
            texts.emplace_back(shown->font(), QStringLiteral("0123456789") + text);
        } else {
            found->second += text;
        }
    }
    for (const auto& [font, text] : texts) {
        const QFontMetrics metrics(font);
        QImage scratch(
            (QSizeF(metrics.horizontalAdvance(text) + 1, metrics.height()) * ratio).toSize(),
            QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(ratio);
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        painter.setFont(font);
        for (int quarter = 0; quarter < 4; ++quarter) {
            painter.drawText(QPointF(quarter / (4 * ratio), metrics.ascent()), text);
        }
    }
}

void MainWindow::ShowLevel(std::int16_t level, LevelsOpen open) {
    for (std::int16_t l = 0; l <= Levels::topLevel; ++l) {
        controls_.tbView->Button(Levels::LevelKey(l))
            ->setEnabled(open == LevelsOpen::All || l > level);
    }
    PressButton(controls_.tbView->Button(Levels::LevelKey(level)));
}

void MainWindow::ShowLevelButtons(bool visible) {
    controls_.tbView->ShowLevelButtons(visible);
}

void MainWindow::ShowToolbarKeys() {
    controls_.tbView->ShowKeysInTooltips();
}

void MainWindow::StartTick(int milliseconds) {
    controls_.tmr->start(milliseconds);
}

void MainWindow::StopTick() {
    controls_.tmr->stop();
    controls_.tmr->setInterval(0);
}

void MainWindow::UpdateScoreFactor() {
    game_.SetScoreFactor(ComputeScoreFactor(game_.settings()));
    controls_.fStatB->ShowFactorPanel(game_.scoreFactor());
}

void MainWindow::ShowBestScore(std::int32_t bestScore) {
    controls_.fStatB->ShowBestPanel(bestScore);
}

DrawingSurface& MainWindow::BoardView(Board board) {
    return *(board == Board::Dump ? controls_.picBoard : controls_.picKorvel);
}

const DrawingSurface& MainWindow::BoardView(Board board) const {
    return *(board == Board::Dump ? controls_.picBoard : controls_.picKorvel);
}

void MainWindow::EnableHelp(WhatsThisHelp& help) {
    new MainWindowHelp(controls_, help);
}

// A window manager draws the title bar in its own colours and offers no way
// to invert them, so the menu bar right under it stands in (the toolbar where
// the menus live outside the window).
QWidget& MainWindow::TitleStrip() {
    QMenuBar* menus = menuBar();
    return menus->isNativeMenuBar() ? static_cast<QWidget&>(*controls_.tbView)
                                    : static_cast<QWidget&>(*menus);
}

// Within the margins around the contents, which only a size the compositor
// gives leaves.
double MainWindow::InnerWidthTwips() const {
    return ToTwips(contentsRect().width());
}

double MainWindow::InnerHeightTwips() const {
    const QRect contents = contentsRect();
    return ToTwips(contents.height() - MenuBarHeight(contents.width()));
}

double MainWindow::OuterWidthTwips() const {
    return InnerWidthTwips() + WindowLayout::outerAllowanceWidth;
}

double MainWindow::OuterHeightTwips() const {
    return InnerHeightTwips() + WindowLayout::outerAllowanceHeight;
}

void MainWindow::SetOuterHeightTwips(double twips) {
    // The width follows at once: a hidden window has its Resize only when shown,
    // and a window placed before then must be placed at the size it will have.
    ApplyOuterHeight(twips);
}

float MainWindow::Height() const {
    return static_cast<float>(normalOuterHeight_.value_or(OuterHeightTwips()));
}

void MainWindow::SetHeight(float twips) {
    SetOuterHeightTwips(twips);
}

void MainWindow::ShowFreePanel() {
    controls_.fStatB->ShowFreePanel(game_.freeSpace());
}

void MainWindow::ShowLivePanel() {
    controls_.fStatB->ShowLivePanel(game_.liveBlocks());
}

void MainWindow::ShowZapIndicators(int zaps) {
    for (std::size_t i = 0; i < controls_.picZap.size(); ++i) {
        controls_.picZap[i]->setVisible(static_cast<int>(i) < zaps);
    }
    FigureAccessible::FigureChanged(*controls_.lblZapInd);
}

void MainWindow::UpdateScore() {
    emit scoreChanged();
}

void MainWindow::EndGame() {
    emit gameOver();
}

void MainWindow::Beep() {
    sound_.Ring();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The sizes a manager gives a maximise that the window refuses are not
    // followed: the manager gives the window its own size back.
    if (windowManager_ == nullptr || windowManager_->Follows(event->size())) {
        HandleResize();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the window is on the screen, before the player can click.
    if (!firstMovePrepared_) {
        firstMovePrepared_ = true;
        QTimer::singleShot(0, this, &MainWindow::PrepareFirstMove);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourPauseCover();
    }
    if (event->type() == QEvent::WindowStateChange) {
        // The player chooses the height alone. Some window managers maximise a
        // window that asks for no maximise button; the window takes its size back.
        // Where the compositor sets the size of those states, it ends a
        // window that refuses them: there the window takes them.
        constexpr Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
        if ((windowState() & refused) && !CompositorStates::SizesImposed()) {
            setWindowState(windowState() & ~refused);
        }
        HandleResize();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (isSignalConnected(QMetaMethod::fromSignal(&MainWindow::closing))) {
        emit closing();
    } else {
        SaveSettings();
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::HandleResize() {
    if (TakeGivenArea()) {
        controls_.tmrResize->start(layoutDelay);
        return;
    }
    if (!isMinimized()) {
        resizing_ = true;
        ApplyOuterHeight(OuterHeightTwips());
        resizing_ = false;
        if (windowManager_ != nullptr) {
            windowManager_->SizeTaken();
        }
    } else if (gameActive_) {
        emit minimisedDuringGame();
    }
    // Restarted by every Resize, so that the pass follows the last of a series.
    controls_.tmrResize->start(layoutDelay);
}

void MainWindow::ApplyOuterHeight(double twips) {
    UpdateSizeLimits();
    // A height kept on a larger screen, written by hand or imposed by the window
    // manager still gives a window that fits this screen.
    const double outerHeight =
        std::max(std::min(twips, TallestOuterHeight()), WindowLayout::minimumOuterHeight);
    const double innerHeight = outerHeight - WindowLayout::outerAllowanceHeight;
    const double innerWidth =
        layout_.OuterWidthFor(innerHeight) - WindowLayout::outerAllowanceWidth;
    layout_.AlignStatusBar(innerWidth, innerHeight);
    PlaceInTwips(*controls_.fStatB, layout_.fStatB);
    ResizeInner(innerWidth, innerHeight);
}

double MainWindow::TallestOuterHeight() const {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return WindowLayout::minimumOuterHeight;
    }
    const QRect area = shownOn->availableGeometry();
    // Where the platform tells no free area (Wayland tells none), the window
    // leaves room for a panel and for the title bar the toolkit draws there,
    // which is taller than the allowance for a window manager's: an inch, a
    // panel of up to 48 pixels at 96 DPI besides the title bar.
    const double unknownPanels =
        CompositorStates::SizesImposed() && area == shownOn->geometry() ? twipsPerInch : 0;
    return TallestOuterHeightIn(ToTwips(area.width()) - unknownPanels,
                                ToTwips(area.height()) - unknownPanels);
}

double MainWindow::TallestOuterHeightIn(double areaWidth, double areaHeight) const {
    const double tallest = layout_.TallestOuterHeightWithin(areaWidth, areaHeight);
    // Whole pixels, rounded down, or the rounding could widen the window past the area.
    const double inner =
        std::floor((tallest - WindowLayout::outerAllowanceHeight) / TwipsPerPixel());
    return std::max(ToTwips(inner) + WindowLayout::outerAllowanceHeight,
                    WindowLayout::minimumOuterHeight);
}

void MainWindow::UpdateSizeLimits() {
    const auto sizeFor = [this](double outerHeight) {
        const double innerHeight = outerHeight - WindowLayout::outerAllowanceHeight;
        return PixelSize(layout_.OuterWidthFor(innerHeight) - WindowLayout::outerAllowanceWidth,
                         innerHeight);
    };
    setMinimumSize(sizeFor(WindowLayout::minimumOuterHeight));
    setMaximumSize(sizeFor(TallestOuterHeight()));
    // The limits hold the normal state only; a size the compositor gives is taken.
    CompositorStates::Unclamp(*this);
}

bool MainWindow::TakeGivenArea() {
    if (CompositorStates::SizeGiven(*this)) {
        if (!normalOuterHeight_) {
            normalOuterHeight_ = OuterHeightTwips();
        }
        FitGivenArea();
        return true;
    }
    if (normalOuterHeight_) {
        const double normal = *normalOuterHeight_;
        normalOuterHeight_.reset();
        setContentsMargins(QMargins());
        resizing_ = true;
        ApplyOuterHeight(normal);
        resizing_ = false;
    }
    return false;
}

void MainWindow::FitGivenArea() {
    // The window is not resized here: its size is the compositor's.
    const QSize area = size();
    const double outer = TallestOuterHeightIn(
        ToTwips(area.width()) + WindowLayout::outerAllowanceWidth,
        ToTwips(area.height() - MenuBarHeight(area.width())) + WindowLayout::outerAllowanceHeight);
    const double innerHeight = outer - WindowLayout::outerAllowanceHeight;
    const double innerWidth =
        layout_.OuterWidthFor(innerHeight) - WindowLayout::outerAllowanceWidth;
    layout_.AlignStatusBar(innerWidth, innerHeight);
    PlaceInTwips(*controls_.fStatB, layout_.fStatB);
    const QSize contents = PixelSize(innerWidth, innerHeight);
    const int spareWidth = std::max(area.width() - contents.width(), 0);
    const int spareHeight = std::max(area.height() - contents.height(), 0);
    setContentsMargins(spareWidth / 2, spareHeight / 2, spareWidth - spareWidth / 2,
                       spareHeight - spareHeight / 2);
}

void MainWindow::ResizeInner(double widthTwips, double heightTwips) {
    const QSize wanted = PixelSize(widthTwips, heightTwips);
    if (size() != wanted) {
        resize(wanted);
    }
}

QSize MainWindow::PixelSize(double innerWidthTwips, double innerHeightTwips) const {
    const int width = ToPixels(innerWidthTwips);
    return {width, ToPixels(innerHeightTwips) + MenuBarHeight(width)};
}

int MainWindow::MenuBarHeight(int width) const {
    const QMenuBar* bar = menuBar();
    return bar->isNativeMenuBar() ? 0 : bar->heightForWidth(width);
}

void MainWindow::PlaceControls() {
    const Controls& c = controls_;
    const int lineLeft = ToPixels(30);
    c.Line1->setGeometry(lineLeft, ToPixels(0), ToPixels(layout_.line1Right) - lineLeft, 1);
    c.Line2->setGeometry(lineLeft, ToPixels(20), ToPixels(layout_.line2Right) - lineLeft, 1);
    PlaceFrames();
    // The board pictures stay square in pixels as well.
    for (const auto& [picture, place] :
         {std::pair{c.picBoard, layout_.picBoard}, std::pair{c.picKorvel, layout_.picKorvel},
          std::pair{c.picPiece, layout_.picPiece}}) {
        QRect pixels = ToPixels(place);
        pixels.setHeight(pixels.width());
        picture->setGeometry(pixels);
    }
    PlaceInTwips(*c.frmIndicate, layout_.frmIndicate);
    for (const auto& [label, place] :
         {std::pair{c.Label4, layout_.Label4}, std::pair{c.lblScore, layout_.lblScore},
          std::pair{c.Label5, layout_.Label5}, std::pair{c.lblPieces, layout_.lblPieces},
          std::pair{c.lblZapInd, layout_.lblZapInd}}) {
        PlaceInTwips(*label, place);
    }
    // A caption wider than its place in this font may run on to the right.
    for (QLabel* label : {c.Label4, c.Label5, c.lblZapInd}) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
    for (int i = 0; i < static_cast<int>(c.picZap.size()); ++i) {
        PlaceInTwips(*c.picZap[static_cast<std::size_t>(i)], ZapPlace(i));
    }
    PlaceInTwips(*c.frmPaused, layout_.frmPaused);
    PlaceInTwips(*c.lblPaused, layout_.lblPaused);
    PlaceInTwips(*c.fStatB, layout_.fStatB);
}

TwipsRect MainWindow::ZapPlace(int index) const {
    const auto last = static_cast<int>(controls_.picZap.size()) - 1;
    return {840.0 + 240.0 * (last - index), layout_.picZapTop, 240, 240};
}

void MainWindow::MeasureTextRoom() {
    // Every frame has the same caption font; the longest caption is measured.
    const int captionBottom =
        std::max({CaptionBottom(*controls_.frmBoard), CaptionBottom(*controls_.frmKorvel),
                  CaptionBottom(*controls_.frmIndicate)});
    const int rowHeight = controls_.Label4->fontMetrics().height();
    layout_.SetTextRoom(ToTwips(captionBottom) - captionRoom, ToTwips(rowHeight) - rowRoom,
                        ToTwips(controls_.lblZapInd->sizeHint().width()));
}

void MainWindow::ColourPauseCover() {
    // The text keeps the palette's colour; the cover gives way to it.
    const QColor text = palette().color(QPalette::WindowText);
    QPalette cover = controls_.frmPaused->palette();
    cover.setColor(QPalette::Window,
                   PaletteLook::NearestLegible(pauseCoverGrey, text, PaletteLook::textContrast));
    cover.setColor(QPalette::WindowText, text);
    controls_.frmPaused->setPalette(cover);
}

void MainWindow::PlaceFrames() {
    PlaceInTwips(*controls_.frmBoard, layout_.frmBoard);
    PlaceInTwips(*controls_.frmKorvel, layout_.frmKorvel);
}

} // namespace korvel
