// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_view.h"

#include <QApplication>

namespace korvel {

// Passes drawing calls on to boards_, which must be set before the first of them, and keeps each
// board's lock in its drawing surface, so the state read back is the surface's own.
SurfaceView::SurfaceView(DrawingSurface& picBoard, DrawingSurface& picKorvel)
    : picBoard_(picBoard), picKorvel_(picKorvel) {}

void SurfaceView::DrawBlock(int column, int row, char letter, Board board, int age) {
    boards_->DrawBlock(column, row, letter, board, age);
}

void SurfaceView::FrameBoardKorvel(int AtX, int AtY, Board InBoard) {
    boards_->FrameBoardKorvel(AtX, AtY, InBoard);
}

void SurfaceView::ShowPiece() {
    boards_->ShowPiece();
}

void SurfaceView::SetBoardEnabled(Board board, bool enabled) {
    // The surface stores the opposite sense, locked rather than enabled, so both this and
    // IsBoardEnabled negate.
    Surface(board).SetInputLocked(!enabled);
}

bool SurfaceView::IsBoardEnabled(Board board) const {
    return !Surface(board).inputLocked();
}

void SurfaceView::LetPendingEventsRun(bool) {
    QApplication::processEvents();
}

DrawingSurface& SurfaceView::Surface(Board board) const {
    return board == Board::Dump ? picBoard_ : picKorvel_;
}

} // namespace korvel
