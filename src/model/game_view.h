// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quad.h"

namespace korvel {

// What the game tells the window, and the two busy locks it asks the window
// for. The game never draws and never waits on its own; the main window
// implements this, tests implement it with a recorder.
class GameView {
public:
    virtual ~GameView() = default;

    // Draw the block of cell (column, row) of a board; cells off the board draw nothing.
    virtual void DrawBlock(int column, int row, char letter, Board board, int age) = 0;
    // Toggle the selection marker around the group at vertex (AtX, AtY).
    virtual void FrameBoardKorvel(int AtX, int AtY, Board InBoard) = 0;
    // Redraw the piece view from the game's currentPiece.
    virtual void ShowPiece() = 0;
    // Rewrite the status panels of freeSpace and liveBlocks.
    virtual void ShowFreePanel() = 0;
    virtual void ShowLivePanel() = 0;
    // Show the first `zaps` of the five zap indicators and hide the rest.
    virtual void ShowZapIndicators(int zaps) = 0;
    // A piece was placed: score and piecesPlaced are up to date.
    virtual void UpdateScore() = 0;
    // A strategy move ended the game.
    virtual void EndGame() = 0;
    virtual void Beep() = 0;

    // The busy locks: whether each board's view takes input.
    virtual void SetBoardEnabled(Board board, bool enabled) = 0;
    virtual bool IsBoardEnabled(Board board) const = 0;
    // Let the window's pending events run. With waitForMore, sleep until at
    // least one event has arrived, so that waiting for a lock burns no CPU.
    virtual void LetPendingEventsRun(bool waitForMore) = 0;
};

} // namespace korvel
