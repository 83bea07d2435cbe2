// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include <gmock/gmock.h>

namespace korvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test sets up a Korvel whose group at (3, 3) can be told apart block by block, turns or zaps
// it, and compares the group and the view's entries. Group reads the board as "letter, age"
// strings and Blocks splits the expected text into the same form.
class TurnZapTest : public GameFixture {
protected:
    // Selects the group at (3, 3) of a 4 x 4 Korvel holding, in quad order, the
    // blocks W2 W1 W0 B3 (letter and age), every one told apart by its age. The
    // top left group clears the Dump three times to earn the zaps that set the ages.
    void StartWithMarkedGroup() {
        Start(Timed(4), {"WWRB", "WWBR", "RBRB", "BRWB"});
        Refills("WWWW");
        for (int move = 0; move < 3; ++move) {
            Move(1, 1);
        }
        // The three zaps are spent one tick apart, and each makes its block white at age 0. So (3,
        // 3) ages twice more, (4, 3) once and (3, 4) not at all, while the untouched (4, 4)
        // reaches 3: W2 W1 W0 B3.
        game.AgeKorvel();
        game.ZapBlock(3, 3);
        game.AgeKorvel();
        game.ZapBlock(4, 3);
        game.AgeKorvel();
        game.ZapBlock(3, 4);
        Select(3, 3);
        ASSERT_EQ(Group(), Blocks("W2 W1 W0 B3"));
        // Drops the entries of the setup, so that the next Take holds only what the test itself
        // causes.
        view.Take();
    }

    // The letters and ages of the selected group, in quad order.
    std::vector<std::string> Group() const {
        std::vector<std::string> blocks;
        const int x = game.pickX();
        const int y = game.pickY();
        for (const auto& [cx, cy] : {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}) {
            std::string block(1, game.Letter(Board::Korvel, cx, cy));
            block += std::to_string(game.Age(Board::Korvel, cx, cy));
            blocks.push_back(block);
        }
        return blocks;
    }

    static std::vector<std::string> Blocks(const std::string& text) {
        std::vector<std::string> blocks;
        // Two characters and a space per block, so this works only for ages of one digit; the
        // highest used here is 8.
        for (std::size_t i = 0; i < text.size(); i += 3) {
            blocks.push_back(text.substr(i, 2));
        }
        return blocks;
    }

    // TurnPieceN writes the remainder by 4 back into turns, so a caller's 5 comes back as 1.
    void Turn(int& turns) {
        game.TurnPieceN(game.pickX(), game.pickY(), turns, game.currentPiece());
        game.RefreshPiece();
    }
};

TEST_F(TurnZapTest, TurnsMoveLettersAndAgesTogether) {
    struct Case {
        int turns;
        std::int16_t remainder;
        const char* group;
    };
    // One turn brings the second block to first place, the fourth to second, the first to third
    // and the third to fourth; two turns reverse the order. Remainders of zero or below leave the
    // group alone: -6 comes back as -2 and nothing moves.
    const Case cases[] = {
        {1, 1, "W1 B3 W2 W0"},   {2, 2, "B3 W0 W1 W2"},   {3, 3, "W0 W2 B3 W1"},
        {5, 1, "W1 B3 W2 W0"},   {4, 0, "W2 W1 W0 B3"},   {0, 0, "W2 W1 W0 B3"},
        {-1, -1, "W2 W1 W0 B3"}, {-6, -2, "W2 W1 W0 B3"},
    };
    for (const Case& c : cases) {
        StartWithMarkedGroup();
        int turns = c.turns;
        Turn(turns);
        EXPECT_EQ(turns, c.remainder) << c.turns << " turns";
        EXPECT_EQ(Group(), Blocks(c.group)) << c.turns << " turns";
        EXPECT_EQ(game.currentPiece(), game.QuadAt(Board::Korvel, 3, 3));
        EXPECT_EQ(game.liveBlocks(), 16);
    }
}

