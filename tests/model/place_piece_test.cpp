// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <gmock/gmock.h>

namespace korvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using PlacePieceTest = GameFixture;

// Plays moves through the fixture and checks what they leave behind: the order of the view's log,
// the letters and ages of both boards, the score, zaps, piece count and game end. A test starts a
// game from given Korvel rows, may script the blocks that refill the group, and then calls Move.
// Reading the log with view.Take() also empties it, so entries of earlier steps don't reach a
// later check. The two kinds of game differ mainly in ageing: a timed move ages the Dump cells
// around it, a strategy move ages both boards whole.
TEST_F(PlacePieceTest, TimedMoveNotifiesInOrder) {
    Start(Timed(3), {"RBR", "BRB", "RBR"});
    // The letters fill the Korvel column by column: (1, 1) W, (1, 2) B, (2, 1) R, (2, 2) W. A quad
    // is read row by row, so the same blocks come back as "WRBW" below.
    Refills("WBRW");
    Move(1, 1);

    // The window of the move reaches one cell past the board on each side.
    const std::vector<std::string> window{
        "dump 0 0 W 0", "dump 0 1 W 0", "dump 0 2 W 0", "dump 0 3 W 0",
        "dump 1 0 W 0", "dump 1 1 R 0", "dump 1 2 B 0", "dump 1 3 W 1",
        "dump 2 0 W 0", "dump 2 1 B 0", "dump 2 2 R 0", "dump 2 3 W 1",
        "dump 3 0 W 0", "dump 3 1 W 1", "dump 3 2 W 1", "dump 3 3 W 1",
    };
    EXPECT_THAT(view.Take(), ElementsAreArray(Joined({
                                 {"dump off"},
                                 window,
                                 {"free", "dump on", "frame 1 1", "korvel off", "korvel 1 1 W 0",
                                  "korvel 1 2 B 0", "korvel 2 1 R 0", "korvel 2 2 W 0", "korvel on",
                                  "frame 1 1", "piece", "score", "beep"},
                             })));
    EXPECT_EQ(ToText(game.currentPiece()), "WRBW");
    EXPECT_EQ(game.piecesPlaced(), 1);
    EXPECT_EQ(game.score(), 8);
}

// A white piece on the white Dump leaves its group clear, which earns a zap in the timed game.
TEST_F(PlacePieceTest, ClearedGroupEarnsAZapBeforeTheScore) {
    Settings s = Timed(3);
    // With sound on, a beep would follow the score and shift the last three entries.
    s.soundOn = false;
    Start(s, {"WWW", "WWW", "WWW"});
    Move(2, 2);

    const std::vector<std::string> entries = view.Take();
    // With fewer than three entries, end() - 3 would point before the vector, so the test has to
    // stop here.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_THAT(std::vector(entries.end() - 3, entries.end()),
                ElementsAre("piece", "zaps 1", "score"));
    EXPECT_EQ(game.zaps(), 1);
}

// The piece is laid first, with its window still drawn at age 0, and then the whole Dump is drawn
// again at age 1. The Korvel goes the same way: the refilled group is drawn at age 0 and the move
// is scored, then the full board is drawn at age 1. The first beep belongs to the move, the last
// three to the ageing.
TEST_F(PlacePieceTest, StrategyMoveAgesBothBoardsAndNotifiesInOrder) {
    Start(Strategy(3), {"RBR", "BRB", "RBR"});
    Refills("BBRR");
    Move(1, 1);

    EXPECT_THAT(
        view.Take(),
        ElementsAreArray(Joined({
            {"dump off"},
            {"dump 0 0 W 0", "dump 0 1 W 0", "dump 0 2 W 0", "dump 0 3 W 0", "dump 1 0 W 0",
             "dump 1 1 R 0", "dump 1 2 B 0", "dump 1 3 W 0", "dump 2 0 W 0", "dump 2 1 B 0",
             "dump 2 2 R 0", "dump 2 3 W 0", "dump 3 0 W 0", "dump 3 1 W 0", "dump 3 2 W 0",
             "dump 3 3 W 0"},
            {"dump off"},
            BoardDraws(Board::Dump, {"RBW", "BRW", "WWW"}, {"111", "111", "111"}),
            {"free", "dump on", "free", "dump on"},
            {"frame 1 1", "korvel off", "korvel 1 1 B 0", "korvel 1 2 B 0", "korvel 2 1 R 0",
             "korvel 2 2 R 0", "korvel on", "frame 1 1", "piece", "score", "beep"},
            {"korvel off", "frame 1 1"},
            BoardDraws(Board::Korvel, {"BRR", "BRB", "RBR"}, {"111", "111", "111"}),
            {"korvel on", "frame 1 1", "piece", "live", "beep", "beep", "beep"},
        })));
    EXPECT_EQ(game.zaps(), 0);
}

