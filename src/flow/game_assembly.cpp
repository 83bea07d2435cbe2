// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_assembly.h"

#include "about_box.h"
#include "help_service.h"
#include "qt_prompts.h"
#include "toolbar.h"
#include "window_utilities.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTimer>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

namespace korvel {

namespace {

// Carries the program from its start to its end around the play itself: it wires the window's
// signals to the parts that act on them, loads settings, offers a kept game, and at the end keeps
// or scores a running game before the settings are saved. Most parts work on the one game inside
// window_. Load marks the game inactive, so it belongs before OfferKeptGame and StartGame. The
// flags unloaded_, keptThisRun_ and closingForSignal_ tell the ending routines what has already
// happened, since a log-out, a signal, a closed window and a quit can follow one another.
constexpr int howToGetHelpTopic = 100;

// Null when the caller brought its own prompts: prompts_ then refers to the caller's object, which
// must outlive the assembly.
std::unique_ptr<Prompts> PromptsOver(Prompts* given, QWidget& window) {
    return given != nullptr ? nullptr : std::make_unique<QtPrompts>(&window);
}

// A popup is looked for first, since a menu can be open over a modal dialog and has to go before
// it.
QWidget* OpenModalWidget() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr ? popup : QApplication::activeModalWidget();
}

// Ends the open menus and modal dialogs, topmost first, as Escape would;
// true when there was one. One that refuses to go is left open.
bool EndModalWidgets() {
    QWidget* last = nullptr;
    // Comparing with last ends the loop at a widget that stays open, which would otherwise be
    // asked forever. With a menu over a dialog, the first round closes the menu, the second
    // rejects the dialog and the third finds nothing.
    for (QWidget* open = OpenModalWidget(); open != nullptr && open != last;
         open = OpenModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(open)) {
            dialog->reject();
        } else {
            open->close();
        }
        // Kept only to compare addresses: a widget may be deleted on closing, so it must not be
        // reached through this pointer.
        last = open;
    }
    // Also true when the topmost one stayed open, so the caller has to ask OpenModalWidget again
    // to learn whether all are gone.
    return last != nullptr;
}

} // namespace

// Members are built in the order the header declares them, and later ones take earlier ones as
// arguments: window_ precedes the parts that play in it, and ownPrompts_ precedes prompts_, which
// may refer to what it holds. Moving a field in the header can hand a part something not yet
// built.
GameAssembly::GameAssembly(SettingsStore& store, HelpService& help, Prompts* prompts,
                           RandomSource* random)
    : store_(store), help_(help), window_(random), announcer_(window_, window_.game()),
      boardInput_(window_.game(), window_.boards(), window_.BoardView(Board::Dump),
                  window_.BoardView(Board::Korvel)),
      ownPrompts_(PromptsOver(prompts, window_)),
      prompts_(prompts != nullptr ? *prompts : *ownPrompts_), highScores_(store, prompts_),
      keptGame_(store), levels_(window_, highScores_),
      playStates_(window_, levels_, highScores_, prompts_),
      toolbarCommands_(window_, levels_, playStates_, boardInput_, highScores_, help),
      leaveWatch_(window_, [this] { return window_.game().settings().pauseWhenInactive; }),
      dialogs_{{}, AboutBox::Open} {
    Connect();
}

// Defined here because deleting ownPrompts_ needs the full Prompts type, which the header only
// declares.
GameAssembly::~GameAssembly() = default;

