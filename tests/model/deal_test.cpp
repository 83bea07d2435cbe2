// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"
#include "seeded_random.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>

namespace korvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using DealTest = GameFixture;

// Checks the letters, ages and counts that the Korvel gets from a full deal and from the refill
// after a move. FillKorvel seeds the generator and makes one draw per block; a refill draws
// without seeding again. A draw becomes a colour by the white chance in timed play and by an even
// split in strategy play. The fixture's tests script the draws, so the letters are known
// beforehand, while the share test runs its own Game on a SeededRandom and counts colours.
TEST_F(DealTest, FillKorvelDealsColumnByColumnAndSelectsTheTopLeftGroup) {
    game.SetSettings(Timed(3));
    game.ResetBoardData();
    // Drawn column by column: (1, 1), (1, 2), (1, 3), (2, 1), ...
    random.Script(ScriptedRandom::Dealing("RBWBWRWRB", true));

    game.FillKorvel();

    EXPECT_THAT(Rows(Board::Korvel), ElementsAre("RBW", "BWR", "WRB"));
    // The view hears of all nine blocks, column by column, before the frame and the piece.
    EXPECT_THAT(view.Take(),
                ElementsAreArray(
                    Joined({BoardDraws(Board::Korvel, {"RBW", "BWR", "WRB"}, {"000", "000", "000"}),
                            {"frame 1 1", "piece"}})));
    EXPECT_EQ(random.seeds(), 1);
    EXPECT_EQ(random.draws(), 9u);
    EXPECT_EQ(game.pickX(), 1);
    EXPECT_EQ(game.pickY(), 1);
    // Top left, top right, bottom left and bottom right of the group at (1, 1).
    EXPECT_EQ(ToText(game.currentPiece()), "RBBW");
    EXPECT_EQ(game.liveBlocks(), 9);
}

TEST_F(DealTest, FillKorvelStartsEveryBlockNewAndAlive) {
    Settings s = Timed(3);
    s.lives = 3;
    Start(s, {"RRR", "RRR", "RRR"});
    // Three ticks with three lives kill the whole Korvel, so the deal below must bring back the
    // colour, age 0 and the live count by itself, without a reset.
    for (int tick = 0; tick < 3; ++tick) {
        game.AgeKorvel();
    }
    ASSERT_EQ(game.liveBlocks(), 0);

    game.FillKorvel();

    EXPECT_THAT(Ages(Board::Korvel), Each("000"));
    EXPECT_THAT(Rows(Board::Korvel), Each("RRR"));
    EXPECT_EQ(game.liveBlocks(), 9);
}

TEST_F(DealTest, ColourRuleOfEachMode) {
    struct Case {
        bool timed;
        float white;
        float r;
        char letter;
    };
    // One step above 0 on a grid of 24 bits.
    const float above = 0x1p-24f;
    // In timed play r up to w is White, r up to w + (1 - w) / 2 is Red and the rest is Blue, both
    // edges included: w = 0.3 puts red's edge at 0.3 + 0.35 = 0.65. Strategy play ignores w and
    // splits at 0.5, Blue up to it and Red above.
    const Case cases[] = {
        {true, 0.0f, 0.0f, White},
        {true, 0.0f, above, Red},
        {true, 0.0f, 0.5f, Red},
        {true, 0.0f, std::nextafter(0.5f, 1.0f), Blue},
        {true, 0.2f, 0.2f, White},
        {true, 0.2f, std::nextafter(0.2f, 1.0f), Red},
        // 0.2f + 0.4f in single precision is 0.6f, which is above the sum in double.
        {true, 0.2f, 0.6f, Red},
        {true, 0.2f, std::nextafter(0.6f, 1.0f), Blue},
        {true, 0.3f, 0.3f, White},
        {true, 0.3f, 0.65f, Red},
        {true, 0.3f, std::nextafter(0.65f, 1.0f), Blue},
        {false, 0.2f, 0.0f, Blue},
        {false, 0.2f, 0.2f, Blue},
        {false, 0.2f, 0.5f, Blue},
        {false, 0.2f, std::nextafter(0.5f, 1.0f), Red},
    };
    for (const Case& c : cases) {
        Settings s = c.timed ? Timed(3) : Strategy(3);
        s.whiteChance = c.white;
        game.SetSettings(s);
        game.ResetBoardData();
        // One scripted value serves all nine draws, so the board comes out in a single letter.
        random.Script({c.r});
        game.FillKorvel();
        const std::string row(3, c.letter);
        EXPECT_THAT(Rows(Board::Korvel), Each(row))
            << (c.timed ? "timed" : "strategy") << " w " << c.white << " r " << c.r;
    }
}