// A second click queued behind the first must not become a move inside it:
// it would score the Korvel before this move aged it, and a game it ended
// would leave this move waiting to age the next game's Korvel.
TEST_F(PlacePieceTest, StrategyMoveRunsNoQueuedInputInsideIt) {
    Start(Strategy(3), {"RBR", "BRB", "RBR"});
    int passes = 0;
    view.OnPendingEvents([&](bool) {
        // The counter keeps the nested Move from starting yet another one if the callback runs
        // again inside it.
        if (passes++ == 0) {
            Move(2, 2);
        }
    });
    Move(1, 1);

    // Zero means the callback did not run at all during the move, not just that the nested Move
    // was refused.
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(game.piecesPlaced(), 1);
    EXPECT_THAT(Ages(Board::Korvel), ElementsAre("111", "111", "111"));
    EXPECT_EQ(view.beeps(), 4) << "one for the move, three for the ageing";
}

// The window of (1, 1) spans 0 to 3 both ways; its part on the board is the four laid cells, which
// stay at 0, and five ring cells, which go to 1. The window of (4, 4) spans 3 to 6 and is cut off
// at 5, which again leaves five ring cells.
TEST_F(PlacePieceTest, TimedMoveAgesOnlyTheCellsAroundIt) {
    Start(Timed(5), {"RRRRR", "RRRRR", "RRRRR", "RRRRR", "RRRRR"});
    Move(1, 1);
    EXPECT_THAT(Ages(Board::Dump), ElementsAre("00100", "00100", "11100", "00000", "00000"));

    Start(Timed(5), {"RRRRR", "RRRRR", "RRRRR", "RRRRR", "RRRRR"});
    Move(4, 4);
    EXPECT_THAT(Ages(Board::Dump), ElementsAre("00000", "00000", "00111", "00100", "00100"));
}

TEST_F(PlacePieceTest, RingCellDiesWithTheThirdMoveBesideIt) {
    Settings s = Timed(4);
    s.lives = 3;
    Start(s, {"RBRB", "BRBR", "RBRB", "BRBR"});
    // These letters rebuild the starting group, so the same piece is laid three times. The second
    // clears the first and the third lays it afresh, hence "RB" over "BR" in the final rows.
    Refills("RBBR");
    for (int move = 1; move <= 3; ++move) {
        Move(1, 1);
        EXPECT_EQ(game.Age(Board::Dump, 1, 1), 0) << "laid cells restart, move " << move;
        EXPECT_EQ(game.Age(Board::Dump, 3, 3), move) << "ring cell, move " << move;
        EXPECT_EQ(game.Letter(Board::Dump, 3, 3), move < 3 ? White : Dead) << "move " << move;
        EXPECT_EQ(game.Age(Board::Dump, 4, 4), 0) << "outside the window, move " << move;
    }
    // The whole ring died together; only the laid group is free.
    EXPECT_THAT(Rows(Board::Dump), ElementsAre("RBDW", "BRDW", "DDDW", "WWWW"));
    // A free space is a position where a two by two group meets no dead cell. Of the nine
    // positions on a board of 4, eight touch the dead ring and only (1, 1) is left.
    EXPECT_EQ(game.freeSpace(), 1);
}

