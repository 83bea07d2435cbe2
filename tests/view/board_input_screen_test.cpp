// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_input_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace korvel {
namespace {

// A move of the window to a screen of another pixel ratio during a game: the
// drop pointer is drawn afresh for the new ratio, not scaled from the old one.
TEST_F(BoardInputTest, TheDropPointerFollowsTheWindowToADenserScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto dense = std::find_if(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->devicePixelRatio() == 2.0;
    });
    ASSERT_NE(dense, screens.end());
    ASSERT_EQ(picBoard.devicePixelRatioF(), 1.0);
    Deal();
    Click(picKorvel, Qt::LeftButton, 1, 1);
    Move(picBoard, 2, 2, Qt::NoButton);
    ASSERT_EQ(PointerOf(picBoard), "drop");
    EXPECT_EQ(picBoard.cursor().pixmap().devicePixelRatio(), 1.0);

    // The platform tells of the new place, and so of the new screen, as an event.
    window.move((*dense)->geometry().topLeft() + QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(picBoard.devicePixelRatioF(), 2.0);
    Move(picBoard, 3, 3, Qt::NoButton);
    EXPECT_EQ(PointerOf(picBoard), "drop");
    EXPECT_EQ(picBoard.cursor().pixmap().devicePixelRatio(), 2.0);
}

} // namespace
} // namespace korvel
