// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"
#include "korvel_fixture.h"

#include <QGroupBox>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace korvel {
namespace {

// Plays whole games through menus, keys, ticks and queued events, and checks that the window's
// controls agree with the state they should be in: idle, running or paused. Each test writes its
// settings, calls Make and then triggers commands. Ticks come from calling Tick directly, so no
// test waits out the game timer's period. Prompts are faked: a name pushed to prompts.texts before
// a game ends answers the question, prompts.onShow looks at the game at that moment, and
// prompts.shown keeps what came up until a test clears it.
class PlayStatesTest : public KorvelTest {
protected:
    PlayStates& states() { return korvel->playStates(); }

    // Menus, toolbar and views as the two tables of the play states have them.
    void ExpectState(PlayState state) {
        // The same checks run many times in one test, so each failure below carries the number of
        // the state that was expected.
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(state));
        const bool timed = game().settings().timedGame;
        const bool idle = state == PlayState::Idle;
        const bool running = state == PlayState::Running;
        const bool paused = state == PlayState::Paused;
        // isHidden reports the widget's own setting, while isVisible on a widget would also need
        // all its ancestors to be shown.
        EXPECT_EQ(!c().lblZapInd->isHidden(), timed);
        EXPECT_EQ(c().mnuGResume->isVisible(), paused);
        // A running strategy game shows neither Pause nor Resume, since timed is false there and
        // paused is false too.
        EXPECT_EQ(c().mnuGPause->isVisible(), running && timed);
        EXPECT_EQ(c().mnuGStart->isVisible(), idle);
        EXPECT_EQ(c().mnuGStop->isVisible(), !idle);
        EXPECT_EQ(c().mnuGCHS->isVisible(), idle);
        // Both conditions are needed to close Help: a running strategy game gives !(true &&
        // false), so Help stays open, and so it does in a paused timed game.
        EXPECT_EQ(c().mnuHelp->menuAction()->isEnabled(), !(running && timed));
        EXPECT_EQ(c().mnuGOptions->isEnabled(), idle);
        // The high scores open again in a pause, whereas the options above need an idle window.
        EXPECT_EQ(c().mnuGHS->isEnabled(), !running);
        EXPECT_TRUE(Button(timed ? "timed" : "think")->isChecked());
        EXPECT_TRUE(Button("doubleturn")->isChecked());
        EXPECT_FALSE(Button("sound")->isChecked());
        EXPECT_EQ(Button("l0")->isVisible(), timed);
        EXPECT_EQ(Button("l9")->isVisible(), timed);

        // Both boards take input in the running state alone, so a pause and an idle window lock
        // them alike.
        EXPECT_EQ(c().picBoard->inputLocked(), !running);
        EXPECT_EQ(c().picKorvel->inputLocked(), !running);
        EXPECT_EQ(!c().frmIndicate->isHidden(), !idle);
        EXPECT_EQ(Button("timed")->isEnabled(), idle);
        EXPECT_EQ(Button("think")->isEnabled(), idle);
        EXPECT_EQ(!c().frmPaused->isHidden(), paused);
        // The boards leave the view in a pause but stay in view when idle, so this is not the same
        // condition as the input lock.
        EXPECT_EQ(c().frmBoard->isHidden(), paused);
        EXPECT_EQ(c().frmKorvel->isHidden(), paused);
        // A paused game still counts as active; gameActive does not mean that the boards take
        // moves.
        EXPECT_EQ(window().gameActive(), !idle);
    }

    // The period is compared only for an armed timer, so a caller that expects none can leave it
    // out, and one that passes it with armed false has it ignored.
    void ExpectTick(bool armed, int period = 0) {
        EXPECT_EQ(c().tmr->isActive(), armed);
        if (armed) {
            EXPECT_EQ(c().tmr->interval(), period);
        }
    }

    // Pause as the player can: the menu in the timed game, minimising in either.
    void PauseAsPlayer(bool timed) {
        // The Pause item is hidden in the strategy game, which leaves minimising as the way to
        // pause it.
        if (timed) {
            c().mnuGPause->trigger();
        } else {
            // Restoring the window at once lets the checks that follow read a window on screen. It
            // must not resume the game, which the caller's check for Paused confirms.
            window().showMinimized();
            window().showNormal();
        }
    }

