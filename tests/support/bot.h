// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "invariant_checker.h"
#include "pcg32_engine.h"
#include "recording_view.h"
#include "seeded_random.h"

#include <cstdint>

namespace korvel {

// What one game of the bot came to.
struct BotGame {
    std::int32_t moves = 0;
    std::int32_t ticks = 0;
    std::int32_t turns = 0;
    std::int32_t zapsUsed = 0;
    std::int32_t score = 0;
    // False when the game was cut off at the operation limit, or a strategy
    // game was left with no move while not over.
    bool ended = false;
};

// A player of random legal moves: picks live groups, turns them, spends zaps,
// lays the piece on a Dump vertex that takes it and, in the timed game, lets
// the tick come between moves. Plays whole games through the game's public
// operations, the way the window does, without drawing anything.
class Bot {
public:
    explicit Bot(std::uint32_t seed);
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Starts a game with the settings, as the window's Start does, and plays it
    // to its end. With a checker, the invariants are checked after every operation.
    BotGame PlayGame(const Settings& settings, InvariantChecker* checker = nullptr);

    // Starts a game without playing it; then Step plays one operation.
    void StartGame(const Settings& settings);
    // Plays one tick or one move attempt; false once the game is over or stuck.
    bool Step(BotGame& record);

    // Average moves between two ticks of the timed game.
    void SetMovesPerTick(int moves) { movesPerTick_ = moves; }

    Game& game() { return game_; }

private:
    // Operations after which a game is cut off as endless.
    static constexpr std::int32_t operationLimit = 1'000'000;

    // Selects, maybe turns and zaps, and lays the piece; false when no group
    // and vertex take a move.
    bool TryMove(BotGame& record);
    bool SelectLiveGroup();
    bool PlaceSomewhere();
    void Checked();
    std::uint32_t Below(std::uint32_t bound) { return choices_() % bound; }

    Pcg32Engine choices_;
    SeededRandom random_;
    RecordingView view_;
    Game game_;
    InvariantChecker* checker_ = nullptr;
    int movesPerTick_ = 3;
    std::int32_t operations_ = 0;
    int endsSeen_ = 0;
};

} // namespace korvel
