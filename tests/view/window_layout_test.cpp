// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The smallest window: an inner height of 4185 under a status bar 330 high.
// Room for texts larger than the layout's own font, in twips, when given.
WindowLayout LaidOut(double innerHeight, bool swapBoards = false, double belowCaptions = 0,
                     double perRow = 0) {
    WindowLayout layout;
    layout.SetTextRoom(belowCaptions, perRow);
    layout.PlaceSides(swapBoards);
    const double innerWidth = layout.OuterWidthFor(innerHeight) - WindowLayout::outerAllowanceWidth;
    layout.AlignStatusBar(innerWidth, innerHeight);
    layout.LayOut(innerWidth);
    return layout;
}

TEST(WindowLayout, SmallestWindowGivesTheDesignedSizes) {
    const WindowLayout layout = LaidOut(4185);
    EXPECT_EQ(layout.OuterWidthFor(4185), 9045);
    EXPECT_EQ(layout.fStatB, (TwipsRect{0, 3855, 8925, 330}));
    EXPECT_EQ(layout.frmBoard, (TwipsRect{120, 480, 3185, 3285}));
    EXPECT_EQ(layout.frmKorvel, (TwipsRect{3395, 480, 3185, 3285}));
    EXPECT_EQ(layout.picBoard, (TwipsRect{120, 240, 2945, 2945}));
    EXPECT_EQ(layout.picKorvel, (TwipsRect{120, 240, 2945, 2945}));
    EXPECT_EQ(layout.frmIndicate, (TwipsRect{6630, 480, 2175, 3285}));
    EXPECT_EQ(layout.picPiece, (TwipsRect{120, 1260, 1935, 1935}));
    EXPECT_EQ(layout.frmPaused, (TwipsRect{120, 480, 6460, 3285}));
    EXPECT_EQ(layout.lblPaused, (TwipsRect{1055, 1027.5, 4350, 1230}));
    EXPECT_EQ(layout.line1Right, 8895);
    EXPECT_EQ(layout.line2Right, 8895);
    EXPECT_EQ(layout.Label4, (TwipsRect{120, 360, 615, 255}));
    EXPECT_EQ(layout.lblScore, (TwipsRect{720, 360, 1335, 255}));
    EXPECT_EQ(layout.Label5, (TwipsRect{120, 600, 855, 255}));
    EXPECT_EQ(layout.lblPieces, (TwipsRect{840, 600, 1215, 255}));
    EXPECT_EQ(layout.lblZapInd, (TwipsRect{120, 840, 495, 255}));
    EXPECT_EQ(layout.picZapTop, 840);
}

// A larger font: 120 twips more below the captions, 45 more in each row.
TEST(WindowLayout, RoomForLargerTextsKeepsTheFramesAndMovesWhatTheyHold) {
    const WindowLayout designed = LaidOut(4185);
    const WindowLayout layout = LaidOut(4185, false, 120, 45);
    EXPECT_EQ(layout.OuterWidthFor(4185), 9045);
    for (const auto& [roomy, plain] : {std::pair{layout.frmBoard, designed.frmBoard},
                                       std::pair{layout.frmKorvel, designed.frmKorvel},
                                       std::pair{layout.frmIndicate, designed.frmIndicate},
                                       std::pair{layout.frmPaused, designed.frmPaused}}) {
        EXPECT_EQ(roomy, plain);
    }
    // Square, lower by the room, as far from both sides as before from the bottom.
    EXPECT_EQ(layout.picBoard, (TwipsRect{180, 360, 2825, 2825}));
    EXPECT_EQ(layout.picKorvel, layout.picBoard);
    EXPECT_EQ(layout.Label4, (TwipsRect{120, 480, 615, 300}));
    EXPECT_EQ(layout.lblScore, (TwipsRect{720, 480, 1335, 300}));
    EXPECT_EQ(layout.Label5, (TwipsRect{120, 765, 855, 300}));
    EXPECT_EQ(layout.lblPieces, (TwipsRect{840, 765, 1215, 300}));
    EXPECT_EQ(layout.lblZapInd, (TwipsRect{120, 1050, 495, 300}));
    EXPECT_EQ(layout.picZapTop, 1072.5);
    // The piece view keeps its distance below the zaps and shrinks about its middle.
    EXPECT_EQ(layout.picPiece, (TwipsRect{247.5, 1515, 1680, 1680}));
    // A caption of the zaps that reaches them puts them on a row of their own.
    const WindowLayout wide = [] {
        WindowLayout layout;
        layout.SetTextRoom(120, 45, 900);
        layout.AlignStatusBar(layout.OuterWidthFor(4185) - WindowLayout::outerAllowanceWidth, 4185);
        layout.LayOut(layout.OuterWidthFor(4185) - WindowLayout::outerAllowanceWidth);
        return layout;
    }();
    EXPECT_EQ(wide.picZapTop, 1350);
    EXPECT_EQ(wide.picPiece.top, 1755);
    // A taller window has room for the whole piece view again.
    EXPECT_EQ(LaidOut(6000, false, 120, 45).picPiece, (TwipsRect{120, 3075, 1935, 1935}));
}

