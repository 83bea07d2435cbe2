// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_input_fixture.h"

namespace korvel {
namespace {

// Runs the boards' mouse handling at a device pixel ratio of 2, where one logical pixel is two
// device pixels wide. Clicks must still find the cell under the pointer, a right press must still
// preview the piece, and the cursor pixmaps must carry the ratio 2.0.
TEST_F(BoardInputTest, AtPixelRatioTwoTheCellUnderThePointerCounts) {
    ASSERT_EQ(picBoard.devicePixelRatioF(), 2.0);
    Deal();
    // The point (3, 2) is the lower right corner of cell (3, 2), so one pixel back is still
    // inside.
    QTest::mouseClick(&picKorvel, Qt::LeftButton, {},
                      Pixel(picKorvel, QPointF(3, 2)) - QPoint(1, 1));
    EXPECT_EQ(game.pickX(), 3);
    EXPECT_EQ(game.pickY(), 2);
    EXPECT_TRUE(Marked(picKorvel, 3, 2));

    // The piece is now R W over R B.
    QTest::mousePress(&picBoard, Qt::RightButton, {}, Pixel(picBoard, 2, 3));
    EXPECT_EQ(input.hotX(), 2);
    EXPECT_EQ(input.hotY(), 3);
    EXPECT_TRUE(Marked(picBoard, 2, 3));
    EXPECT_EQ(Middle(picBoard, 2, 3), Red());
    EXPECT_EQ(Middle(picBoard, 3, 4), Blue());
    Move(picBoard, 2, 3, Qt::RightButton);
    EXPECT_EQ(PointerOf(picBoard), "drop");
    EXPECT_EQ(picBoard.cursor().pixmap().devicePixelRatio(), 2.0);
    QTest::mouseRelease(&picBoard, Qt::RightButton, {}, Pixel(picBoard, 2, 3));

    Move(picKorvel, 4, 3, Qt::NoButton);
    EXPECT_EQ(PointerOf(picKorvel), "flip");
    EXPECT_EQ(picKorvel.cursor().pixmap().devicePixelRatio(), 2.0);
}

TEST_F(BoardInputTest, AtPixelRatioTwoTheRefusedCursorBearsANoEntrySignOverEveryBlock) {
    ASSERT_EQ(picBoard.devicePixelRatioF(), 2.0);
    ExpectNoEntryOverEveryBlock();
}

} // namespace
} // namespace korvel
