// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// The player leaves the window: by another program's window taking the focus,
// or by the window no longer being shown.
class LeaveWatchTest : public KorvelTest {
protected:
    // A game of the mode in the state asked for, with the option and the
    // platform as given.
    void Begin(bool timed, PlayState state, bool option, bool minimisingShown) {
        WriteSettings(smallTimed + (timed ? "" : "Strategy version=True\n") +
                      (option ? "Pause when inactive=True\n" : ""));
        Make();
        korvel->leaveWatch().SetMinimisingShown(minimisingShown);
        if (state != PlayState::Idle) {
            c().mnuGStart->trigger();
        }
        if (state == PlayState::Paused) {
            c().mnuGPause->trigger();
        }
    }

    // What a platform tells when the focus goes to another program's window.
    static void AnotherProgramTakesTheFocus() {
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    }

    // Paused as from the menu: tick stopped, boards covered, Resume offered.
    void ExpectPaused(bool paused) {
        EXPECT_EQ(korvel->playStates().paused(), paused);
        EXPECT_EQ(!c().frmPaused->isHidden(), paused);
        EXPECT_EQ(c().mnuGResume->isVisible(), paused);
    }
};

TEST_F(LeaveWatchTest, AnotherProgramTakingTheFocusPausesOnlyARunningTimedGameAsAsked) {
    const struct {
        const char* what;
        bool timed;
        PlayState state;
        bool option;
        bool minimisingShown;
        bool pauses;
    } cases[] = {
        {"as the rules have it where minimising is seen", true, PlayState::Running, false, true,
         false},
        {"asked for", true, PlayState::Running, true, true, true},
        {"minimising unseen", true, PlayState::Running, false, false, true},
        {"a strategy game", false, PlayState::Running, true, false, false},
        {"no game", true, PlayState::Idle, true, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Begin(test.timed, test.state, test.option, test.minimisingShown);
        const std::int32_t pieces = game().piecesPlaced();
        AnotherProgramTakesTheFocus();
        ExpectPaused(test.pauses);
        EXPECT_EQ(c().tmr->isActive(),
                  test.state == PlayState::Running && test.timed && !test.pauses);
        EXPECT_EQ(window().gameActive(), test.state != PlayState::Idle);
        EXPECT_EQ(game().piecesPlaced(), pieces);
        // Coming back does not resume: that is the player's choice.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        ExpectPaused(test.pauses);
    }
}

TEST_F(LeaveWatchTest, APausedGameStaysPausedAndResumesOnlyByThePlayer) {
    Begin(true, PlayState::Paused, true, false);
    AnotherProgramTakesTheFocus();
    ExpectPaused(true);
    EXPECT_FALSE(c().tmr->isActive());
    c().mnuGResume->trigger();
    ExpectPaused(false);
    EXPECT_TRUE(c().tmr->isActive());
}

// The program's own windows and menus leave it the active program, whatever
// widget or window has the focus.
TEST_F(LeaveWatchTest, TheGamesOwnDialogsAndMenusNeverPause) {
    Begin(true, PlayState::Running, true, false);
    QDialog box(&window());
    box.show();
    box.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
    QDialog viewer;
    viewer.show();
    viewer.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), viewer.windowHandle());
    viewer.hide();
    box.hide();
    window().activateWindow();
    bool menuShown = false;
    QTimer::singleShot(0, c().mnuGame, [&] {
        menuShown = c().mnuGame->isVisible();
        c().mnuGame->close();
    });
    c().mnuGame->exec(window().mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(menuShown);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    ExpectPaused(false);
    EXPECT_TRUE(c().tmr->isActive());
}

// Hidden, the window's surface is no longer exposed.
TEST_F(LeaveWatchTest, AWindowNoLongerShownPausesWhereMinimisingIsUnseen) {
    for (const bool minimisingShown : {false, true}) {
        SCOPED_TRACE(minimisingShown);
        Begin(true, PlayState::Running, false, minimisingShown);
        ASSERT_TRUE(window().windowHandle()->isExposed());
        window().hide();
        QApplication::processEvents();
        ASSERT_FALSE(window().windowHandle()->isExposed());
        ExpectPaused(!minimisingShown);
    }
}

// The window unloads: whatever comes after changes nothing.
TEST_F(LeaveWatchTest, NothingPausesOnceTheWindowHasUnloaded) {
    Begin(true, PlayState::Running, true, false);
    korvel->Unload();
    AnotherProgramTakesTheFocus();
    ExpectPaused(false);
}

} // namespace
} // namespace korvel