TEST(WindowLayout, TallestHeightWithinAnAreaKeepsBothSides) {
    const WindowLayout layout = LaidOut(4185);
    struct Case {
        double width, height, tallest;
    } cases[] = {
        {9045, 4875, 4875},     // the smallest window, exactly
        {20000, 4875, 4875},    // a wide area: its height decides
        {9045, 20000, 4875},    // a tall area: its width decides
        {9047, 20000, 4876},    // two twips wider, one twip taller
        {28800, 16200, 14752.5} // 1920 x 1080 pixels: the width decides
    };
    for (const Case& c : cases) {
        const double tallest = layout.TallestOuterHeightWithin(c.width, c.height);
        EXPECT_EQ(tallest, c.tallest) << c.width << " x " << c.height;
        EXPECT_LE(layout.OuterWidthFor(tallest - WindowLayout::outerAllowanceHeight), c.width);
    }
}

TEST(WindowLayout, EverySizeFollowsTheFrameHeight) {
    for (const double innerHeight : {4185.0, 6000.0, 15000.0}) {
        const WindowLayout layout = LaidOut(innerHeight);
        const double h = innerHeight - 330 - 90 - 480;
        EXPECT_EQ(layout.OuterWidthFor(innerHeight), 2 * h + 2475) << innerHeight;
        EXPECT_EQ(layout.frmBoard.height, h);
        EXPECT_EQ(layout.frmKorvel.width, h - 100);
        EXPECT_EQ(layout.picBoard.width, h - 340);
        EXPECT_EQ(layout.frmKorvel.left, h + 110);
        EXPECT_EQ(layout.frmIndicate.left, 2 * h + 60);
        EXPECT_EQ(layout.picPiece.top, h - 2025);
        EXPECT_EQ(layout.frmPaused.width, 2 * h - 110);
    }
}

TEST(WindowLayout, SwappedBoardsPutTheKorvelLeft) {
    const WindowLayout layout = LaidOut(4185, true);
    EXPECT_EQ(layout.frmKorvel.left, 120);
    EXPECT_EQ(layout.frmBoard.left, 3395);
    EXPECT_EQ(layout.frmBoard.width, 3185);
}

TEST(WindowLayout, SidesTradePlacesOnlyWhenTheyDisagree) {
    WindowLayout layout;
    EXPECT_FALSE(layout.PlaceSides(false));
    EXPECT_EQ(layout.frmBoard.left, 120);
    EXPECT_TRUE(layout.PlaceSides(true));
    EXPECT_EQ(layout.frmKorvel.left, 120);
    EXPECT_EQ(layout.frmBoard.left, 3480);
    EXPECT_FALSE(layout.PlaceSides(true));
    EXPECT_TRUE(layout.PlaceSides(false));
    EXPECT_EQ(layout.frmBoard.left, 120);
}

} // namespace
} // namespace korvel