// Needs a running QApplication, since the event filter and the session and quit signals hang on
// it.
void GameAssembly::Connect() {
    // The Ctrl key's release counts wherever the window's focus is.
    qApp->installEventFilter(&boardInput_);
    boardInput_.SetAnnouncer(&announcer_);
    levels_.SetAnnouncer(&announcer_);
    playStates_.SetAnnouncer(&announcer_);
    // As the context object of the lambdas, the window ties them to its own life: Qt drops the
    // connections when it is destroyed, so the longer-lived application object cannot call into an
    // assembly that is gone.
    MainWindow* window = &window_;
    QObject::connect(window, &MainWindow::minimisedDuringGame, window,
                     [this] { playStates_.Pause(); });
    QObject::connect(&leaveWatch_, &LeaveWatch::playerLeft, window,
                     [this] { playStates_.PlayerLeft(); });
    // The lay is told before the level rise that comes of it.
    QObject::connect(window, &MainWindow::scoreChanged, window,
                     [this] { announcer_.ScoreChanged(); });
    // Qt calls the slots of a signal in the order they were connected, so this has to stay below
    // the announcer's connection.
    QObject::connect(window, &MainWindow::scoreChanged, window, [this] { levels_.UpdateScore(); });
    QObject::connect(window, &MainWindow::gameOver, window, [this] { playStates_.EndGame(); });
    QObject::connect(window, &MainWindow::closing, window, [this] { Unload(); });
    QObject::connect(window, &MainWindow::startChosen, window, [this] { playStates_.Start(); });
    QObject::connect(window, &MainWindow::pauseChosen, window, [this] { playStates_.Pause(); });
    QObject::connect(window, &MainWindow::resumeChosen, window, [this] { playStates_.Resume(); });
    QObject::connect(window, &MainWindow::stopChosen, window, [this] { playStates_.Stop(); });
    QObject::connect(window, &MainWindow::undoChosen, window,
                     [this] { boardInput_.RewriteBoards([this] { playStates_.Undo(); }); });
    QObject::connect(window, &MainWindow::redoChosen, window,
                     [this] { boardInput_.RewriteBoards([this] { playStates_.Redo(); }); });
    QObject::connect(window, &MainWindow::highScoresChosen, window,
                     [this] { highScores_.ShowHighScores(); });
    QObject::connect(window, &MainWindow::clearHighScoresChosen, window,
                     [this] { highScores_.ClearHighScores(); });
    // The list owns the best score; the window only shows it.
    QObject::connect(&highScores_, &HighScoreList::bestScoreChanged, window,
                     &MainWindow::ShowBestScore);
    QObject::connect(window, &MainWindow::optionsChosen, window, [this] { Options(); });
    QObject::connect(window, &MainWindow::helpContentsChosen, window,
                     [this] { help_.ShowContents(); });
    QObject::connect(window, &MainWindow::howToGetHelpChosen, window,
                     [this] { help_.ShowTopic(howToGetHelpTopic); });
    QObject::connect(window, &MainWindow::aboutChosen, window, [this] {
        // SetDialogs may leave this empty, and calling an empty std::function throws.
        if (dialogs_.openAbout) {
            dialogs_.openAbout(&window_);
        }
    });
    QObject::connect(window, &MainWindow::toolbarButtonClicked, window,
                     [this](const QString& key) { toolbarCommands_.ButtonClick(key); });
    QObject::connect(window, &MainWindow::tickElapsed, window, [this] { playStates_.Tick(); });
    QObject::connect(&boardInput_, &BoardInput::captionChanged, window, &MainWindow::ShowCaption);
    QObject::connect(&boardInput_, &BoardInput::keyboardUsed, window, &MainWindow::ShowToolbarKeys);

    // A log-out may end the program without closing its window.
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, window,
                     [this](QSessionManager&) { CommitData(); });
#endif
    // Serves a quit that did not close the window; after a close, Unload finds unloaded_ set and
    // returns.
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, window, [this] { Unload(); });
}

void GameAssembly::StartGame(bool timed) {
    // A kept game the player chose to resume goes on instead.
    if (window_.gameActive()) {
        return;
    }
    // The mode has to be chosen first, as Start is given none.
    toolbarCommands_.ButtonClick(timed ? QStringLiteral("timed") : QStringLiteral("think"));
    playStates_.Start();
}

void GameAssembly::SetDialogs(Dialogs dialogs) {
    dialogs_ = std::move(dialogs);
}

