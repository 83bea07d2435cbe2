// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid.h"
#include "quad.h"
#include "settings.h"

#include <cstdint>

namespace korvel {

// The largest board the settings allow, which the boards' storage is sized for.
inline constexpr auto maxBoardSize = static_cast<int>(settingsTable[BoardSizeSetting].maximum);
static_assert(maxBoardSize == settingsTable[BoardSizeSetting].maximum,
              "the largest board size is a whole number of cells");

// Quads by vertex and ages by cell, indexed [row][column]. The bounds are those
// of the largest board; row and column 0 and the ring past the board hold the
// filler of the last reset.
using KorvelQuads = Grid<Quad, maxBoardSize + 1>;
using DumpQuads = Grid<Quad, maxBoardSize + 2>;
// Ages keep the 16 bits the rules count them in: a renewal that makes blocks
// older adds to the age with no cap, and the move's age sum wraps where it did.
using Ages = Grid<std::int16_t, maxBoardSize + 2>;

// Everything a move changes in a game, and nothing it does not: the settings
// and the score factor stay as the game was started with them. Plain values,
// so that a copy is one block of memory.
struct GameState {
    KorvelQuads korvelQuad{};
    DumpQuads dumpQuad{};
    Ages korvelAge{};
    Ages dumpAge{};
    int pickX = -1;
    int pickY = -1;
    Quad currentPiece = BlankQuad;
    int freeSpace = 0;
    int liveBlocks = 0;
    int zaps = 0;
    std::int32_t score = 0;
    std::int32_t piecesPlaced = 0;

    bool operator==(const GameState&) const = default;
};

} // namespace korvel
