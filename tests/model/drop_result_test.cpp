// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <optional>

namespace korvel {
namespace {

using DropResultTest = GameFixture;

// Asks DropResult what the Dump group at a vertex would become if the current piece were laid on
// it, without laying it. The answer is a quad, or nothing when the drop is refused; Text turns the
// latter into "refused", so that both outcomes compare as strings. Where a test needs other
// letters on the Dump, it writes them after Start, which resets the Dump to white.
std::string Text(const std::optional<Quad>& result) {
    return result ? std::string(ToText(*result)) : std::string("refused");
}

TEST_F(DropResultTest, CombinationRule) {
    struct Case {
        char dump;
        char piece;
        const char* result;
    };
    // White takes the piece's colour, a white piece clears any live colour, equal colours cancel
    // to white, and red with blue gives purple (S). Purple accepts white alone.
    const Case cases[] = {
        {White, White, "WWWW"},  {White, Red, "RRRR"},     {White, Blue, "BBBB"},
        {Red, White, "WWWW"},    {Red, Red, "WWWW"},       {Red, Blue, "SSSS"},
        {Blue, White, "WWWW"},   {Blue, Red, "SSSS"},      {Blue, Blue, "WWWW"},
        {Purple, White, "WWWW"}, {Purple, Red, "refused"}, {Purple, Blue, "refused"},
    };
    for (const Case& c : cases) {
        const std::string k(3, c.piece);
        const std::string d(3, c.dump);
        Start(Timed(3), {k, k, k});
        SetDump({d, d, d});
        EXPECT_EQ(Text(game.DropResult(1, 1)), c.result) << c.piece << " on " << c.dump;
    }
}

TEST_F(DropResultTest, EachPositionCombinesWithItsOwnCell) {
    Start(Timed(3), {"BRW", "BWW", "WWW"});
    SetDump({"WRW", "BSW", "WWW"});
    ASSERT_EQ(ToText(game.currentPiece()), "BRBW");
    ASSERT_EQ(ToText(game.QuadAt(Board::Dump, 1, 1)), "WRBS");

    // Position by position: B on W gives B, R on R gives W, B on B gives W, and W on S gives W.
    EXPECT_EQ(Text(game.DropResult(1, 1)), "BWWW");
}

TEST_F(DropResultTest, PurpleUnderTheLastBlockRefusesTheWholePiece) {
    Start(Timed(3), {"RRW", "RRW", "WWW"});
    // Purple cell (2, 2) lies under the piece's fourth letter. Three good positions do not save a
    // red one there, while the white one of the second piece passes.
    SetDump({"WWW", "WSW", "WWW"});
    EXPECT_EQ(Text(game.DropResult(1, 1)), "refused");

    Start(Timed(3), {"RRW", "RWW", "WWW"});
    SetDump({"WWW", "WSW", "WWW"});
    EXPECT_EQ(Text(game.DropResult(1, 1)), "RRRW");
}

TEST_F(DropResultTest, DeadBlockInThePieceIsRefusedEverywhere) {
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
        Start(Timed(3), {"RBW", "WRB", "BWR"});
        game.InsertPiece(x, y, Dead, Board::Korvel);
        // Takes the dead letter into the current piece, which is what DropResult goes by. The Dump
        // is all white here, so the refusal comes from the piece.
        game.RefreshPiece();
        for (int vx = 1; vx <= 2; ++vx) {
            for (int vy = 1; vy <= 2; ++vy) {
                EXPECT_FALSE(game.DropResult(vx, vy))
                    << "piece " << ToText(game.currentPiece()) << " at " << vx << ", " << vy;
            }
        }
    }
}

TEST_F(DropResultTest, DeadBlockUnderAnyCellRefusesEvenWhite) {
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
        Start(Timed(4), {"WWWW", "WWWW", "WWWW", "WWWW"});
        game.InsertPiece(x, y, Dead, Board::Dump);
        EXPECT_FALSE(game.DropResult(2, 2)) << "dead cell " << x << ", " << y;
        // Picks the corner group clear of the dead cell: for (3, 2) it is vertex (1, 3), covering
        // columns 1 and 2 and rows 3 and 4.
        EXPECT_EQ(Text(game.DropResult(x == 2 ? 3 : 1, y == 2 ? 3 : 1)), "WWWW");
    }
}

TEST_F(DropResultTest, FreshDumpTakesAnyLivePieceAsItIs) {
    Start(Timed(5), {"RBWRB", "BWRBW", "WRBWR", "RBWRB", "BWRBW"});
    for (int px = 1; px <= 4; ++px) {
        Select(px, 2);
        for (int x = 1; x <= 4; ++x) {
            for (int y = 1; y <= 4; ++y) {
                EXPECT_EQ(Text(game.DropResult(x, y)), ToText(game.currentPiece()));
            }
        }
    }
}

TEST_F(DropResultTest, WhitePieceClearsAnyLiveGroup) {
    Start(Timed(3), {"WWW", "WWW", "WWW"});
    // Each of the four groups holds red, blue and purple, for example R, B, S, S at (1, 1).
    SetDump({"RBS", "SSR", "BRB"});
    for (int x = 1; x <= 2; ++x) {
        for (int y = 1; y <= 2; ++y) {
            EXPECT_EQ(Text(game.DropResult(x, y)), "WWWW");
        }
    }
}

TEST_F(DropResultTest, NoPieceOrNoGroupIsRefused) {
    game.ResetBoardData();
    EXPECT_FALSE(game.DropResult(1, 1)) << "the blank piece before the deal";

    Start(Timed(3), {"RRR", "RRR", "RRR"});
    // A 3 x 3 board has vertices 1 and 2 in each direction, so 0 and 3 lie just outside. The red
    // piece itself would fit the white Dump.
    for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 3}, {-1, -1}}) {
        EXPECT_FALSE(game.DropResult(x, y)) << x << ", " << y;
    }
}

} // namespace
} // namespace korvel
