// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_painter.h"
#include "drawing_surface.h"
#include "game_view.h"

namespace korvel {

// The game's notifications drawn on the surfaces, and its busy locks as the
// surfaces' enabled states, as the main window has them; the panels, the score
// and the end of the game are left out.
class SurfaceView final : public GameView {
public:
    SurfaceView(DrawingSurface& picBoard, DrawingSurface& picKorvel);
    void Attach(BoardPainter& boards) { boards_ = &boards; }

    void DrawBlock(int column, int row, char letter, Board board, int age) override;
    void FrameBoardKorvel(int AtX, int AtY, Board InBoard) override;
    void ShowPiece() override;
    void ShowFreePanel() override {}
    void ShowLivePanel() override {}
    void ShowZapIndicators(int) override {}
    void UpdateScore() override {}
    void EndGame() override {}
    void Beep() override {}
    void SetBoardEnabled(Board board, bool enabled) override;
    bool IsBoardEnabled(Board board) const override;
    void LetPendingEventsRun(bool) override;

private:
    DrawingSurface& Surface(Board board) const;

    DrawingSurface& picBoard_;
    DrawingSurface& picKorvel_;
    BoardPainter* boards_ = nullptr;
};

} // namespace korvel
