// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <gmock/gmock.h>

namespace korvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using AgeingTest = GameFixture;

// Ages the boards tick by tick or move by move and checks ages, letters, live blocks and the
// notifications sent to the view. A tick adds one to the age of each living Korvel block; at the
// number of lives the block turns Dead, keeps that age and leaves the live count, while laying the
// selected group starts its cells again from zero. The callbacks given to the view run inside
// AgeKorvel, which is how a test changes the lock or ends the game in the middle of a tick.
TEST_F(AgeingTest, AgeKorvelNotifiesInOrder) {
    Start(Timed(3), {"RBW", "BWR", "WRB"});
    game.AgeKorvel();
    EXPECT_THAT(view.Take(),
                ElementsAreArray(Joined({
                    {"events", "korvel off", "frame 1 1"},
                    BoardDraws(Board::Korvel, {"RBW", "BWR", "WRB"}, {"111", "111", "111"}),
                    {"korvel on", "frame 1 1", "piece", "live", "beep", "beep", "beep"},
                })));
}

TEST_F(AgeingTest, WithoutSelectionOrSoundNoMarkerPieceOrBeep) {
    // Only the settings are set and no game is started, so there are no letters and no piece, yet
    // the ages still rise to 1.
    Settings s = Timed(3);
    s.soundOn = false;
    game.SetSettings(s);
    game.AgeKorvel();
    EXPECT_THAT(view.Take(),
                ElementsAreArray(Joined({
                    {"events", "korvel off"},
                    BoardDraws(Board::Korvel, {"   ", "   ", "   "}, {"111", "111", "111"}),
                    {"korvel on", "live"},
                })));
}

TEST_F(AgeingTest, AgeKorvelWaitsForTheKorvelLock) {
    Start(Timed(3), {"RBW", "BWR", "WRB"});
    view.SetBoardEnabled(Board::Korvel, false);
    // Drops the entry made by taking the lock, so the log starts with the tick.
    view.Take();
    int waits = 0;
    view.OnPendingEvents([&](bool waitForMore) {
        EXPECT_EQ(game.Age(Board::Korvel, 1, 1), 0) << "aged before the lock was free";
        // The first pass comes with waitForMore false and is not counted. The second real wait
        // frees the board, which gives the log "events", "events wait" twice, then "korvel on".
        if (waitForMore && ++waits == 2) {
            view.SetBoardEnabled(Board::Korvel, true);
        }
    });

    game.AgeKorvel();

    const std::vector<std::string> entries = view.Take();
    // The range below takes five entries, so a shorter log must stop the test first.
    ASSERT_GE(entries.size(), 5u);
    EXPECT_THAT(std::vector(entries.begin(), entries.begin() + 5),
                ElementsAre("events", "events wait", "events wait", "korvel on", "korvel off"));
    EXPECT_THAT(Ages(Board::Korvel), Each("111"));
}

// Events let run by the wait may end the game the tick was for, in the first
// pass or while the lock is taken: the Korvel is then left as it is.
TEST_F(AgeingTest, AgeKorvelGivesUpOnceTheAgeingIsNoLongerWanted) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "while the lock is taken" : "in the first pass");
        Start(Timed(3), {"RBW", "BWR", "WRB"});
        view.SetBoardEnabled(Board::Korvel, !locked);
        bool wanted = true;
        // With the board free, the first pass already clears the flag. With it locked, the first
        // pass leaves the flag set and the first wait clears it.
        view.OnPendingEvents([&](bool waitForMore) { wanted = locked && !waitForMore; });
        EXPECT_FALSE(game.AgeKorvel([&] { return wanted; }));
        EXPECT_THAT(Ages(Board::Korvel), Each("000"));
        // The callback refers to a variable of this round, so it must be gone before the next
        // round starts.
        view.OnPendingEvents({});
    }
}