    // Wants exactly one prompt since the last clearing and empties the list afterwards, so that a
    // test can call it again after a second Stop.
    void ExpectStoppedMessage() {
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].title, "Korvel");
        EXPECT_EQ(prompts.shown[0].text, "Game stopped");
        prompts.shown.clear();
    }

    // The limit of ten ticks turns a game that does not end into a failure instead of an endless
    // loop.
    void TickUntilOver() {
        for (int i = 0; i < 10 && window().gameActive(); ++i) {
            states().Tick();
        }
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run after it.
        ASSERT_FALSE(window().gameActive()) << "the game should be over";
    }
};

// The parameter is true for the timed game and false for the strategy game.
class EachModeTest : public PlayStatesTest, public testing::WithParamInterface<bool> {};

TEST_P(EachModeTest, CommandsWalkThroughTheStatesOfTheTables) {
    const bool timed = GetParam();
    WriteSettings(timed ? smallTimed : smallStrategy);
    if (!timed) {
        random.Script(ScriptedRandom::Dealing("R", false));
    }
    Make();
    ExpectState(PlayState::Idle);
    ExpectTick(false);

    c().mnuGStart->trigger();
    ExpectState(PlayState::Running);
    // The strategy run passes false here, so it checks that the timer is off and the 15000 plays
    // no part.
    ExpectTick(timed, 15000);
    EXPECT_EQ(game().Letter(Board::Korvel, 3, 3), Red) << "the Korvel is dealt";

    PauseAsPlayer(timed);
    ExpectState(PlayState::Paused);
    ExpectTick(false);
    // Minimising a game that is already paused must neither resume it nor change anything else in
    // its state.
    window().showMinimized();
    window().showNormal();
    ExpectState(PlayState::Paused);

    c().mnuGResume->trigger();
    ExpectState(PlayState::Running);
    // The interval is the full 15000 again, not the part that was left when the game paused.
    ExpectTick(timed, 15000);

    c().mnuGStop->trigger();
    ExpectState(PlayState::Idle);
    ExpectTick(false);
    EXPECT_EQ(game().Letter(Board::Korvel, 3, 3), Blank) << "the boards are new";
    // No move was made, so there is no score to offer and Stop gives its plain message instead of
    // asking for a name.
    ExpectStoppedMessage();

    // The second round stops from the pause instead of from the running game; both ways must end
    // in the same idle state with the same message.
    c().mnuGStart->trigger();
    PauseAsPlayer(timed);
    c().mnuGStop->trigger();
    ExpectState(PlayState::Idle);
    ExpectStoppedMessage();

    // With no game on, minimising must not bring up the paused state.
    window().showMinimized();
    window().showNormal();
    ExpectState(PlayState::Idle);
}

INSTANTIATE_TEST_SUITE_P(TimedAndStrategy, EachModeTest, testing::Bool());

TEST_F(PlayStatesTest, TimedGameRunsFromStartToGameOver) {
    WriteSettings(smallTimed);
    Make();
    const std::int32_t score = StartScoringGame();
    // A score of 0 would make the name prompt expected further down impossible, so the test ends
    // here in that case.
    ASSERT_GT(score, 0);
    EXPECT_EQ(c().lblScore->text(), QString::number(score));
    EXPECT_EQ(c().frmBoard->title(), "Dump : " + QString::number(score));
    EXPECT_EQ(c().lblPieces->text(), "1");
    EXPECT_EQ(c().frmKorvel->title(), "Korvel : 1");

    // The name has to be waiting before the ticks start, because the prompt comes up and is
    // answered inside the tick that ends the game.
    prompts.texts.push_back(QStringLiteral("Ann"));
    bool finalPositionShown = false;
    // The final position can be seen only while the prompt is up: by the time the ticks are done
    // the boards are blank again, as the check on the same block further down shows.
    prompts.onShow = [&] { finalPositionShown = game().Letter(Board::Korvel, 1, 1) == Dead; };
    TickUntilOver();
    ExpectState(PlayState::Idle);
    ExpectTick(false);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, FakePrompts::Kind::AskText);
    EXPECT_EQ(prompts.shown[0].title, "Game over : Best 10 scores");
    EXPECT_EQ(prompts.shown[0].text, "Your score of " + QString::number(score) +
                                         " is the new high score!\rEnter your name:");
    EXPECT_TRUE(finalPositionShown) << "the prompt comes over the final position";
    EXPECT_EQ(Panel("hs"), "High score : " + QString::number(score));
    EXPECT_TRUE(korvel->highScores().highScoreNames()[0].startsWith("Ann"));
    EXPECT_EQ(game().Letter(Board::Korvel, 1, 1), Blank);
    EXPECT_EQ(c().frmBoard->title(), "Dump");
    EXPECT_TRUE(c().lblScore->text().isEmpty());
}

