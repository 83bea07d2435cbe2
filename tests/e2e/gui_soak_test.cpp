// SPDX-License-Identifier: GPL-3.0-or-later
// The whole main window under a long run of random player input: mouse
// presses, moves and releases on and off both boards with and without Ctrl,
// the Ctrl key, the Game menu, the toolbar, the Options dialog, resizes and
// minimising, with the tick called now and then, and now and then several
// of these queued at once. After every event the game keeps its invariants,
// the window's states agree with the game, and the views show what a fresh
// layout pass would draw.
#include "board_painter.h"
#include "drawing_surface.h"
#include "game_assembly.h"
#include "help_service.h"
#include "invariant_checker.h"
#include "main_window_controls.h"
#include "prompts.h"
#include "recording_view.h"
#include "seeded_random.h"
#include "settings_store.h"
#include "status_bar.h"
#include "temp_config.h"
#include "toolbar.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <deque>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// Events per game window. The sanitizers make every event several times
// slower, so their build plays a shorter run of each scene.
#if defined(__SANITIZE_ADDRESS__)
constexpr int eventsPerScene = 200;
#else
constexpr int eventsPerScene = 400;
#endif

class SilentHelp final : public HelpService {
public:
    void ShowContents() override {}
    void ShowTopic(int) override {}
    void ShowWhatsThis(int, const QPoint&) override {}
};

// Answers every box and prompt at random, as a player in a hurry would.
class AnsweringPrompts final : public Prompts {
public:
    explicit AnsweringPrompts(std::mt19937& choices) : choices_(choices) {}

    void Information(const QString&, const QString&) override {}
    void Critical(const QString&, const QString& text) override {
        ADD_FAILURE() << "critical box: " << text.toStdString();
    }
    bool Question(const QString&, const QString&, Answer) override { return choices_() % 2 == 0; }
    std::optional<QString> AskText(const QString&, const QString&, const QString&, int) override {
        if (choices_() % 4 == 0) {
            return std::nullopt;
        }
        return QStringLiteral("Player %1").arg(choices_() % 100);
    }

private:
    std::mt19937& choices_;
};

// The three views as the layout pass draws them from the game, at the sizes
// of the window's views.
class ReferenceViews {
public:
    explicit ReferenceViews(const Game& game) : painter_(game, board_, korvel_, piece_) {}

    void Draw(MainWindow& window, bool gameActive) {
        const MainWindow::Controls c = ControlsOf(window);
        board_.resize(c.picBoard->size());
        korvel_.resize(c.picKorvel->size());
        piece_.resize(c.picPiece->size());
        painter_.RebuildViews();
        if (!gameActive) {
            return;
        }
        const Game& game = window.game();
        const std::int16_t n = game.settings().boardSize;
        for (int column = 1; column <= n; ++column) {
            for (int row = 1; row <= n; ++row) {
                for (const Board board : {Board::Dump, Board::Korvel}) {
                    painter_.DrawBlock(column, row, game.Letter(board, column, row), board,
                                       game.Age(board, column, row));
                }
            }
        }
        painter_.FrameBoardKorvel(game.pickX(), game.pickY(), Board::Korvel);
        painter_.ShowPiece();
    }

    DrawingSurface& board() { return board_; }
    DrawingSurface& korvel() { return korvel_; }
    DrawingSurface& piece() { return piece_; }

private:
    DrawingSurface board_;
    DrawingSurface korvel_;
    DrawingSurface piece_;
    BoardPainter painter_;
};

struct Scene {
    bool timed;
    std::int16_t boardSize;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << (scene.timed ? "timed" : "strategy") << " game, board size " << scene.boardSize;
}

