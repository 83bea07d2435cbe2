// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <gmock/gmock.h>

namespace korvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

using BoardTest = GameFixture;

// Pins how the model stores and counts its two boards. A board is kept as overlapping quads, each
// holding the letters of a 2 x 2 group in the order upper left, upper right, lower left, lower
// right, and named by its upper left cell. One cell therefore lives in four quads, which
// InsertPiece must keep in step, and cells at the edge also reach into border quads at column or
// row 0. The tests write through moves or InsertPiece and read back quads, letters, ages and the
// counts of free groups and live blocks.
TEST_F(BoardTest, ResetClearsAPlayedGame) {
    Start(Timed(5), {"WWWWW", "WWWWW", "RRBBW", "BBRRW", "WRBRB"});
    Move(2, 2);
    game.AgeKorvel();
    // Makes sure that the move and the tick left something behind, so that a reset doing nothing
    // could not pass.
    ASSERT_EQ(game.zaps(), 1);

    game.ResetBoardData();

    // Starts at 0 to take in the border quads, which hold the edge cells too. An empty Dump is
    // white, an empty Korvel blank.
    for (int x = 0; x <= 5; ++x) {
        for (int y = 0; y <= 5; ++y) {
            EXPECT_EQ(game.QuadAt(Board::Dump, x, y), WhiteQuad) << x << ", " << y;
            EXPECT_EQ(game.QuadAt(Board::Korvel, x, y), BlankQuad) << x << ", " << y;
        }
    }
    // Ages are kept by cell, so this goes one cell past the 5 x 5 board on every side.
    for (int x = 0; x <= 6; ++x) {
        for (int y = 0; y <= 6; ++y) {
            EXPECT_EQ(game.Age(Board::Dump, x, y), 0);
            EXPECT_EQ(game.Age(Board::Korvel, x, y), 0);
        }
    }
    EXPECT_EQ(game.freeSpace(), 16);
    EXPECT_EQ(game.liveBlocks(), 25);
    EXPECT_EQ(game.currentPiece(), BlankQuad);
    EXPECT_EQ(game.zaps(), 0);
    // The selection and the counters are not the reset's.
    EXPECT_EQ(game.pickX(), 1);
    EXPECT_EQ(game.piecesPlaced(), 1);
}

TEST_F(BoardTest, ResetCountsGroupsAndBlocksOfEverySize) {
    for (std::int16_t n = 3; n <= 8; ++n) {
        game.SetSettings(Timed(n));
        game.ResetBoardData();
        // A group needs a cell to its right and one below, so each side has one vertex fewer than
        // cells: size 3 gives 4 groups and 9 blocks, size 8 gives 49 and 64.
        EXPECT_EQ(game.freeSpace(), (n - 1) * (n - 1)) << "size " << n;
        EXPECT_EQ(game.liveBlocks(), n * n) << "size " << n;
    }
}

TEST_F(BoardTest, InsertPieceWritesEveryQuadThatHoldsTheCell) {
    game.InsertPiece(3, 2, 'R', Board::Dump);

    // Cell (3, 2) is the lower right of the quad at (2, 1), the lower left at (3, 1), the upper
    // right at (2, 2) and the upper left at (3, 2).
    EXPECT_EQ(ToText(game.QuadAt(Board::Dump, 2, 1)), "WWWR");
    EXPECT_EQ(ToText(game.QuadAt(Board::Dump, 3, 1)), "WWRW");
    EXPECT_EQ(ToText(game.QuadAt(Board::Dump, 2, 2)), "WRWW");
    EXPECT_EQ(ToText(game.QuadAt(Board::Dump, 3, 2)), "RWWW");
    int white = 0;
    for (int x = 0; x <= 5; ++x) {
        for (int y = 0; y <= 5; ++y) {
            white += game.QuadAt(Board::Dump, x, y) == WhiteQuad;
        }
    }
    // Of the 6 x 6 quads read, just the four above may have changed.
    EXPECT_EQ(white, 36 - 4);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 3, 2), BlankQuad);
}

// A corner cell belongs to one real group, at (1, 1); its three other quads lie on the border and
// must be written all the same.
TEST_F(BoardTest, InsertPieceAtTheCornerWritesTheBorderQuads) {
    game.InsertPiece(1, 1, 'B', Board::Korvel);

    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 0, 0)), "   B");
    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 1, 0)), "  B ");
    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 0, 1)), " B  ");
    EXPECT_EQ(ToText(game.QuadAt(Board::Korvel, 1, 1)), "B   ");
}