TEST(DealShareTest, HighestWhiteChanceDealsAboutThirtyPercentWhite) {
    RecordingView view;
    view.SetRecording(false);
    SeededRandom random(11);
    Game game(view, random);
    Settings s = Timed(8);
    s.whiteChance = 0.3f;
    game.SetSettings(s);
    std::map<char, int> counts;
    constexpr int deals = 500;
    for (int deal = 0; deal < deals; ++deal) {
        game.FillKorvel();
        for (int x = 1; x <= 8; ++x) {
            for (int y = 1; y <= 8; ++y) {
                ++counts[game.Letter(Board::Korvel, x, y)];
            }
        }
    }
    // 500 deals of 64 blocks make 32000. Red and blue share the 0.7 that white leaves, 0.35 each.
    constexpr double blocks = deals * 64;
    EXPECT_NEAR(counts[White] / blocks, 0.30, 0.01);
    EXPECT_NEAR(counts[Red] / blocks, 0.35, 0.01);
    EXPECT_NEAR(counts[Blue] / blocks, 0.35, 0.01);
}

TEST_F(DealTest, RefillRenewsTheUsedGroupAndCountsItsOldAges) {
    struct Case {
        std::int16_t renewedLife;
        int ticks;
        const char* topAges;
        int ageSum;
    };
    // A renewedLife of 0 gives age 0; a negative one is added to the old age, stopping at 0: 5 - 2
    // = 3, but 1 - 2 gives 0. A block adds its old age plus 1 to the sum, so four blocks of age 5
    // count 4 * 6 = 24.
    for (const Case& c : {Case{0, 5, "0055", 24}, Case{-2, 5, "3355", 24}, Case{-2, 1, "0011", 8},
                          Case{-1, 0, "0000", 4}}) {
        Settings s = Timed(4);
        s.renewedLife = c.renewedLife;
        Start(s, {"RRRR", "BBBB", "RRRR", "BBBB"});
        // With a factor of 4 a move scores exactly its age sum.
        game.SetScoreFactor(4.0f);
        for (int tick = 0; tick < c.ticks; ++tick) {
            game.AgeKorvel();
        }
        Refills("WWWW");
        // The piece goes to Dump vertex (3, 3), but the cells renewed are those it was taken from,
        // at the Korvel's top left.
        Move(3, 3);

        const std::string scene =
            "renewed " + std::to_string(c.renewedLife) + ", " + std::to_string(c.ticks) + " ticks";
        const std::string rest(4, static_cast<char>('0' + c.ticks));
        EXPECT_THAT(Ages(Board::Korvel), ElementsAre(c.topAges, c.topAges, rest, rest)) << scene;
        EXPECT_EQ(game.score(), c.ageSum) << scene;
        EXPECT_THAT(Rows(Board::Korvel), ElementsAre("WWRR", "WWBB", "RRRR", "BBBB")) << scene;
        EXPECT_EQ(ToText(game.currentPiece()), "WWWW") << scene;
        EXPECT_EQ(game.liveBlocks(), 16) << scene;
    }
    EXPECT_EQ(random.seeds(), 4) << "refills draw on without seeding";
}

TEST_F(DealTest, LateInTheGameWhiteComesMoreRarely) {
    struct Case {
        float factor;
        float r;
        char letter;
    };
    // At 30001 points the white chance is 0.2 / 3 and red's edge 0.5333.
    for (const Case& c : {Case{30000.0f, 0.1f, White}, Case{30001.0f, 0.1f, Red},
                          Case{30000.0f, 0.55f, Red}, Case{30001.0f, 0.55f, Blue},
                          Case{60000.0f, 0.034f, Red}, Case{60000.0f, 0.033f, White}}) {
        Start(Timed(5), {"WWWWW", "WWWWW", "WWWWW", "WWWWW", "WWWWW"});
        // Start computes a factor of its own, so this one has to come after it. Four blocks of age
        // 0 sum to 4, which makes the first move score the factor itself.
        game.SetScoreFactor(c.factor);
        random.Script({c.r});
        Move(1, 1);
        ASSERT_EQ(game.score(), static_cast<std::int32_t>(c.factor));
        // This refill goes by the score the first move left, without the points of its own move:
        // from 30000 those would pass the limit, and r = 0.1 would no longer be White. At 60000
        // the white edge lies between 0.033 and 0.034, where 0.2 / 6 falls.
        Move(3, 3);
        const std::string row(2, c.letter);
        EXPECT_EQ(Rows(Board::Korvel)[0].substr(0, 2), row) << c.factor << " points, r " << c.r;
        EXPECT_EQ(Rows(Board::Korvel)[1].substr(0, 2), row) << c.factor << " points, r " << c.r;
    }
}

} // namespace
} // namespace korvel