// Dump pictures match when they differ only where an empty cell's white
// block was drawn over the grid's light inner edge in one and not the other:
// both show an empty cell.
bool SameDump(const QImage& shown, const QImage& expected) {
    if (shown == expected) {
        return true;
    }
    if (shown.size() != expected.size() || shown.format() != QImage::Format_RGB32 ||
        expected.format() != QImage::Format_RGB32) {
        return false;
    }
    const QRgb light = BoardPainter::gridLight.rgb() & RGB_MASK;
    const QRgb white = RGB_MASK;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = a[x] & RGB_MASK;
            const QRgb q = b[x] & RGB_MASK;
            if (p != q && !((p == light && q == white) || (p == white && q == light))) {
                return false;
            }
        }
    }
    return true;
}

// Whether the insides of the Korvel's cells match: the blocks, the last-life
// dot, the skull and the marker's inner strips. The edges stay out: a dead
// block draws its own outline there, and the outline stays when a turn
// moves the block away.
bool SameCells(const DrawingSurface& surface, const QImage& shown, const QImage& expected,
               std::int16_t n) {
    if (shown.size() != expected.size() || shown.format() != QImage::Format_RGB32 ||
        expected.format() != QImage::Format_RGB32) {
        return false;
    }
    const qreal ratio = surface.devicePixelRatioF();
    const auto pixel = [&](int units) {
        return surface.ToPixels(QPointF(units, units)).x() * ratio;
    };
    for (int row = 1; row <= n; ++row) {
        const int top = static_cast<int>(std::ceil(pixel(row - 1))) + 3;
        const int bottom = static_cast<int>(std::floor(pixel(row))) - 4;
        for (int y = top; y < bottom; ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int column = 1; column <= n; ++column) {
                const int left = static_cast<int>(std::ceil(pixel(column - 1))) + 3;
                const int right = static_cast<int>(std::floor(pixel(column))) - 4;
                for (int x = left; x < right; ++x) {
                    if ((a[x] & RGB_MASK) != (b[x] & RGB_MASK)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

std::string SceneName(const testing::TestParamInfo<Scene>& info) {
    return std::string(info.param.timed ? "Timed" : "Strategy") +
           std::to_string(info.param.boardSize);
}

// The real main window on a settings store of its own, with prompts that
// answer at random, and the events a player can send it, each followed by a
// check of everything that must hold between two events.
class SoakWindow : public TempConfigTest {
protected:
    explicit SoakWindow(std::uint32_t seed)
        : choices_(seed), prompts_(choices_), random_(1000 + seed) {}

    void Write(const char* key, const QString& text) {
        store_.WriteSetting(korvelApplication, QStringLiteral("General"), QString::fromLatin1(key),
                            text);
    }
    static QString Truth(bool value) {
        return value ? QStringLiteral("True") : QStringLiteral("False");
    }

    void MakeWindow() {
        korvel_ = std::make_unique<GameAssembly>(store_, help_, &prompts_, &random_);
        controls_ = ControlsOf(korvel_->window());
        korvel_->levels().SetFlashWait([](std::uint32_t) {});
        korvel_->SetDialogs({[this](OptionsDialog& dialog) { ChooseOptions(dialog); }, {}});
        korvel_->Load();
        window().show();
        QApplication::processEvents();
        window().LayOutWindow();
        reference_ = std::make_unique<ReferenceViews>(window().game());
    }

    MainWindow& window() { return korvel_->window(); }
    const MainWindow::Controls& c() { return controls_; }
    Game& game() { return window().game(); }

    std::uint32_t Below(std::uint32_t bound) { return choices_() % bound; }
    bool OneIn(std::uint32_t n) { return Below(n) == 0; }

    void Note(std::string what) {
        recent_.push_back(std::move(what));
        if (recent_.size() > 16) {
            recent_.pop_front();
        }
    }
    std::string Recent() const {
        std::string text;
        for (const std::string& line : recent_) {
            text += "\n  " + line;
        }
        return text;
    }

    // Delivers one event of the player or of the window's timers, then checks
    // everything that must hold between two events.
    template <typename Deliver> void Event(std::string what, Deliver&& deliver) {
        if (HasFatalFailure()) {
            return;
        }
        if (queueing_) {
            Queue(std::move(what), std::forward<Deliver>(deliver));
            return;
        }
        Note(std::move(what));
        try {
            deliver();
        } catch (const std::exception& error) {
            FAIL() << "an event threw " << error.what() << Recent();
        } catch (...) {
            FAIL() << "an event threw" << Recent();
        }
        ++events_;
        Check();
    }

    // Posts an event behind those queued before it. None may run inside
    // another: a handler that let pending events run would, for one, run a
    // second move inside a move.
    void Queue(std::string what, std::function<void()> deliver) {
        Note(what + " (queued)");
        QMetaObject::invokeMethod(
            &window(),
            [this, what = std::move(what), deliver = std::move(deliver)] {
                if (!running_.empty()) {
                    ADD_FAILURE() << what << " ran inside " << running_ << Recent();
                }
                const std::string outer = std::exchange(running_, what);
                try {
                    deliver();
                } catch (...) {
                    ADD_FAILURE() << what << " threw" << Recent();
                }
                running_ = outer;
            },
            Qt::QueuedConnection);
    }

    // Several events at once, as a busy machine delivers them: all are queued
    // before the first is handled, and the checks come after the last. No
    // tick among them: the tick lets pending events run by design, and in a
    // game they paused it waits for a Resume that only the next burst brings.
    void Burst() {
        queueing_ = true;
        for (std::uint32_t count = 2 + Below(4); count > 0; --count) {
            switch (Below(6)) {
            case 0:
            case 1:
                Click(*c().picBoard, DropPoint(), Qt::LeftButton);
                break;
            case 2:
                Purpose();
                break;
            case 3:
                Menu();
                break;
            case 4:
                ToolbarButton();
                break;
            default:
                Key();
                break;
            }
        }
        queueing_ = false;
        Event("the queued events run", [] { QApplication::processEvents(); });
    }

    void Act() {
        if (!window().isMinimized() && OneIn(12)) {
            Burst();
            return;
        }
        if (window().isMinimized()) {
            if (OneIn(3)) {
                Event("restore", [this] {
                    window().showNormal();
                    QApplication::processEvents();
                });
            } else {
                Tick();
            }
            return;
        }
        const std::uint32_t roll = Below(100);
        if (roll < 40) {
            Purpose();
        } else if (roll < 62) {
            Mouse();
        } else if (roll < 70) {
            Key();
        } else if (roll < 80) {
            Tick();
        } else if (roll < 87) {
            Menu();
        } else if (roll < 95) {
            ToolbarButton();
        } else {
            Resize();
        }
    }

    // The tick comes only from its timer, so only while the timer runs.
    void Tick() {
        if (c().tmr->isActive()) {
            Event("tick", [this] { korvel_->playStates().Tick(); });
        }
    }

    // The middle of cell (column, row) of a view, in its pixels.
    static QPointF CellPoint(const DrawingSurface& surface, int column, int row) {
        return surface.contentsRect().topLeft() +
               surface.ToPixels(QPointF(column - 0.5, row - 0.5));
    }

    // A point of a view: mostly a cell's middle, sometimes an edge or, while
    // a button holds the mouse, a point outside.
    QPointF PointOn(const DrawingSurface& surface, bool outsideToo) {
        const std::int16_t n = game().settings().boardSize;
        const QRectF inside = surface.contentsRect();
        const auto below = [this](int bound) { return static_cast<qreal>(Below(bound)); };
        switch (Below(outsideToo ? 5 : 4)) {
        case 0:
        case 1:
            return CellPoint(surface, 1 + Below(n), 1 + Below(n));
        case 2: {
            // The first and last pixels of the interior, and the frame.
            const qreal at[] = {inside.left(), inside.right() - 0.5, inside.right(), 0.0,
                                surface.width() - 0.5};
            return {at[Below(5)], at[Below(5)]};
        }
        case 3:
            return {below(surface.width()) + 0.25, below(surface.height()) + 0.75};
        default:
            return {below(surface.width() * 3) - surface.width(),
                    below(surface.height() * 3) - surface.height()};
        }
    }

    // A Dump cell where the piece may be laid, half the time one where it
    // would earn a zap; a random point when the piece fits nowhere.
    QPointF DropPoint() {
        const std::int16_t n = game().settings().boardSize;
        std::vector<QPointF> allowed;
        std::vector<QPointF> clearing;
        for (int x = 1; x < n; ++x) {
            for (int y = 1; y < n; ++y) {
                const std::optional<Quad> result = game().DropResult(x, y);
                if (result) {
                    allowed.push_back(CellPoint(*c().picBoard, x, y));
                    if (*result == Quad{White, White, White, White}) {
                        clearing.push_back(allowed.back());
                    }
                }
            }
        }
        const std::vector<QPointF>& points = !clearing.empty() && OneIn(2) ? clearing : allowed;
        if (points.empty()) {
            return PointOn(*c().picBoard, false);
        }
        return points[Below(static_cast<std::uint32_t>(points.size()))];
    }

    Qt::KeyboardModifiers Modifiers() {
        const Qt::KeyboardModifiers choices[] = {
            Qt::NoModifier,      Qt::NoModifier,    Qt::ControlModifier,
            Qt::ControlModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier,
            Qt::AltModifier};
        return choices[Below(7)];
    }

    // A mouse event as the window system delivers it: the buttons held are
    // those after the event.
    void Send(DrawingSurface& surface, QEvent::Type type, QPointF at, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            held_ |= button;
            grabbed_ = &surface;
        } else if (type == QEvent::MouseButtonRelease) {
            held_ &= ~Qt::MouseButtons(button);
            if (held_ == Qt::NoButton) {
                grabbed_ = nullptr;
            }
        }
        std::ostringstream line;
        line << (&surface == c().picBoard ? "picBoard " : "picKorvel ")
             << (type == QEvent::MouseButtonPress      ? "press"
                 : type == QEvent::MouseButtonRelease  ? "release"
                 : type == QEvent::MouseButtonDblClick ? "double click"
                                                       : "move")
             << " button " << button << " held " << held_.toInt() << " at (" << at.x() << ", "
             << at.y() << ") modifiers " << modifiers.toInt();
        Event(line.str(), [&surface, type, at, button, held = held_, modifiers] {
            Deliver(surface, type, at, button, held, modifiers);
        });
    }

    static void Deliver(DrawingSurface& surface, QEvent::Type type, QPointF at,
                        Qt::MouseButton button, Qt::MouseButtons held,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, surface.mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(&surface, &event);
    }

    void Click(DrawingSurface& surface, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(surface, QEvent::MouseButtonPress, at, button, modifiers);
        Send(surface, QEvent::MouseButtonRelease, at, button, modifiers);
    }

    // Every button held comes up, on the view that holds the mouse.
    void LetGo() {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held_.testFlag(button)) {
                DrawingSurface& surface = grabbed_ != nullptr ? *grabbed_ : *c().picBoard;
                Send(surface, QEvent::MouseButtonRelease, PointOn(surface, true), button,
                     Qt::NoModifier);
            }
        }
    }

    // What a player means to do: start a game, select a group, turn it, zap
    // a block, lay the piece, or look at the preview with the right button
    // held, maybe laying the piece meanwhile.
    void Purpose() {
        if (!window().gameActive()) {
            if (c().mnuGStart->isVisible()) {
                Event("menu mnuGStart", [this] { c().mnuGStart->trigger(); });
            }
            return;
        }
        if (korvel_->playStates().paused()) {
            Event("menu mnuGResume", [this] { c().mnuGResume->trigger(); });
            return;
        }
        LetGo();
        const std::int16_t n = game().settings().boardSize;
        DrawingSurface& dump = *c().picBoard;
        DrawingSurface& korvel = *c().picKorvel;
        switch (Below(12)) {
        case 0:
        case 1:
            Click(korvel, CellPoint(korvel, 1 + Below(n - 1), 1 + Below(n - 1)), Qt::LeftButton);
            break;
        case 2:
        case 3:
            Click(korvel, CellPoint(korvel, game().pickX() + Below(2), game().pickY() + Below(2)),
                  Qt::RightButton);
            break;
        case 4:
            Click(korvel, CellPoint(korvel, 1 + Below(n), 1 + Below(n)), Qt::RightButton,
                  Qt::ControlModifier);
            break;
        case 10:
        case 11: {
            Send(dump, QEvent::MouseButtonPress, DropPoint(), Qt::RightButton, Qt::NoModifier);
            for (std::uint32_t moves = 1 + Below(5); moves > 0; --moves) {
                Send(dump, QEvent::MouseMove, OneIn(2) ? DropPoint() : PointOn(dump, true),
                     Qt::NoButton, Qt::NoModifier);
            }
            if (OneIn(3)) {
                Click(dump, DropPoint(), Qt::LeftButton);
            }
            Send(dump, QEvent::MouseButtonRelease, PointOn(dump, true), Qt::RightButton,
                 Qt::NoModifier);
            break;
        }
        default:
            Click(dump, DropPoint(), Qt::LeftButton);
            break;
        }
    }

    // Mostly what a mouse can do: the view a button went down on gets every
    // event until the last button comes up, wherever the pointer is. Now and
    // then what it cannot: a release of a button not held, a move reporting
    // buttons that never went down.
    void Mouse() {
        DrawingSurface& surface = grabbed_ != nullptr ? *grabbed_
                                  : OneIn(2)          ? *c().picBoard
                                                      : *c().picKorvel;
        const Qt::KeyboardModifiers modifiers = Modifiers();
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::RightButton,
                                           Qt::MiddleButton};
        const bool outsideToo = grabbed_ != nullptr;
        const std::uint32_t kind = Below(100);
        if (kind < 22) {
            Send(surface, QEvent::MouseButtonPress, PointOn(surface, outsideToo), buttons[Below(4)],
                 modifiers);
        } else if (kind < 60) {
            if (OneIn(20)) {
                held_ = Qt::MouseButtons(static_cast<int>(Below(8)));
            }
            Send(surface, QEvent::MouseMove, PointOn(surface, outsideToo), Qt::NoButton, modifiers);
        } else if (kind < 90) {
            Qt::MouseButton button = buttons[Below(3)];
            if (held_ != Qt::NoButton && !OneIn(10)) {
                button = held_.testFlag(Qt::LeftButton)    ? Qt::LeftButton
                         : held_.testFlag(Qt::RightButton) ? Qt::RightButton
                                                           : Qt::MiddleButton;
            }
            Send(surface, QEvent::MouseButtonRelease, PointOn(surface, true), button, modifiers);
        } else {
            // The second press of a double click comes as an event of its own.
            Send(surface, QEvent::MouseButtonDblClick, PointOn(surface, false), buttons[Below(3)],
                 modifiers);
        }
    }

    void Key() {
        QWidget* targets[] = {&window(), c().picBoard, c().picKorvel, c().tbView};
        QWidget* target = targets[Below(4)];
        const Qt::Key keys[] = {Qt::Key_Control, Qt::Key_Control, Qt::Key_Shift, Qt::Key_A};
        const Qt::Key key = keys[Below(4)];
        const bool press = OneIn(2);
        Event(std::string(press ? "key press " : "key release ") + std::to_string(key) + " to " +
                  target->objectName().toStdString(),
              [target, key, press] {
                  if (press) {
                      QTest::keyPress(target, key);
                  } else {
                      QTest::keyRelease(target, key);
                  }
              });
    }

    // A command of the Game or Help menu that the player can reach: visible and enabled.
    void Menu() {
        QAction* actions[] = {c().mnuGStart,   c().mnuGStart,   c().mnuGPause,   c().mnuGResume,
                              c().mnuGResume,  c().mnuGStop,    c().mnuGHS,      c().mnuGCHS,
                              c().mnuGOptions, c().mnuGOptions, c().mnuHContents};
        QAction* action = actions[Below(11)];
        if (action->isVisible() && action->isEnabled()) {
            Event("menu " + action->objectName().toStdString(), [action] { action->trigger(); });
        }
    }

    void ToolbarButton() {
        const QStringList& keys = c().tbView->keys();
        const QString key = keys[static_cast<int>(Below(static_cast<std::uint32_t>(keys.size())))];
        QWidget* button = c().tbView->widgetForAction(c().tbView->Button(key));
        if (button != nullptr && button->isVisible()) {
            Event("button " + key.toStdString(),
                  [button] { QTest::mouseClick(button, Qt::LeftButton); });
        }
    }

    void Resize() {
        switch (Below(4)) {
        case 0:
            Event("minimise", [this] {
                window().showMinimized();
                QApplication::processEvents();
            });
            break;
        case 1:
            Event("layout pass", [this] { window().LayOutWindow(); });
            break;
        default: {
            const int width = 200 + static_cast<int>(Below(1400));
            const int height = 150 + static_cast<int>(Below(850));
            Event("resize " + std::to_string(width) + " x " + std::to_string(height), [=, this] {
                window().resize(width, height);
                QApplication::processEvents();
            });
            break;
        }
        }
    }

    // The option sliders moved at random, then applied or not.
    void ChooseOptions(OptionsDialog& dialog) {
        const OptionsDialog::Controls& o = dialog.controls();
        for (QSlider* slider : {o.sldrSize, o.sldrLives, o.sldrWhite, o.sldrZap, o.sldrNL}) {
            if (OneIn(2)) {
                slider->setValue(slider->minimum() +
                                 static_cast<int>(Below(static_cast<std::uint32_t>(
                                     slider->maximum() - slider->minimum() + 1))));
            }
        }
        dialog.ButtonClick(OneIn(3) ? QStringLiteral("close") : QStringLiteral("yes"));
    }

    // What must hold between any two events.
    void Check() {
        const bool active = window().gameActive();
        const bool paused = korvel_->playStates().paused();
        const bool running = active && !paused;
        if (active && !wasActive_) {
            checker_.StartGame();
            lastPieces_ = 0;
        }
        gamesEnded_ += wasActive_ && !active;
        wasActive_ = active;
        moves_ += active && game().piecesPlaced() > lastPieces_;
        lastPieces_ = game().piecesPlaced();
        const Game& g = game();
        const Settings& s = g.settings();

        if (active) {
            // Paused, the views are locked by the pause, not by a busy operation.
            const GameView& locks = running ? static_cast<const GameView&>(window()) : unlocked_;
            ASSERT_TRUE(checker_.Check(g, locks)) << checker_.firstViolation() << Recent();
        }
        ASSERT_EQ(c().picBoard->inputLocked(), !running) << Recent();
        ASSERT_EQ(c().picKorvel->inputLocked(), !running) << Recent();
        ASSERT_EQ(c().mnuGStart->isVisible(), !active) << Recent();
        // No tick in a paused game, in the strategy game or with no game.
        ASSERT_EQ(c().tmr->isActive(), running && s.timedGame) << Recent();
        if (c().tmr->isActive()) {
            ASSERT_EQ(c().tmr->interval(), Levels::TickPeriod(korvel_->levels().level()))
                << Recent();
        }
        const int hotX = korvel_->boardInput().hotX();
        const int hotY = korvel_->boardInput().hotY();
        if (hotX != -1 || hotY != -1) {
            ASSERT_TRUE(active && hotX >= 1 && hotY >= 1 && hotX < s.boardSize &&
                        hotY < s.boardSize)
                << "preview at (" << hotX << ", " << hotY << ")" << Recent();
        }

        if (active) {
            ASSERT_EQ(c().fStatB->Panel(QStringLiteral("fc"))->text(),
                      "Free space in Dump : " + QString::number(g.freeSpace()))
                << Recent();
            ASSERT_EQ(c().fStatB->Panel(QStringLiteral("fkorvel"))->text(),
                      "Live blocks in Korvel : " + QString::number(g.liveBlocks()))
                << Recent();
            ASSERT_EQ(c().lblScore->text(),
                      g.piecesPlaced() == 0 ? QString() : QString::number(g.score()))
                << Recent();
        }

        // The views, once the layout pass after a resize is done.
        if (c().tmrResize->isActive() || window().isMinimized()) {
            return;
        }
        const std::int16_t n = s.boardSize;
        reference_->Draw(window(), active);
        ASSERT_TRUE(
            SameCells(*c().picKorvel, c().picKorvel->buffer(), reference_->korvel().buffer(), n))
            << "the Korvel shows what the game does not hold" << Recent();
        ASSERT_TRUE(c().picPiece->buffer() == reference_->piece().buffer())
            << "the piece view shows what the game does not hold" << Recent();
        if (hotX == -1) {
            ASSERT_TRUE(SameDump(c().picBoard->buffer(), reference_->board().buffer()))
                << "the Dump shows what the game does not hold" << Recent();
        }
    }

    // The Dump as a fresh layout pass would draw it from the game.
    bool DumpAsTheGameHolds() {
        reference_->Draw(window(), window().gameActive());
        return SameDump(c().picBoard->buffer(), reference_->board().buffer());
    }

    void Play(int events) {
        while (events_ < events && !HasFatalFailure()) {
            Act();
        }
    }

    // Plays on until a game has ended, when none did yet: by ticks in the
    // timed game, by moves in the strategy game, and by Stop should the
    // strategy game be left with no move.
    void PlayToAnEnd() {
        for (int step = 0; step < 2000 && gamesEnded_ == 0 && !HasFatalFailure(); ++step) {
            if (window().isMinimized()) {
                Event("restore", [this] {
                    window().showNormal();
                    QApplication::processEvents();
                });
            } else if (!window().gameActive() || korvel_->playStates().paused()) {
                Purpose();
            } else if (step > 60) {
                Event("menu mnuGStop", [this] { c().mnuGStop->trigger(); });
            } else if (game().settings().timedGame) {
                Tick();
            } else if (OneIn(4)) {
                const std::int16_t n = game().settings().boardSize;
                Click(*c().picKorvel, CellPoint(*c().picKorvel, 1 + Below(n - 1), 1 + Below(n - 1)),
                      Qt::LeftButton);
            } else {
                Click(*c().picBoard, DropPoint(), Qt::LeftButton);
            }
        }
    }

    std::mt19937 choices_;
    AnsweringPrompts prompts_;
    SeededRandom random_;
    SilentHelp help_;
    SettingsStore store_;
    std::unique_ptr<GameAssembly> korvel_;
    MainWindow::Controls controls_;
    std::unique_ptr<ReferenceViews> reference_;
    InvariantChecker checker_;
    RecordingView unlocked_;
    bool wasActive_ = false;
    bool queueing_ = false;
    // The queued event being handled, if any.
    std::string running_;
    Qt::MouseButtons held_;
    DrawingSurface* grabbed_ = nullptr;
    std::deque<std::string> recent_;
    int events_ = 0;
    int moves_ = 0;
    int gamesEnded_ = 0;
    std::int32_t lastPieces_ = 0;
};

class GuiSoakTest : public SoakWindow, public testing::WithParamInterface<Scene> {
protected:
    GuiSoakTest()
        : SoakWindow(static_cast<std::uint32_t>(GetParam().boardSize * 2 + GetParam().timed)) {}

    // The scene's mode and board size, with the other settings drawn at random.
    void WriteSceneSettings() {
        const int lives = 3 + static_cast<int>(Below(6));
        Write("Board size", QString::number(GetParam().boardSize));
        Write("Lives", QString::number(lives));
        Write("Renewed life", QString::number(-static_cast<int>(Below(lives))));
        Write("Probability of white piece", QString::number(Below(4) * 0.1));
        Write("Maximum zaps", QString::number(Below(6)));
        Write("Level", QString::number(Below(10)));
        Write("Sound", Truth(false));
        Write("Single turns in korvel", Truth(OneIn(4)));
        Write("Strategy version", Truth(!GetParam().timed));
        Write("Swap korvel and dump", Truth(OneIn(3)));
    }
};

TEST_P(GuiSoakTest, RandomInputKeepsGameAndWindowInStep) {
    WriteSceneSettings();
    MakeWindow();
    Play(eventsPerScene);
    PlayToAnEnd();
    // Closing, perhaps mid-game, writes the settings the window ended with.
    window().close();
    EXPECT_EQ(ReadAfresh(QStringLiteral("General"), QStringLiteral("Board size")),
              QString::number(game().settings().boardSize));
    // A run that laid no piece or saw no game to its end proves little.
    EXPECT_GT(moves_, 0);
    EXPECT_GT(gamesEnded_, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryBoardSize, GuiSoakTest,
                         testing::Values(Scene{true, 3}, Scene{true, 4}, Scene{true, 5},
                                         Scene{true, 6}, Scene{true, 7}, Scene{true, 8},
                                         Scene{false, 3}, Scene{false, 4}, Scene{false, 5},
                                         Scene{false, 6}, Scene{false, 7}, Scene{false, 8}),
                         SceneName);

// The right button holds a preview on the Dump while the views are drawn
// afresh. The preview and its marker are gone from the picture then, so the
// release must not take them off again: toggling the marker would draw it.
class PreviewRedrawTest : public SoakWindow {
protected:
    PreviewRedrawTest() : SoakWindow(1) {}

    void SetUp() override {
        SoakWindow::SetUp();
        Write("Board size", QStringLiteral("5"));
        Write("Lives", QStringLiteral("3"));
        Write("Sound", Truth(false));
        MakeWindow();
        c().mnuGStart->trigger();
        // On the empty Dump every group takes the piece.
        Deliver(*c().picBoard, QEvent::MouseButtonPress, CellPoint(*c().picBoard, 1, 1),
                Qt::RightButton, Qt::RightButton);
        ASSERT_EQ(korvel_->boardInput().hotX(), 1) << "the preview shows";
    }
};

// The last tick of a timed game comes while the player looks at a preview;
// the button comes up over the "Game over" box, and the Dump never hears of
// it. The first click on the Dump in the next game then drew the marker.
TEST_F(PreviewRedrawTest, GameOverDuringAPreviewLeavesNoMarkerInTheNextGame) {
    for (int tick = 0; tick < 10 && window().gameActive(); ++tick) {
        korvel_->playStates().Tick();
    }
    ASSERT_FALSE(window().gameActive()) << "three lives end in three ticks";
    c().mnuGStart->trigger();
    Deliver(*c().picBoard, QEvent::MouseButtonPress, CellPoint(*c().picBoard, 3, 3), Qt::LeftButton,
            Qt::LeftButton);
    Deliver(*c().picBoard, QEvent::MouseButtonRelease, CellPoint(*c().picBoard, 3, 3),
            Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(game().piecesPlaced(), 1);
    EXPECT_TRUE(DumpAsTheGameHolds());
}

// The window is resized while the right button is held: the layout pass
// redraws the Dump from the game, without the preview.
TEST_F(PreviewRedrawTest, LayoutPassDuringAPreviewLeavesNoMarkerAfterTheRelease) {
    window().resize(window().width() + 120, window().height() + 80);
    window().LayOutWindow();
    Deliver(*c().picBoard, QEvent::MouseButtonRelease, CellPoint(*c().picBoard, 1, 1),
            Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(DumpAsTheGameHolds());
}

} // namespace
} // namespace korvel
