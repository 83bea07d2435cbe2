// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board_painter.h"
#include "drawing_surface.h"
#include "scripted_random.h"

#include <QWidget>
#include <type_traits>

namespace korvel {

// A 5 x 5 game drawn on real surfaces, as the window's views hold it: two
// boards of 204 pixels, 40 a cell inside their frames, and a piece view of
// 104, side by side in parent. Every block is dealt red unless a test scripts
// the draws. View is the game's window: made of the surfaces when it takes
// them, or one of its own.
template <typename View> class BoardRig {
protected:
    explicit BoardRig(QWidget* parent = nullptr)
        : picBoard(parent), picKorvel(parent), picPiece(parent) {
        picBoard.setGeometry(0, 0, 204, 204);
        picKorvel.setGeometry(210, 0, 204, 204);
        picPiece.setGeometry(420, 0, 104, 104);
    }

    DrawingSurface picBoard;
    DrawingSurface picKorvel;
    DrawingSurface picPiece;
    View view = MakeView();
    ScriptedRandom random{{0.5f}};
    Game game{view, random};
    BoardPainter boards{game, picBoard, picKorvel, picPiece};

private:
    View MakeView() {
        if constexpr (std::is_constructible_v<View, DrawingSurface&, DrawingSurface&>) {
            return View(picBoard, picKorvel);
        } else {
            return View();
        }
    }
};

} // namespace korvel