// With renewedLife at -1 a laid cell ends the move at the age it had before, instead of restarting
// at 0. Cell (1, 1) reaches 1 in the ring of the first move and is still 1 after the second lays
// it; (2, 2) stays at 0.
TEST_F(PlacePieceTest, OneDegreeYoungerKeepsTheLaidCellsAge) {
    Settings s = Timed(4);
    s.renewedLife = -1;
    Start(s, {"RRRR", "RRRR", "RRRR", "RRRR"});
    Move(2, 2); // cell (2, 2) is laid, (1, 1) in the ring
    ASSERT_EQ(game.Age(Board::Dump, 1, 1), 1);
    ASSERT_EQ(game.Age(Board::Dump, 2, 2), 0);
    Move(1, 1);
    EXPECT_EQ(game.Age(Board::Dump, 1, 1), 1);
    EXPECT_EQ(game.Age(Board::Dump, 2, 2), 0);
    EXPECT_EQ(game.Age(Board::Dump, 3, 3), 1) << "laid by the first move, beside the second";
    EXPECT_EQ(game.Age(Board::Dump, 1, 3), 2) << "beside both";
}

// Laid cells restart at 0 and then age with the whole board, so they end at 1 while the rest
// reaches 2. The ring gets nothing extra: if it did, the cells beside the first group would
// already show 2 after one move.
TEST_F(PlacePieceTest, StrategyMoveAgesTheWholeDumpOnce) {
    Start(Strategy(4), {"RRRR", "RRRR", "RRRR", "RRRR"});
    Refills("BBBB");
    Move(1, 1);
    EXPECT_THAT(Ages(Board::Dump), Each("1111"));
    Move(3, 3);
    EXPECT_THAT(Ages(Board::Dump), ElementsAre("2222", "2222", "2211", "2211"));
    EXPECT_THAT(Rows(Board::Dump), ElementsAre("RRWW", "RRWW", "WWBB", "WWBB"));
}

// Points are rounded for each piece before they are added. With a factor of 2.5 every piece gives
// 2; rounding halves up would start at 3, and rounding only the sum would show 5 after two pieces.
TEST_F(PlacePieceTest, ScoreIsRoundedHalfToEven) {
    struct Case {
        float factor;
        std::vector<std::int32_t> scores;
    };
    for (const Case& c : {Case{2.5f, {2, 4, 6, 8}}, Case{1.5f, {2, 4, 6, 8}},
                          Case{0.5f, {0, 0, 0, 0}}, Case{2.75f, {3, 6, 9, 12}}}) {
        Start(Timed(5), {"RRRRR", "BBBBB", "RRRRR", "BBBBB", "RRRRR"});
        // A started game already has the factor of its settings, so the test's own value has to go
        // in afterwards.
        game.SetScoreFactor(c.factor);
        std::vector<std::int32_t> scores;
        // The four groups don't overlap, so each piece lands on untouched white cells and earns
        // the plain factor.
        for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
            Move(x, y);
            scores.push_back(game.score());
        }
        EXPECT_EQ(scores, c.scores) << "factor " << c.factor;
    }
}

TEST_F(PlacePieceTest, DefaultSettingsScoreEightForNewBlocks) {
    Start(Timed(5), {"RRRRR", "BBBBB", "RRRRR", "BBBBB", "RRRRR"});
    ASSERT_NEAR(game.scoreFactor(), 8.2324f, 1e-4f);
    Move(2, 2);
    EXPECT_EQ(game.score(), 8);
}

