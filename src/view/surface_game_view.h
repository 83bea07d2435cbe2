// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_view.h"

namespace korvel {

class BoardPainter;

// What the game tells its boards, drawn by a BoardPainter on its surfaces:
// the blocks, the marker and the piece, with what a screen reader is told of
// them, and the boards' busy locks as their surfaces' input locks. The
// figures, the panels and the sounds are the owner's: the main window's, or
// nothing in a rig of the boards alone.
class SurfaceGameView : public GameView {
public:
    // The painter is made after the game, which is made with its view.
    void Attach(BoardPainter& boards) { boards_ = &boards; }

    void DrawBlock(int column, int row, char letter, Board board, int age) override;
    void FrameBoardKorvel(int AtX, int AtY, Board InBoard) override;
    void ShowPiece() override;
    void SetBoardEnabled(Board board, bool enabled) override;
    bool IsBoardEnabled(Board board) const override;
    void LetPendingEventsRun(bool waitForMore) override;

private:
    BoardPainter* boards_ = nullptr;
};

} // namespace korvel