TEST_F(PlayStatesTest, StrategyGameRunsFromStartToGameOverWithoutATick) {
    WriteSettings(smallStrategy);
    random.Script(ScriptedRandom::Dealing("RBBRB", false));
    Make();
    c().mnuGStart->trigger();
    ExpectTick(false);
    // The timer is off, so Tick is called by hand to show that the handler itself leaves a
    // strategy game alone.
    states().Tick();
    EXPECT_EQ(game().Age(Board::Korvel, 3, 3), 0) << "no tick ages the strategy game";

    prompts.texts.push_back(QStringLiteral("Dee"));
    // Each move goes to the next group that takes it, so the corners that no
    // move covers again die and the free groups run out.
    int moves = 0;
    for (int next = 0; window().gameActive() && moves < 40; ++next) {
        // Walks the four vertices in turn: next = 0, 1, 2, 3 gives (1, 1), (2, 1), (1, 2), (2, 2),
        // and 4 starts again at (1, 1).
        const int x = 1 + next % 2;
        const int y = 1 + (next / 2) % 2;
        // A vertex that refuses the piece costs a step of next but no move, so the limit of 40
        // counts pieces really laid.
        if (game().DropResult(x, y)) {
            Move(x, y);
            ++moves;
        }
    }
    ASSERT_FALSE(window().gameActive()) << "over after " << moves << " moves";
    ExpectState(PlayState::Idle);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "Game over : Best 10 scores [Strategy]");
    EXPECT_TRUE(korvel->highScores().highScoreNames()[0].startsWith("Dee"));
}

// One way of ending a game together with the margin by which its score beats the list: below = 0
// ties the tenth best, below = 1 beats it by one.
struct OfferCase {
    bool byStop;
    // How far the tenth best score lies below the game's score.
    int below;
    // The expected outcome, which also decides whether the test keeps a name ready for the prompt.
    bool entered;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OfferCase; without it a failing case would be printed as raw bytes.
void PrintTo(const OfferCase& test, std::ostream* out) {
    *out << (test.byStop ? "stopped" : "over") << (test.entered ? ", entered" : ", not entered");
}

// Each key does what its menu item may do at that moment, and nothing else.
TEST_F(PlayStatesTest, TheDesktopsKeysChooseTheGameMenusCommands) {
    WriteSettings(smallTimed);
    Make();
    // Qt matches a window's shortcuts only while that window is active, so without this the key
    // presses would reach no menu item.
    QApplication::setActiveWindow(&window());
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window(), key, modifiers);
    };
    press(Qt::Key_P);
    EXPECT_FALSE(window().gameActive()) << "no game to pause";
    press(Qt::Key_F1);
    EXPECT_EQ(help.contents, 1);
    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(window().gameActive());
    press(Qt::Key_F1);
    EXPECT_EQ(help.contents, 1) << "the Help menu is closed during a timed game";
    // P pauses the running game and the Pause key then resumes it, so the two are tried in
    // opposite directions.
    press(Qt::Key_P);
    EXPECT_TRUE(korvel->playStates().paused());
    EXPECT_FALSE(c().tmr->isActive());
    press(Qt::Key_Pause);
    EXPECT_FALSE(korvel->playStates().paused());
    EXPECT_TRUE(c().tmr->isActive());
    const std::int32_t number = game().piecesPlaced();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(game().piecesPlaced(), number) << "no new game over a running one";
    EXPECT_EQ(c().mnuGStart->shortcut().toString(), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(c().mnuGExit->shortcut().toString(), QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(c().mnuHContents->shortcut().toString(), QStringLiteral("F1"));
    // Ctrl+Q is pressed while the timed game still runs, and the window must close all the same.
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(help.quits, 1) << "the game unloaded";
}

class OfferTest : public PlayStatesTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OnlyAScoreAboveTheTenthBestIsOffered) {
    const OfferCase& test = GetParam();
    WriteSettings(smallTimed);
    Make();
    const std::int32_t score = StartScoringGame();
    // Keeps the value that fills the list, score - 1 in two of the cases, from falling below zero.
    ASSERT_GE(score, 1);
    FillList(score - test.below);
    if (test.entered) {
        prompts.texts.push_back(QStringLiteral("Cy"));
    }
    bool positionShown = false;
    prompts.onShow = [&] { positionShown = game().Letter(Board::Korvel, 1, 1) != Blank; };
    if (test.byStop) {
        c().mnuGStop->trigger();
    } else {
        TickUntilOver();
    }