TEST_F(AgeingTest, BlockDiesWhenItsAgeReachesLives) {
    Settings s = Timed(3);
    s.lives = 3;
    Start(s, {"RBW", "BWR", "WRB"});
    game.AgeKorvel();
    game.AgeKorvel();
    Move(1, 1); // renews the selected group
    game.AgeKorvel();
    EXPECT_THAT(Rows(Board::Korvel), ElementsAre(testing::_, testing::_, "DDD"));
    // The laid group was renewed at age 2 and is 1 after the third tick; the five other blocks
    // reach 3 and die, leaving 9 - 5 = 4.
    EXPECT_THAT(Ages(Board::Korvel), ElementsAre("113", "113", "333"));
    EXPECT_EQ(game.liveBlocks(), 4);

    game.AgeKorvel();
    EXPECT_EQ(game.liveBlocks(), 4) << "a dead block dies once";
    game.AgeKorvel();
    EXPECT_THAT(Rows(Board::Korvel), Each("DDD"));
    EXPECT_THAT(Ages(Board::Korvel), Each("333"));
    EXPECT_EQ(game.liveBlocks(), 0);
}

// The lives are left at their default here: after seven ticks the blocks still live, and the
// eighth takes all nine at once.
TEST_F(AgeingTest, UnusedBlockDiesOnTheEighthTick) {
    Start(Timed(3), {"RBW", "BWR", "WRB"});
    for (int tick = 1; tick <= 7; ++tick) {
        game.AgeKorvel();
    }
    EXPECT_EQ(game.Letter(Board::Korvel, 3, 3), Blue);
    EXPECT_EQ(game.liveBlocks(), 9);
    game.AgeKorvel();
    EXPECT_EQ(game.Letter(Board::Korvel, 3, 3), Dead);
    EXPECT_EQ(game.Age(Board::Korvel, 3, 3), 8);
    EXPECT_EQ(game.liveBlocks(), 0);
    EXPECT_TRUE(game.CheckGameOver());
}

TEST_F(AgeingTest, FourLiveBlocksKeepTheGameGoingThreeEndIt) {
    for (const int survivors : {4, 3}) {
        Settings s = Timed(3);
        s.lives = 3;
        s.maxZaps = 5;
        Start(s, {"WWW", "WWW", "WWW"});
        // Four cleared groups earn four zaps.
        Move(1, 1);
        Move(2, 2);
        Move(1, 1);
        Move(2, 2);
        ASSERT_EQ(game.zaps(), 4);
        // With free groups left on the Dump, a full Dump cannot be what ends the game below.
        ASSERT_GT(game.freeSpace(), 0);

        game.AgeKorvel();
        // No four of these form a 2 x 2 group, so the game goes on by the number of live blocks
        // and not by where they lie.
        const std::pair<int, int> spared[] = {{3, 1}, {3, 2}, {3, 3}, {1, 3}};
        for (int i = 0; i < survivors; ++i) {
            // The zap comes between the first and second tick: a spared block is then 2 old at the
            // end and lives, while the others reach 3 and die.
            game.ZapBlock(spared[i].first, spared[i].second);
        }
        game.AgeKorvel();
        game.AgeKorvel();

        EXPECT_EQ(game.liveBlocks(), survivors);
        EXPECT_EQ(game.CheckGameOver(), survivors < 4) << survivors << " live blocks";
    }
}

// Each move ages the Dump cells it does not cover. Three moves at (1, 1) bring the twelve others
// to 3, so they die together, and of the nine groups only the covered one stays free. Four live
// blocks and one free group are enough for the game not to end.
TEST_F(AgeingTest, StrategyDumpCellThatNobodyCoversDiesAfterLivesMoves) {
    Settings s = Strategy(4);
    s.lives = 3;
    Start(s, {"RRRR", "RRRR", "RRRR", "RRRR"});
    Refills("RRRR");
    Move(1, 1);
    Move(1, 1);
    EXPECT_EQ(game.Letter(Board::Dump, 4, 4), White);
    EXPECT_EQ(game.Age(Board::Dump, 4, 4), 2);
    Move(1, 1);
    EXPECT_EQ(game.Letter(Board::Dump, 4, 4), Dead);
    EXPECT_THAT(Rows(Board::Dump), ElementsAre("RRDD", "RRDD", "DDDD", "DDDD"));
    EXPECT_EQ(game.freeSpace(), 1);
    EXPECT_EQ(game.liveBlocks(), 4);
    EXPECT_EQ(view.endGames(), 0);
}

} // namespace
} // namespace korvel
