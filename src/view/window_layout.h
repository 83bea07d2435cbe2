// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

namespace korvel {

// Where the main window's controls lie, in twips, and the formulas that keep
// its proportions: the player chooses the height, everything else follows.
//
// The inner area is the window's client area below the menu bar. The outer
// size adds a fixed allowance for a caption, a menu bar and sizeable borders,
// so that the stored height keeps one meaning whatever the window manager
// draws around the window; the smallest outer height gives an inner height of
// 4185.
class WindowLayout {
public:
    static constexpr double outerAllowanceWidth = 120;
    static constexpr double outerAllowanceHeight = 690;
    static constexpr double minimumOuterHeight = 4875;

    // The outer width that fits an inner height: twice the board frame height
    // that the layout pass will set, plus the fixed parts.
    double OuterWidthFor(double innerHeight) const;
    // The tallest outer height, at most outerHeight, whose window is at most
    // outerWidth wide with the width that height gives it.
    double TallestOuterHeightWithin(double outerWidth, double outerHeight) const;
    // The status bar along the bottom edge of the inner area.
    void AlignStatusBar(double innerWidth, double innerHeight);
    // Frames, pictures, statistics and pause cover sized from the status bar's top.
    void LayOut(double innerWidth);
    // The Korvel goes left when swapBoards is set, the Dump otherwise. True
    // when the frames traded places.
    bool PlaceSides(bool swapBoards);
    // The twips a larger desktop font needs beyond the places given for the
    // font the layout was made for: below the frames' captions, and in each
    // row of the Statistics frame; and the width the zaps' caption needs. The
    // next LayOut makes that room: the board pictures move down and shrink to
    // stay square inside their frames, the rows move apart, the zap
    // indicators go below their caption where it reaches them, and the piece
    // view below gives way where the rows reach it. None at that font.
    void SetTextRoom(double belowCaptions, double perRow, double zapCaptionWidth = 0);

    TwipsRect frmBoard{120, 480, 3255, 3375};
    TwipsRect picBoard{120, 240, 3015, 3015};
    TwipsRect frmKorvel{3480, 480, 3255, 3375};
    TwipsRect picKorvel{120, 240, 3015, 3015};
    TwipsRect frmIndicate{6840, 480, 2175, 3375};
    TwipsRect picPiece{120, 1320, 1935, 1935};
    TwipsRect Label4{120, 360, 615, 255};
    TwipsRect lblScore{720, 360, 1335, 255};
    TwipsRect Label5{120, 600, 855, 255};
    TwipsRect lblPieces{840, 600, 1215, 255};
    TwipsRect lblZapInd{120, 840, 495, 255};
    // The zap indicators' row; their lefts and size never change.
    double picZapTop = 840;
    TwipsRect frmPaused{120, 480, 6615, 3375};
    TwipsRect lblPaused{1200, 840, 4350, 1230};
    TwipsRect fStatB{0, 3855, 8895, 330};
    TwipsRect tbView{0, 45, 9060, 390};
    // The two rules under the menu bar run from x 30 to these.
    double line1Right = 9000;
    double line2Right = 8985;

private:
    double belowCaptions_ = 0;
    double perRow_ = 0;
    double zapCaptionWidth_ = 0;
};

} // namespace korvel
