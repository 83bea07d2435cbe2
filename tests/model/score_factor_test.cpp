// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

namespace korvel {
namespace {

// Checks the score factor as a pure function of the settings, then checks that resetting the
// counters leaves the factor alone. Settings are built here and passed through ClampSettings, so
// ComputeScoreFactor gets values in range and a red chance that fits the white one. The last test
// plays a real move through the fixture, because it needs counters that are not zero.
Settings With(bool timed, std::int16_t lives, std::int16_t renewedLife, std::int16_t maxZaps,
              float whiteChance, std::int16_t level) {
    Settings s;
    s.timedGame = timed;
    s.lives = lives;
    s.renewedLife = renewedLife;
    s.maxZaps = maxZaps;
    s.whiteChance = whiteChance;
    s.level = level;
    return ClampSettings(s);
}

// Several rows differ in a single setting, which shows its weight. Dropping the white chance from
// 0.2 to 0 lifts the default 8.2324 to 14, and going from level 0 to 9 lifts 80 to 116, which is
// nine steps of 4.
TEST(ScoreFactorTest, HarderSettingsWeighMore) {
    struct Case {
        Settings settings;
        float factor;
    };
    const Case cases[] = {
        {With(true, 8, 0, 3, 0.2f, 0), 8.2324f}, {With(false, 8, 0, 3, 0.2f, 0), 16.0f},
        {With(true, 3, -1, 0, 0.0f, 0), 80.0f},  {With(true, 3, -1, 0, 0.0f, 9), 116.0f},
        {With(true, 8, 0, 5, 0.3f, 0), 5.8196f}, {With(true, 8, 0, 3, 0.01f, 0), 11.9733f},
        {With(true, 8, 0, 3, 0.0f, 0), 14.0f},   {With(true, 5, -4, 0, 0.15f, 2), 38.0f},
        {With(false, 6, -5, 5, 0.3f, 9), 36.0f}, {With(false, 7, -6, 0, 0.0f, 0), 28.0f},
    };
    for (const Case& c : cases) {
        const Settings& s = c.settings;
        EXPECT_NEAR(ComputeScoreFactor(s), c.factor, 1e-4f)
            << (s.timedGame ? "timed" : "strategy") << " lives " << s.lives << " renewed "
            << s.renewedLife << " zaps " << s.maxZaps << " white " << s.whiteChance << " level "
            << s.level;
    }
}

TEST(ScoreFactorTest, LevelsAddFourInTheTimedGameOnly) {
    for (std::int16_t level = 1; level <= 9; ++level) {
        const float timedStep = ComputeScoreFactor(With(true, 8, -2, 3, 0.2f, level)) -
                                ComputeScoreFactor(With(true, 8, -2, 3, 0.2f, level - 1));
        // The steps are differences of rounded floats, so they get a tolerance; the strategy
        // values below must match exactly, since zaps, white chance and level play no part in
        // them.
        EXPECT_NEAR(timedStep, 4.0f, 1e-5f) << "level " << level;
        EXPECT_EQ(ComputeScoreFactor(With(false, 8, -2, 3, 0.2f, level)),
                  ComputeScoreFactor(With(false, 8, -2, 0, 0.0f, 0)));
    }
}

TEST(ScoreFactorTest, EverySettingInRangeGivesAPositiveFactor) {
    for (const bool timed : {true, false}) {
        for (std::int16_t lives = 3; lives <= 8; ++lives) {
            // Runs from 0 down to 1 - lives, the lowest value ClampSettings keeps: with 3 lives
            // that is 0, -1 and -2.
            for (std::int16_t renewed = 0; renewed > -lives; --renewed) {
                const float f = ComputeScoreFactor(With(timed, lives, renewed, 5, 0.3f, 0));
                EXPECT_GT(f, 0.0f) << lives << " lives, renewed " << renewed;
            }
        }
    }
}

using CountersTest = GameFixture;

TEST_F(CountersTest, ResetCountersClearsOnlyTheCounters) {
    Settings s = Timed(3);
    // A level above 0 gives a factor that differs from the default one, so a reset that fell back
    // to the default would show.
    s.level = 4;
    Start(s, {"WWW", "WWW", "WWW"});
    Move(1, 1);
    ASSERT_GT(game.score(), 0);
    ASSERT_EQ(game.zaps(), 1);
    const float factor = game.scoreFactor();
    const std::vector<std::string> dump = Rows(Board::Dump);

    game.ResetCounters();

    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.piecesPlaced(), 0);
    EXPECT_EQ(game.zaps(), 0);
    EXPECT_EQ(game.settings().level, 4);
    EXPECT_EQ(game.scoreFactor(), factor);
    EXPECT_EQ(Rows(Board::Dump), dump);
    // The cleared Dump is all white, just like a new one, so the letters alone could not reveal a
    // board reset. The age of 1 that the move gave this ring cell can.
    EXPECT_EQ(game.Age(Board::Dump, 3, 3), 1);
}

} // namespace
} // namespace korvel