// Ten moves in one place are enough to reach even the limit of 5, after which the count must stop
// growing. A null lastShown means no zaps entry may appear at all, which is different from "zaps
// 0", shown by a timed game whose limit is 0.
TEST_F(PlacePieceTest, ZapsAreEarnedUpToTheMaximumInTheTimedGameOnly) {
    struct Case {
        bool timed;
        std::int16_t maxZaps;
        std::int16_t zaps;
        const char* lastShown;
    };
    for (const Case& c : {Case{true, 3, 3, "zaps 3"}, Case{true, 0, 0, "zaps 0"},
                          Case{true, 5, 5, "zaps 5"}, Case{false, 3, 0, nullptr}}) {
        Settings s = c.timed ? Timed(4) : Strategy(4);
        s.maxZaps = c.maxZaps;
        // Red on red clears to white, so every second move in the strategy game is "WWWW".
        Start(s, {"RRRR", "RRRR", "RRRR", "RRRR"});
        Refills(c.timed ? "WWWW" : "RRRR");
        for (int move = 0; move < 5; ++move) {
            Move(1, 1);
            Move(1, 1);
        }
        EXPECT_EQ(game.zaps(), c.zaps) << "max " << c.maxZaps << (c.timed ? " timed" : " strategy");
        std::vector<std::string> shown;
        for (const std::string& e : view.Take()) {
            if (e.starts_with("zaps")) {
                shown.push_back(e);
            }
        }
        if (c.lastShown == nullptr) {
            EXPECT_THAT(shown, testing::IsEmpty());
        } else {
            // Calling back() on an empty vector is undefined, so an empty list has to stop the
            // test first.
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), c.lastShown);
        }
    }
}

TEST_F(PlacePieceTest, EveryMoveCountsOnePieceAndBeepsOnlyWithSound) {
    for (const bool sound : {true, false}) {
        Settings s = Timed(4);
        s.soundOn = sound;
        Start(s, {"RRRR", "BBBB", "RRRR", "BBBB"});
        // Only the beeps after this point count, so the result doesn't depend on what was counted
        // before.
        const int beeps = view.beeps();
        Move(1, 1);
        Move(3, 3);
        EXPECT_EQ(game.piecesPlaced(), 2);
        EXPECT_EQ(view.beeps() - beeps, sound ? 2 : 0);
    }
}

// On a board of 3 there are four positions for a group, and all of them share the middle cell (2,
// 2). "BRRB" puts red on blue at (1, 2) and (2, 1), which spoils three positions and leaves the
// one at (2, 2). "RRRR" spoils the middle cell too, and with it all four.
TEST_F(PlacePieceTest, StrategyMoveThatFillsTheDumpEndsTheGame) {
    struct Case {
        const char* secondRefill;
        std::int16_t freeSpace;
        bool ends;
    };
    // The first piece lays blue; the second mixes red into two of its cells,
    // or into all four.
    for (const Case& c : {Case{"BRRB", 1, false}, Case{"RRRR", 0, true}}) {
        Start(Strategy(3), {"BBB", "BBB", "BBB"});
        // The first four letters become the second piece; the last four refill the group once that
        // piece is laid.
        Refills(std::string(c.secondRefill) + "BBBB");
        Move(1, 1);
        ASSERT_EQ(view.endGames(), 0);
        Move(1, 1);
        EXPECT_EQ(game.freeSpace(), c.freeSpace);
        EXPECT_EQ(game.CheckGameOver(), c.ends);
        EXPECT_EQ(view.endGames(), c.ends ? 1 : 0);
        EXPECT_EQ(game.piecesPlaced(), 2);
        if (c.ends) {
            EXPECT_EQ(view.entries().back(), "end");
        }
        view.Take();
    }
}

TEST_F(PlacePieceTest, MoveWithoutALivePieceIsIgnored) {
    game.ResetBoardData();
    game.PlacePiece(1, 1, QuadOf("RRRR"));
    EXPECT_THAT(view.Take(), testing::IsEmpty());
    EXPECT_EQ(game.piecesPlaced(), 0);

    Start(Timed(3), {"RRR", "RRR", "RRR"});
    game.InsertPiece(1, 1, Dead, Board::Korvel);
    game.RefreshPiece();
    // Drops whatever the setup logged, so the check below sees only the two PlacePiece calls.
    view.Take();
    game.PlacePiece(1, 1, QuadOf("DRRR"));
    game.PlacePiece(3, 3, QuadOf("WWWW"));
    EXPECT_THAT(view.Take(), testing::IsEmpty());
    EXPECT_EQ(game.QuadAt(Board::Dump, 1, 1), WhiteQuad);
}

} // namespace
} // namespace korvel