void GameAssembly::Load() {
    window_.SetGameActive(false);
    // Comes before the rest because the score list loaded below is chosen by the timedGame
    // setting.
    window_.Load(store_);
    playStates_.SetMenuState(PlayState::Idle);
    playStates_.SetToolbarState(PlayState::Idle);
    levels_.SelectLevel(levels_.level());
    highScores_.LoadHighScores(window_.game().settings().timedGame);
    window_.UpdateScoreFactor();
}

void GameAssembly::Unload() {
    if (unloaded_) {
        return;
    }
    // Set before any work, so that a second call arriving while a message box below runs its event
    // loop returns at once.
    unloaded_ = true;
    // The last chance to write: another copy holding the file's lock is
    // given longer to let go.
    store_.SetLockWait(SettingsStore::closingLockWait);
    // Nothing of the game may run once the settings are written.
    playStates_.Halt();
    leaveWatch_.Stop();
    const Game& game = window_.game();
    const bool kept = KeepOrForget();
    // A kept game is not entered as well, or its score could count again once it is resumed or
    // declined. The score must beat the tenth: with a tenth of 500, 501 is entered and 500 is not.
    if (!kept && window_.gameActive() && game.score() > highScores_.tenthScore()) {
        highScores_.EnterHighScore(game.score(), HighScoreEntry::Interrupted);
    }
    // The level the game began at is put back before the save: begun at 2 and now at 5, it returns
    // to 2. KeepOrForget has to run earlier, since it copies the settings as play left them.
    if (window_.gameActive()) {
        levels_.SetLevel(levels_.startLevel());
    }
    // A log-out must never wait on a box for the player: standard error
    // says it then, and the next start.
    if (!window_.SaveSettings()) {
        if (closingForSignal_) {
            store_.NoteUnsaved(korvelApplication);
        } else {
            TellUnsaved();
        }
    }
    help_.Quit();
}

void GameAssembly::TellUnsaved() {
    prompts_.Critical(tr("Korvel 2.0"), tr("Your settings could not be saved in the file") + u'\r' +
                                            SettingsStore::FilePath(korvelApplication) + u'\r' +
                                            store_.WriteError(korvelApplication) + u'.');
}

void GameAssembly::TellUnsavedAtLastEnd() {
    // Unload leaves this note when the save fails in a close for a signal; without one, nothing is
    // shown.
    if (const std::optional<QString> reason = SettingsStore::TakeUnsavedNote(korvelApplication)) {
        prompts_.Critical(tr("Korvel 2.0"),
                          tr("When the game was last ended by the system, your settings could "
                             "not be saved in the file") +
                              u'\r' + SettingsStore::FilePath(korvelApplication) + u'\r' + *reason +
                              u'.');
    }
}

void GameAssembly::CloseForSignal() {
    // Set before any dialog ends, so that the code each one returns to can already see it.
    closingForSignal_ = true;
    // Each dialog and menu runs an event loop of its own; the code that opened
    // it goes on once that loop has ended, and only then does the window close,
    // so that nothing of the game runs after the unload.
    if (EndModalWidgets() && OpenModalWidget() == nullptr) {
        QTimer::singleShot(0, &window_, [this] { CloseForSignal(); });
        return;
    }
    window_.close();
}

void GameAssembly::CommitData() {
    if (unloaded_) {
        return;
    }
    // The result is not needed: the game goes on, so no score is entered even when nothing was
    // kept.
    KeepOrForget();
    const std::int16_t level = levels_.level();
    if (window_.gameActive()) {
        levels_.SetLevel(levels_.startLevel());
    }
    window_.SaveSettings();
    // Undoes the change made for the save, so a game begun at 2 that has reached 5 plays on at 5.
    levels_.SetLevel(level);
}