    ASSERT_EQ(prompts.shown.size(), 1u);
    const FakePrompts::Shown& shown = prompts.shown[0];
    if (test.entered) {
        EXPECT_EQ(shown.kind, FakePrompts::Kind::AskText);
        EXPECT_EQ(shown.text, "Your score of " + QString::number(score) +
                                  " is the new high score!\rEnter your name:");
    } else if (test.byStop) {
        EXPECT_EQ(shown.title, "Korvel");
        EXPECT_EQ(shown.text, "Game stopped");
    } else {
        EXPECT_EQ(shown.title, "Game over");
        EXPECT_EQ(shown.text, "You scored " + QString::number(score));
    }
    EXPECT_EQ(shown.kind == FakePrompts::Kind::Information, !test.entered);
    // Of the four cases only a Stop without an entry expects blank boards; a name prompt and the
    // message at game over both come while the position still stands.
    EXPECT_EQ(positionShown, !(test.byStop && !test.entered))
        << "a stopped game's message comes over empty boards";
    const auto& values = korvel->highScores().highScoreValues();
    // With below = 0 all ten entries equal the score and none is added, which gives 10; with below
    // = 1 they are score - 1 and the new entry is the single match.
    EXPECT_EQ(std::count(values.begin(), values.end(), score), test.entered ? 1 : 10);
    EXPECT_EQ(Panel("hs"), "High score : " + QString::number(score))
        << "the panel shows the list's best, entered or filled by the test";
}

// Each way of ending meets a tie and a lead of one, the two sides of the limit, so a comparison
// that let ties in would fail.
INSTANTIATE_TEST_SUITE_P(StopAndGameOver, OfferTest,
                         testing::Values(OfferCase{true, 0, false}, OfferCase{true, 1, true},
                                         OfferCase{false, 0, false}, OfferCase{false, 1, true}));

TEST_F(PlayStatesTest, TickDuringAMoveAgesTheKorvelOnlyAfterIt) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGStart->trigger();
    // A move holds the Korvel's lock; the events let in while the tick waits finish it.
    window().SetBoardEnabled(Board::Korvel, false);
    bool moveFinished = false;
    // The queued connection posts the call instead of running it here, so it runs once Tick lets
    // events in.
    QMetaObject::invokeMethod(
        &window(),
        [&] {
            EXPECT_EQ(game().Age(Board::Korvel, 2, 2), 0) << "not aged during the move";
            // Tick is waiting for this unlocking; once the events are handled it can go on and age
            // the Korvel.
            window().SetBoardEnabled(Board::Korvel, true);
            moveFinished = true;
        },
        Qt::QueuedConnection);
    korvel->playStates().Tick();
    EXPECT_TRUE(moveFinished);
    EXPECT_EQ(game().Age(Board::Korvel, 2, 2), 1);
    EXPECT_FALSE(c().picKorvel->inputLocked());
}

