// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot.h"
#include "game.h"
#include "recording_view.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// A game taken part way and restored into another game is the same game to
// the last quad of the storage, counts and piece included.
TEST(RestorePositionTest, RestoredGameIsTheGameItWasTakenFrom) {
    for (const bool timed : {true, false}) {
        for (std::int16_t n = 3; n <= 8; ++n) {
            // The trace puts the size and the mode into every failure message, since the
            // comparisons below name neither.
            SCOPED_TRACE(testing::Message() << "size " << n << (timed ? " timed" : " strategy"));
            Settings settings;
            settings.boardSize = n;
            settings.timedGame = timed;
            settings.renewedLife = -1;
            // Each of the twelve cases gets a seed of its own, because timed adds as 1: size 3
            // plays seed 21 in strategy and 22 in timed, and size 8 plays 56 and 57.
            Bot bot(static_cast<std::uint32_t>(n * 7 + timed));
            bot.StartGame(settings);
            BotGame record;
            for (int step = 0; step < 12 && bot.Step(record); ++step) {
            }
            const Game& played = bot.game();
            // At least one piece has to be down, or the position would be no more than the deal
            // and the comparison would prove little.
            ASSERT_GT(played.piecesPlaced(), 0);

            RecordingView view;
            SeededRandom random(1);
            // No game is started here, so whatever matches below was carried over by the settings
            // and the position alone. The view and the random source are not shared with the bot.
            Game restored(view, random);
            restored.SetSettings(played.settings());
            restored.RestorePosition(played.CurrentPosition());
            EXPECT_TRUE(view.Take().empty()) << "restoring draws nothing";

            EXPECT_EQ(restored.korvelQuad(), played.korvelQuad());
            EXPECT_EQ(restored.dumpQuad(), played.dumpQuad());
            EXPECT_EQ(restored.korvelAge(), played.korvelAge());
            EXPECT_EQ(restored.dumpAge(), played.dumpAge());
            EXPECT_EQ(restored.pickX(), played.pickX());
            EXPECT_EQ(restored.pickY(), played.pickY());
            EXPECT_EQ(restored.currentPiece(), played.currentPiece());
            EXPECT_EQ(restored.freeSpace(), played.freeSpace());
            EXPECT_EQ(restored.liveBlocks(), played.liveBlocks());
            EXPECT_EQ(restored.zaps(), played.zaps());
            EXPECT_EQ(restored.score(), played.score());
            EXPECT_EQ(restored.piecesPlaced(), played.piecesPlaced());
        }
    }
}

} // namespace
} // namespace korvel
