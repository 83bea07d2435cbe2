// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface_game_view.h"

#include "board_accessible.h"
#include "board_painter.h"
#include "drawing_surface.h"
#include "piece_accessible.h"

#include <QCoreApplication>

namespace korvel {

// Passes the game's calls on to the painter and, where a block or the piece changes, tells the
// accessible side once the drawing call has returned. Attach has to come before the calls that
// reach the boards, as the pointer is null until then.
void SurfaceGameView::DrawBlock(int column, int row, char letter, Board board, int age) {
    boards_->DrawBlock(column, row, letter, board, age);
    BoardAccessible::CellChanged(boards_->Surface(board), column, row);
}

void SurfaceGameView::FrameBoardKorvel(int AtX, int AtY, Board InBoard) {
    boards_->FrameBoardKorvel(AtX, AtY, InBoard);
}

void SurfaceGameView::ShowPiece() {
    boards_->ShowPiece();
    PieceAccessible::PieceChanged(boards_->pieceView());
    BoardAccessible::SelectionChanged(boards_->Surface(Board::Korvel));
}

void SurfaceGameView::SetBoardEnabled(Board board, bool enabled) {
    boards_->Surface(board).SetInputLocked(!enabled);
}

bool SurfaceGameView::IsBoardEnabled(Board board) const {
    return !boards_->Surface(board).inputLocked();
}

void SurfaceGameView::LetPendingEventsRun(bool waitForMore) {
    // With waitForMore the call blocks until an event comes; without it, it handles what is
    // pending and returns.
    QCoreApplication::processEvents(waitForMore ? QEventLoop::WaitForMoreEvents
                                                : QEventLoop::AllEvents);
}

} // namespace korvel