class WaitingTickTest : public PlayStatesTest, public testing::WithParamInterface<bool> {};

// Whether the Korvel is locked when the tick comes or the Stop is already
// waiting among the events, the tick must not age the game started after it.
TEST_P(WaitingTickTest, AgesNoGameButItsOwn) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGStart->trigger();
    // The locked case makes Tick wait for the Korvel, and the free case leaves only the queued
    // commands in its way.
    if (GetParam()) {
        window().SetBoardEnabled(Board::Korvel, false);
    }
    // Stop and Start run in one go, so Tick finds a game active both before and after them; asking
    // whether a game is running would not tell it that its own has ended.
    QMetaObject::invokeMethod(
        &window(),
        [&] {
            c().mnuGStop->trigger();
            c().mnuGStart->trigger();
        },
        Qt::QueuedConnection);
    states().Tick();
    ASSERT_TRUE(window().gameActive()) << "the next game runs";
    for (int column = 1; column <= 3; ++column) {
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(game().Age(Board::Korvel, column, row), 0) << column << ", " << row;
        }
    }
    // In the locked case this also shows that the commands freed the Korvel, as the test itself
    // does not unlock it.
    ExpectState(PlayState::Running);
    ExpectStoppedMessage();
}

INSTANTIATE_TEST_SUITE_P(LockedAndFree, WaitingTickTest, testing::Bool());

TEST_F(PlayStatesTest, TickLeavesAnIdleWindowAlone) {
    WriteSettings(smallTimed);
    Make();
    states().Tick();
    ExpectState(PlayState::Idle);
    // All nine blocks of the 3 x 3 Korvel count as live, so the tick has changed nothing there.
    EXPECT_EQ(Panel("fkorvel"), "Live blocks in Korvel : 9");
}

TEST_F(PlayStatesTest, LevelChosenWhilePausedWaitsForResume) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGStart->trigger();
    c().mnuGPause->trigger();
    Button("l3")->trigger();
    EXPECT_EQ(game().settings().level, 3);
    // The choice is taken over at once, while the timer stays off until the game resumes.
    EXPECT_EQ(korvel->levels().startLevel(), 3);
    ExpectTick(false);
    ExpectState(PlayState::Paused);
    // The level in force cannot be chosen again, while another one can.
    EXPECT_FALSE(Button("l3")->isEnabled());
    EXPECT_TRUE(Button("l4")->isEnabled());
    c().mnuGResume->trigger();
    // The same settings gave 15000 at the start level of the other tests, so resuming must take
    // the period of the new level and not restore the old one.
    ExpectTick(true, 10500);
}

