// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "quad.h"

#include <cstdint>

namespace korvel {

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
