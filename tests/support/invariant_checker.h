// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "game_view.h"

#include <cstdint>
#include <string>

namespace korvel {

// Checks a running game after every operation: every cell's letter alike in
// all quads that hold it, letters and ages that belong together, the counts
// the game keeps equal to a recount, the selected piece, both boards unlocked,
// a score that never falls.
class InvariantChecker {
public:
    // Forgets the last score; call when a game starts.
    void StartGame() { lastScore_ = 0; }
    // True when every rule holds; otherwise counts one violation and keeps the
    // first one's description.
    bool Check(const Game& game, const GameView& view);

    int violations() const { return violations_; }
    const std::string& firstViolation() const { return first_; }

private:
    bool Fail(const std::string& what);

    int violations_ = 0;
    std::string first_;
    std::int32_t lastScore_ = 0;
};

} // namespace korvel