// Input as a busy machine delivers it: a click on the Dump and the commands
// after it are all queued before the first of them is handled.
class QueuedInputTest : public PlayStatesTest {
protected:
    void QueueDumpClick(int x, int y) {
        DrawingSurface* dump = c().picBoard;
        const QPointF at = Pixel(*dump, x, y);
        // postEvent takes ownership of the event and deletes it after delivery, so it has to come
        // from new and must not be deleted here.
        QCoreApplication::postEvent(dump, new QMouseEvent(QEvent::MouseButtonPress, at,
                                                          dump->mapToGlobal(at), Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
        // For a release Qt leaves the button out of the buttons still held, hence NoButton where
        // the press has LeftButton.
        QCoreApplication::postEvent(dump, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                          dump->mapToGlobal(at), Qt::LeftButton,
                                                          Qt::NoButton, Qt::NoModifier));
    }
    static void QueueCommand(QAction* command) {
        // The call joins the same queue as the posted mouse events, which keeps commands and
        // clicks in the order they were queued.
        QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
    }
};

// The second move scores the blocks the first move's ageing made older.
TEST_F(QueuedInputTest, TwoStrategyMovesScoreAsOneAfterTheOther) {
    WriteSettings(smallStrategy);
    Make();
    c().mnuGStart->trigger();
    Moves(2);
    // The score of two moves made one by one is the measure for the queued pair; the comparison
    // needs both games to be dealt alike.
    const std::int32_t oneAfterTheOther = game().score();
    prompts.texts.push_back(QStringLiteral("Ann"));
    c().mnuGStop->trigger();

    c().mnuGStart->trigger();
    QueueDumpClick(1, 1);
    // The second click is already waiting when the first one's move begins, so it must be held
    // back until that move has aged the Korvel.
    QueueDumpClick(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(game().piecesPlaced(), 2);
    EXPECT_EQ(game().score(), oneAfterTheOther);
}

// A Stop let in during the move would leave the move waiting for a Korvel that
// only the next game unlocks; it ran until then, and then aged that game's Korvel.
TEST_F(QueuedInputTest, StopQueuedBehindAStrategyMoveWaitsForTheMoveToEnd) {
    WriteSettings(smallStrategy);
    Make();
    c().mnuGStart->trigger();
    prompts.texts.push_back(QStringLiteral("Bo"));
    // Stays at -1 if no prompt comes, which cannot be mistaken for a Korvel that was not aged, at
    // 0.
    std::int16_t ageAtTheStop = -1;
    prompts.onShow = [&] { ageAtTheStop = game().Age(Board::Korvel, 3, 3); };
    QueueDumpClick(1, 1);
    QueueCommand(c().mnuGStop);
    QueueCommand(c().mnuGStart);
    QApplication::processEvents();

    EXPECT_EQ(ageAtTheStop, 1) << "the move had aged the Korvel when the Stop offered its score";
    ASSERT_TRUE(window().gameActive());
    // The first game had one piece laid, so a count of 0 shows that the queued Start began
    // another.
    EXPECT_EQ(game().piecesPlaced(), 0);
    for (int column = 1; column <= 3; ++column) {
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(game().Age(Board::Korvel, column, row), 0) << column << ", " << row;
        }
    }
    ExpectState(PlayState::Running);
}

// The program ends when its main window closes: with the move waiting inside
// it, the window went and the program's event loop ran on.
TEST_F(QueuedInputTest, ExitQueuedBehindAStrategyMoveAndAStopEndsTheProgram) {
    WriteSettings(smallStrategy);
    Make();
    c().mnuGStart->trigger();
    prompts.texts.push_back(QStringLiteral("Cy"));
    QueueDumpClick(1, 1);
    QueueCommand(c().mnuGStop);
    QueueCommand(c().mnuGExit);
    // Frees a program that does not end, so that the test fails instead of hanging.
    bool freed = false;
    // Declared after the flag its handler writes to, so the timer is destroyed first and cannot
    // fire into a dead variable.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        freed = true;
        // Both steps are needed to get free: unlocking lets a move that still waits finish, and
        // quit then ends the event loop.
        window().SetBoardEnabled(Board::Korvel, true);
        QCoreApplication::quit();
    });
    watchdog.start(10000);
    QApplication::exec();

    EXPECT_FALSE(freed) << "the program ran on after its window closed";
    EXPECT_FALSE(window().isVisible());
    // The move was completed before the Stop, and its count still stands because no other game was
    // started.
    EXPECT_EQ(game().piecesPlaced(), 1);
}

TEST_F(PlayStatesTest, NextGameShowsNoZapsOfTheLast) {
    WriteSettings(smallTimed);
    Make();
    c().mnuGStart->trigger();
    Moves(2);
    ASSERT_EQ(game().zaps(), 1) << "red on red leaves four whites";
    EXPECT_FALSE(c().picZap[0]->isHidden());
    // The two moves have scored, so Stop will ask for a name and needs one ready.
    prompts.texts.push_back(QStringLiteral("Eve"));
    c().mnuGStop->trigger();
    c().mnuGStart->trigger();
    // Each label is checked and not just the first, so a reset that covers part of them would
    // fail.
    for (const QLabel* zap : c().picZap) {
        EXPECT_TRUE(zap->isHidden());
    }
}

} // namespace
} // namespace korvel