TEST_F(BoardTest, InsertPieceIgnoresCellsOffTheBoard) {
    // Cells beyond each of the four sides, with a negative column and a far corner among them.
    const std::vector<std::pair<int, int>> cells{{0, 2}, {2, 0}, {-1, 1}, {6, 1}, {1, 6}, {9, 9}};
    for (const auto& [x, y] : cells) {
        game.InsertPiece(x, y, 'R', Board::Dump);
        game.InsertPiece(x, y, 'R', Board::Korvel);
    }
    // Reads well past the board, so that a stray write into the border or the storage behind it
    // would show.
    for (int x = 0; x <= 8; ++x) {
        for (int y = 0; y <= 8; ++y) {
            EXPECT_EQ(game.QuadAt(Board::Dump, x, y), WhiteQuad);
            EXPECT_EQ(game.QuadAt(Board::Korvel, x, y), BlankQuad);
        }
    }
}

// The mouse on both boards asks these too, so their edges are pinned at every size.
TEST_F(BoardTest, CellsAndGroupVerticesEndAtTheBoardsEdge) {
    for (std::int16_t n = 3; n <= maxBoardSize; ++n) {
        SCOPED_TRACE(testing::Message() << "size " << n);
        game.SetSettings(Timed(n));
        // At size 3 the last vertex is 2 and the first cell outside is 4: (3, 1) is still a cell
        // but no longer a vertex, as its group would need column 4.
        const auto last = n - 1;
        const auto past = n + 1;
        EXPECT_TRUE(game.IsCell(1, 1));
        EXPECT_TRUE(game.IsCell(n, n));
        EXPECT_TRUE(game.IsGroupVertex(1, 1));
        EXPECT_TRUE(game.IsGroupVertex(last, last));
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {past, 1}, {1, past}}) {
            EXPECT_FALSE(game.IsCell(x, y)) << x << ", " << y;
        }
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {n, 1}, {1, n}}) {
            EXPECT_FALSE(game.IsGroupVertex(x, y)) << x << ", " << y;
        }
    }
}

// Purple blocks the groups around it in a strategy game only, Dead in both modes, and Red not even
// in strategy. A blocked cell costs its four groups: 16 - 4 = 12.
TEST_F(BoardTest, FreeGroupsFollowTheModesRule) {
    struct Case {
        char letter;
        bool timed;
        int free;
    };
    // Cell (2, 2) of a 5 x 5 Dump lies in four of its sixteen groups.
    for (const Case& c : {Case{Purple, true, 16}, Case{Purple, false, 12}, Case{Dead, true, 12},
                          Case{Dead, false, 12}, Case{Red, false, 16}}) {
        game.SetSettings(c.timed ? Timed(5) : Strategy(5));
        // Each case starts from an empty board, or the letter of the case before would still
        // count.
        game.ResetBoardData();
        game.InsertPiece(2, 2, c.letter, Board::Dump);
        // Recounts the free groups from the letters now on the Dump, before the count is read.
        game.UpdateBoardFreeCells();
        EXPECT_EQ(game.freeSpace(), c.free) << c.letter << (c.timed ? " timed" : " strategy");
    }
}

// Reads outside the storage give a blank or an age of 0, for negative positions too. Column 9 of
// the Dump is still inside and answers white, column 10 is not.
TEST_F(BoardTest, ReadingOutsideTheStorageGivesBlank) {
    EXPECT_EQ(game.Letter(Board::Korvel, 9, 1), Blank);
    EXPECT_EQ(game.Letter(Board::Dump, 10, 1), Blank);
    EXPECT_EQ(game.Letter(Board::Dump, 9, 9), White);
    EXPECT_EQ(game.Age(Board::Dump, -1, 3), 0);
    EXPECT_EQ(game.QuadAt(Board::Korvel, 1, -1), BlankQuad);
}

TEST_F(BoardTest, BoardsReadAsRows) {
    Start(Timed(3), {"RBW", "BWR", "WRB"});
    EXPECT_THAT(Rows(Board::Korvel), ElementsAre("RBW", "BWR", "WRB"));
    // Dealing fills the Korvel alone, so the Dump is still white.
    EXPECT_THAT(Rows(Board::Dump), Each("WWW"));
}

} // namespace
} // namespace korvel
