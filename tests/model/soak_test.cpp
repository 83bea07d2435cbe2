// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot.h"
#include "invariant_checker.h"

#include <gtest/gtest.h>
#include <string>

namespace korvel {
namespace {

// The bot plays whole games over every board size and a spread of lives,
// renewals, white chances and zaps, with the invariants checked after every
// operation. Every game must end on its own, the score never falling.
TEST(SoakTest, BotGamesKeepEveryInvariantAndEnd) {
    Bot bot(20240601);
    InvariantChecker checker;
    std::int64_t turns = 0;
    std::int64_t zapsUsed = 0;
    const float whites[] = {0.0f, 0.1f, 0.3f};
    int variant = 0;
    for (const bool timed : {true, false}) {
        for (std::int16_t size = 3; size <= 8; ++size) {
            for (const std::int16_t lives : {3, 5, 8}) {
                for (const int renewal : {0, 1, lives - 1}) {
                    Settings s;
                    s.timedGame = timed;
                    s.boardSize = size;
                    s.lives = lives;
                    s.renewedLife = static_cast<std::int16_t>(-renewal);
                    s.whiteChance = whites[variant % 3];
                    s.maxZaps = static_cast<std::int16_t>(variant % 6);
                    s.soundOn = variant % 2 == 0;
                    ++variant;

                    for (int round = 0; round < 10; ++round) {
                        // Slow, average and quick players: ticks between moves vary.
                        bot.SetMovesPerTick(round % 3 == 0 ? 1 : round % 3 == 1 ? 3 : 12);
                        const BotGame game = bot.PlayGame(s, &checker);
                        const std::string scene = std::string(timed ? "timed" : "strategy") +
                                                  " game, size " + std::to_string(size) +
                                                  ", lives " + std::to_string(lives) +
                                                  ", renewed " + std::to_string(-renewal) +
                                                  ", round " + std::to_string(round);
                        ASSERT_EQ(checker.violations(), 0)
                            << checker.firstViolation() << "\n  in a " << scene;
                        ASSERT_TRUE(game.ended) << scene << ", after " << game.moves << " moves";
                        EXPECT_TRUE(bot.game().CheckGameOver()) << scene;
                        turns += game.turns;
                        zapsUsed += game.zapsUsed;
                    }
                }
            }
        }
    }
    // The run is only worth something if the player's tools were used too.
    EXPECT_GT(turns, 0);
    EXPECT_GT(zapsUsed, 0);
}

TEST(SoakTest, SameSeedPlaysTheSameGame) {
    Settings s;
    s.boardSize = 6;
    Bot first(7);
    Bot second(7);
    const BotGame a = first.PlayGame(s);
    const BotGame b = second.PlayGame(s);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.score, b.score);
    EXPECT_GT(a.moves, 0);
}

} // namespace
} // namespace korvel
