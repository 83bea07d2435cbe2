// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <algorithm>
#include <utility>

namespace korvel {

namespace {

// The piece view's side, and how far it keeps below the zap row at the
// smallest window.
constexpr double pieceSide = 1935;
// At the smallest window the frame is 3285 high, so the piece view starts at 3285 - 90 - 1935 =
// 1260, exactly this gap below the zap row's bottom at 1095.
constexpr double pieceGap = 165;
// Where the zap indicators begin, and their side.
constexpr double zapsLeft = 840;
constexpr double zapSide = 240;

} // namespace

double WindowLayout::OuterWidthFor(double innerHeight) const {
    // The bracket must stay equal to the frame height LayOut sets, since both board frames widen
    // with it. An inner height of 4185 gives 300 + 2 * 3285 + 2175 = 9045.
    return 300 + 2 * (innerHeight - fStatB.height - frmBoard.top - 90) + frmIndicate.width;
}

double WindowLayout::TallestOuterHeightWithin(double outerWidth, double outerHeight) const {
    // The width grows by two twips for every twip of height.
    const double widest = (outerWidth - OuterWidthFor(0)) / 2 + outerAllowanceHeight;
    // This inverts OuterWidthFor: a width of 9045 gives (9045 - 675) / 2 + 690 = 4875. The result
    // is not raised to minimumOuterHeight.
    return std::min(outerHeight, widest);
}

// Must run before LayOut, which takes the frames' height from fStatB.top.
void WindowLayout::AlignStatusBar(double innerWidth, double innerHeight) {
    fStatB.left = 0;
    fStatB.top = innerHeight - fStatB.height;
    fStatB.width = innerWidth;
}

void WindowLayout::LayOut(double innerWidth) {
    // The current lefts decide the order, so a swap made by PlaceSides survives this pass.
    const bool boardLeft = frmBoard.left < frmKorvel.left;
    TwipsRect& left = boardLeft ? frmBoard : frmKorvel;
    TwipsRect& right = boardLeft ? frmKorvel : frmBoard;

    line1Right = innerWidth - 30;
    line2Right = innerWidth - 30;

    left.height = fStatB.top - 90 - left.top;
    left.width = left.height - 100;
    for (TwipsRect* picture : {&picBoard, &picKorvel}) {
        // Half the extra room goes to either side, so the picture, narrower by the whole of it,
        // stays centred.
        picture->left = 120 + belowCaptions_ / 2;
        picture->top = 240 + belowCaptions_;
    }
    picBoard.width = left.width - 240 - belowCaptions_;
    picBoard.height = picBoard.width;

    right.left = left.left + left.width + 90;
    right.width = left.width;
    right.height = left.height;
    picKorvel.width = right.width - 240 - belowCaptions_;
    picKorvel.height = picKorvel.width;

    frmIndicate.left = right.left + right.width + 50;
    frmIndicate.height = right.height;
    const double rowHeight = 255 + perRow_;
    const double firstRow = 360 + belowCaptions_;
    const double rowPitch = 240 + perRow_;
    Label4.top = lblScore.top = firstRow;
    Label5.top = lblPieces.top = firstRow + rowPitch;
    lblZapInd.top = firstRow + 2 * rowPitch;
    for (TwipsRect* row : {&Label4, &lblScore, &Label5, &lblPieces, &lblZapInd}) {
        row->height = rowHeight;
    }
    // With lblZapInd.left at 120, a caption up to 720 wide keeps the indicators beside it.
    const bool zapsBeside = lblZapInd.left + zapCaptionWidth_ <= zapsLeft;
    picZapTop = zapsBeside ? lblZapInd.top + perRow_ / 2 : lblZapInd.bottom();
    const double rowsBottom = zapsBeside ? lblZapInd.bottom() : picZapTop + zapSide;
    picPiece.top = std::max(frmIndicate.height - 90 - pieceSide, rowsBottom + pieceGap);
    // At the smallest window, 30 more per row pushes the top to 1350 and leaves a square of 3285 -
    // 90 - 1350 = 1845.
    picPiece.width = picPiece.height = std::min(pieceSide, frmIndicate.height - 90 - picPiece.top);
    picPiece.left = 120 + (pieceSide - picPiece.width) / 2;

    frmPaused.width = frmBoard.width + frmKorvel.width + 90;
    frmPaused.height = frmBoard.height;
    lblPaused.top = frmPaused.height / 2 - lblPaused.height / 2;
    lblPaused.left = frmPaused.width / 2 - lblPaused.width / 2;
}

void WindowLayout::SetTextRoom(double belowCaptions, double perRow, double zapCaptionWidth) {
    // Negative room counts as none, so rows and pictures never move closer than the base layout.
    belowCaptions_ = std::max(0.0, belowCaptions);
    perRow_ = std::max(0.0, perRow);
    zapCaptionWidth_ = zapCaptionWidth;
}

bool WindowLayout::PlaceSides(bool swapBoards) {
    const bool korvelRight = frmKorvel.left > frmBoard.left;
    const bool boardRight = frmBoard.left > frmKorvel.left;
    if ((korvelRight && swapBoards) || (boardRight && !swapBoards)) {
        // Trading the lefts is enough, because LayOut gives both frames the same width.
        std::swap(frmBoard.left, frmKorvel.left);
        return true;
    }
    return false;
}

} // namespace korvel