bool GameAssembly::KeepOrForget() {
    const Game& game = window_.game();
    if (window_.gameActive() && game.settings().keepUnfinishedGame) {
        keptGame_.Keep({game.settings(), levels_.startLevel(), game.CurrentPosition()});
        keptThisRun_ = true;
        return true;
    }
    // Only a game kept by this run is dropped. One from an earlier run stays stored, so closing
    // the program while OfferKeptGame is still asking does not lose it.
    if (keptThisRun_) {
        keptGame_.Forget();
        keptThisRun_ = false;
    }
    return false;
}

void GameAssembly::OfferKeptGame() {
    const KeptGame::Found found = keptGame_.Read();
    const QString title = tr("Korvel 2.0");
    switch (found.status) {
    // Returns before the Forget below, which the other cases reach, so a game that cannot be
    // resumed is reported and then dropped.
    case KeptGame::Status::None:
        return;
    case KeptGame::Status::Altered:
        prompts_.Information(title, tr("The game kept at the last close was altered in the "
                                       "settings file and cannot be resumed."));
        break;
    case KeptGame::Status::OtherLayout:
        prompts_.Information(title, tr("The game kept at the last close was kept by another "
                                       "version of Korvel and cannot be resumed."));
        break;
    case KeptGame::Status::Kept: {
        const KeptGame::Record& record = found.record;
        const QString mode = record.settings.timedGame ? tr("A timed game") : tr("A strategy game");
        if (prompts_.Question(title,
                              tr("%1 with a score of %2 was left unfinished at the last "
                                 "close.")
                                      .arg(mode)
                                      .arg(record.position.score) +
                                  u'\r' + tr("Do you want to resume it?"),
                              Prompts::Answer::Yes)) {
            ResumeKept(record);
        } else {
            EnterInterrupted(record);
        }
        break;
    }
    }
    // Forgotten only once answered: a program ended while it asks offers the
    // game again at the next start.
    keptGame_.Forget();
    store_.Sync();
}

void GameAssembly::ResumeKept(const KeptGame::Record& record) {
    Game& game = window_.game();
    // The game's own rules come with it; the player's other choices stay.
    Settings settings = game.settings();
    const Settings& kept = record.settings;
    settings.boardSize = kept.boardSize;
    settings.lives = kept.lives;
    settings.renewedLife = kept.renewedLife;
    settings.whiteChance = kept.whiteChance;
    settings.maxZaps = kept.maxZaps;
    settings.level = kept.level;
    settings.singleTurns = kept.singleTurns;
    settings.timedGame = kept.timedGame;
    // The rules go in before Continue takes up the position, which was reached under them, board
    // size included.
    game.SetSettings(settings);
    highScores_.LoadHighScores(settings.timedGame);
    playStates_.Continue(record.position, record.startLevel);
}

void GameAssembly::EnterInterrupted(const KeptGame::Record& record) {
    const bool timed = window_.game().settings().timedGame;
    const std::int32_t score = record.position.score;
    // tenthScore is compared within the loaded list, so the kept game's own mode is loaded first.
    // For a kept timed game while strategy is set, the timed list takes the score and the strategy
    // list is then loaded back.
    highScores_.LoadHighScores(record.settings.timedGame);
    if (score > highScores_.tenthScore()) {
        highScores_.EnterHighScore(score, HighScoreEntry::Interrupted);
    }
    if (record.settings.timedGame != timed) {
        highScores_.LoadHighScores(timed);
    }
}

void GameAssembly::Options() {
    OptionsDialog::RunOptionsCommand(
        window_.game().settings(), help_, &window_,
        [this](const std::optional<Settings>& applied) {
            Game& game = window_.game();
            // Without a value the settings stay as they are, yet the boards, counters and captions
            // are still renewed. New settings go in first, so that the new boards are made under
            // them.
            if (applied) {
                game.SetSettings(*applied);
            }
            window_.NewBoards();
            game.ResetCounters();
            levels_.ClearCaptions();
        },
        dialogs_.showOptions);
}

} // namespace korvel