TEST_F(TurnZapTest, TurnNotifiesInOrderAndNoTurnNotifiesNothing) {
    StartWithMarkedGroup();
    int none = 4;
    game.TurnPieceN(3, 3, none, game.currentPiece());
    EXPECT_THAT(view.Take(), IsEmpty());

    // TurnPieceN is called directly, not through Turn, so the list holds no entry that
    // RefreshPiece might add. The frame is toggled off before the cells are drawn and on again
    // after them.
    int one = 1;
    game.TurnPieceN(3, 3, one, game.currentPiece());
    EXPECT_THAT(view.Take(),
                ElementsAre("korvel off", "frame 3 3", "korvel 3 3 W 1", "korvel 4 3 B 3",
                            "korvel 3 4 W 2", "korvel 4 4 W 0", "frame 3 3", "korvel on"));
}

TEST_F(TurnZapTest, QuarterTurnsAddUp) {
    StartWithMarkedGroup();
    int turns = 1;
    Turn(turns);
    // The same variable serves again because 1 comes back as 1.
    Turn(turns);
    EXPECT_EQ(Group(), Blocks("B3 W0 W1 W2"));
    Turn(turns);
    Turn(turns);
    EXPECT_EQ(Group(), Blocks("W2 W1 W0 B3"));
}

TEST_F(TurnZapTest, DeadBlockTurnsWithItsGroup) {
    StartWithMarkedGroup();
    // Five ticks take the ages 2, 1, 0 and 3 to 7, 6, 5 and 8, and only the block that reaches 8
    // dies.
    for (int tick = 0; tick < 5; ++tick) {
        game.AgeKorvel();
    }
    ASSERT_EQ(Group(), Blocks("W7 W6 W5 D8"));
    const int live = game.liveBlocks();
    int turns = 2;
    Turn(turns);
    EXPECT_EQ(Group(), Blocks("D8 W5 W6 W7"));
    EXPECT_EQ(game.liveBlocks(), live);
    EXPECT_FALSE(game.DropResult(1, 1)) << "the dead block is still in the piece";
}

TEST_F(TurnZapTest, ZapRenewsOneLiveBlock) {
    StartWithMarkedGroup();
    // The setup earned three zaps and spent all three, so the first attempt below has to be
    // refused.
    ASSERT_EQ(game.zaps(), 0);
    game.ZapBlock(4, 4);
    EXPECT_THAT(view.Take(), IsEmpty()) << "no zap held";

    Select(1, 1); // still all white: laying it clears a group and earns a zap
    Move(2, 2);
    ASSERT_EQ(game.zaps(), 1);
    view.Take();
    game.ZapBlock(4, 4);
    EXPECT_THAT(view.Take(),
                ElementsAre("korvel off", "korvel 4 4 W 0", "zaps 0", "beep", "korvel on"));
    EXPECT_EQ(game.Letter(Board::Korvel, 4, 4), White);
    EXPECT_EQ(game.Age(Board::Korvel, 4, 4), 0);
    EXPECT_EQ(game.zaps(), 0);
    EXPECT_EQ(game.liveBlocks(), 16);
}

TEST_F(TurnZapTest, DeadBlockCannotBeZapped) {
    Settings s = Timed(3);
    s.lives = 3;
    Start(s, {"WWW", "WWW", "WWW"});
    Move(1, 1);
    ASSERT_EQ(game.zaps(), 1);
    // With three lives, three ticks kill the block at (3, 3), which the lay at (1, 1) did not
    // touch. The zap is held, so only the dead block can be the reason for the refusal, and the
    // zap stays unspent.
    for (int tick = 0; tick < 3; ++tick) {
        game.AgeKorvel();
    }
    view.Take();
    game.ZapBlock(3, 3);
    EXPECT_THAT(view.Take(), IsEmpty());
    EXPECT_EQ(game.Letter(Board::Korvel, 3, 3), Dead);
    EXPECT_EQ(game.zaps(), 1);
}

TEST_F(TurnZapTest, ZapIndicatorsBelongToTheTimedGame) {
    Start(Timed(3), {"WWW", "WWW", "WWW"});
    game.ShowZaps();
    EXPECT_THAT(view.Take(), ElementsAre("zaps 0"));

    Start(Strategy(3), {"RRR", "RRR", "RRR"});
    // Even a request to earn neither counts nor shows a zap in a strategy game.
    game.ShowZaps(Game::ZapEarning::Earn);
    EXPECT_THAT(view.Take(), IsEmpty());
    EXPECT_EQ(game.zaps(), 0);
}

} // namespace
} // namespace korvel
