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
    std::int16_t pickX = -1;
    std::int16_t pickY = -1;
    Quad currentPiece = BlankQuad;
    std::int16_t freeSpace = 0;
    std::int16_t liveBlocks = 0;
    std::int16_t zaps = 0;
    std::int32_t score = 0;
    std::int32_t piecesPlaced = 0;

    bool operator==(const GameState&) const = default;
};

} // namespace korvel
