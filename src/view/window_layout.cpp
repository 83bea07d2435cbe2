// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_layout.h"

#include <algorithm>
#include <utility>

namespace korvel {

double WindowLayout::OuterWidthFor(double innerHeight) const {
    return 300 + 2 * (innerHeight - fStatB.height - frmBoard.top - 90) + frmIndicate.width;
}

double WindowLayout::TallestOuterHeightWithin(double outerWidth, double outerHeight) const {
    // The width grows by two twips for every twip of height.
    const double widest = (outerWidth - OuterWidthFor(0)) / 2 + outerAllowanceHeight;
    return std::min(outerHeight, widest);
}

void WindowLayout::AlignStatusBar(double innerWidth, double innerHeight) {
    fStatB.left = 0;
    fStatB.top = innerHeight - fStatB.height;
    fStatB.width = innerWidth;
}

void WindowLayout::LayOut(double innerWidth) {
    const bool boardLeft = frmBoard.left < frmKorvel.left;
    TwipsRect& left = boardLeft ? frmBoard : frmKorvel;
    TwipsRect& right = boardLeft ? frmKorvel : frmBoard;

    line1Right = innerWidth - 30;
    line2Right = innerWidth - 30;

    left.height = fStatB.top - 90 - left.top;
    left.width = left.height - 100;
    picBoard.width = left.width - 240;
    picBoard.height = picBoard.width;

    right.left = left.left + left.width + 90;
    right.width = left.width;
    right.height = left.height;
    picKorvel.width = right.width - 240;
    picKorvel.height = picKorvel.width;

    frmIndicate.left = right.left + right.width + 50;
    frmIndicate.height = right.height;
    picPiece.top = frmIndicate.height - 90 - picPiece.height;

    frmPaused.width = frmBoard.width + frmKorvel.width + 90;
    frmPaused.height = frmBoard.height;
    lblPaused.top = frmPaused.height / 2 - lblPaused.height / 2;
    lblPaused.left = frmPaused.width / 2 - lblPaused.width / 2;
}

bool WindowLayout::PlaceSides(bool swapBoards) {
    const bool korvelRight = frmKorvel.left > frmBoard.left;
    const bool boardRight = frmBoard.left > frmKorvel.left;
    if ((korvelRight && swapBoards) || (boardRight && !swapBoards)) {
        std::swap(frmBoard.left, frmKorvel.left);
        return true;
    }
    return false;
}

} // namespace korvel
