// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot.h"
#include "game_fixture.h"
#include "game_history.h"
#include "game_state.h"

#include <map>
#include <sstream>
#include <tuple>

namespace korvel {
namespace {

class GameHistoryTest : public GameFixture {
protected:
    void Start(const Settings& settings, const std::vector<std::string>& korvel) {
        GameFixture::Start(settings, korvel);
        game.SetHistory(&history);
    }

    // Undoes, then redoes, the last move, and checks both ends: the state
    // before it comes back and then the state after it, and the window is
    // shown each of them.
    void ExpectUndoAndRedo(const GameState& before) {
        const GameState after = game.State();
        ASSERT_NE(before, after) << "the move changed nothing";
        ASSERT_TRUE(history.Undo(game));
        EXPECT_EQ(game.State(), before);
        ExpectShown();
        ASSERT_TRUE(history.Redo(game));
        EXPECT_EQ(game.State(), after);
        ExpectShown();
    }

    // What the window was last told of every cell, the marker and the
    // counters agrees with the game: a restore redraws all of it.
    void ExpectShown() {
        std::map<std::tuple<std::string, int, int>, std::string> shown;
        bool marked = false;
        bool pieceShown = false;
        bool scoreShown = false;
        for (const std::string& entry : view.Take()) {
            std::istringstream in(entry);
            std::string word;
            in >> word;
            int x = 0;
            int y = 0;
            if ((word == "dump" || word == "korvel") && in >> x >> y) {
                std::string letterAndAge;
                std::getline(in, letterAndAge);
                shown[{word, x, y}] = letterAndAge;
            } else if (word == "frame") {
                marked = !marked;
            }
            pieceShown = pieceShown || word == "piece";
            scoreShown = scoreShown || word == "score";
        }
        const int n = game.settings().boardSize;
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                for (const Board board : {Board::Dump, Board::Korvel}) {
                    const std::string expected =
                        DrawEntry(board, x, y, game.Letter(board, x, y), game.Age(board, x, y));
                    const std::string name = board == Board::Dump ? "dump" : "korvel";
                    const std::string& drawn = shown[std::make_tuple(name, x, y)];
                    EXPECT_EQ(name + " " + std::to_string(x) + " " + std::to_string(y) + drawn,
                              expected);
                }
            }
        }
        // The marker went off and on again: an even count of toggles.
        EXPECT_FALSE(marked);
        EXPECT_TRUE(pieceShown);
        EXPECT_TRUE(scoreShown);
        EXPECT_TRUE(view.IsBoardEnabled(Board::Dump));
        EXPECT_TRUE(view.IsBoardEnabled(Board::Korvel));
    }

    GameHistory history;
};

const std::vector<std::string> mixedKorvel{"RBRB", "BRRB", "RRBB", "BBRR"};

TEST_F(GameHistoryTest, ALayIsTakenBackAndMadeAgain) {
    Start(Strategy(4), mixedKorvel);
    const GameState dealt = game.State();
    Refills("BRRB");
    Move(2, 2);
    EXPECT_EQ(game.piecesPlaced(), 1);
    EXPECT_GT(game.score(), 0);
    ExpectUndoAndRedo(dealt);
    EXPECT_EQ(history.undoCount(), 1U);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(GameHistoryTest, EachTurnBeforeALayIsAStepOfItsOwn) {
    Start(Strategy(4), mixedKorvel);
    Select(2, 1);
    const GameState dealt = game.State();
    int turns = 1;
    Quad piece = game.currentPiece();
    game.TurnPieceN(2, 1, turns, piece);
    game.RefreshPiece();
    const GameState turnedOnce = game.State();
    ExpectUndoAndRedo(dealt);
    turns = 2;
    piece = game.currentPiece();
    game.TurnPieceN(2, 1, turns, piece);
    game.RefreshPiece();
    const GameState turnedTwice = game.State();
    ExpectUndoAndRedo(turnedOnce);
    Refills("RRRR");
    Move(1, 1);
    ExpectUndoAndRedo(turnedTwice);

    // Back to the deal, with the turned piece as it was dealt, in three steps.
    EXPECT_EQ(history.undoCount(), 3U);
    while (history.Undo(game)) {
    }
    EXPECT_EQ(game.State(), dealt);
    EXPECT_EQ(history.redoCount(), 3U);
}

// Zaps are earned in the timed game only; the history itself does not ask
// which game it records.
TEST_F(GameHistoryTest, AZapIsTakenBackWithTheZapSpent) {
    Start(Timed(4), {"RRBB", "RRBB", "BBRR", "BBRR"});
    SetDump({"RRWW", "RRWW", "WWWW", "WWWW"});
    Refills("BBBB");
    Move(1, 1);
    ASSERT_EQ(game.zaps(), 1);
    const GameState beforeZap = game.State();
    game.ZapBlock(3, 3);
    game.RefreshPiece();
    ASSERT_EQ(game.zaps(), 0);
    ASSERT_EQ(game.Letter(Board::Korvel, 3, 3), White);
    ExpectUndoAndRedo(beforeZap);
    history.Undo(game);
    EXPECT_EQ(game.zaps(), 1);
    EXPECT_EQ(view.Take().back(), "score");
}

TEST_F(GameHistoryTest, RefusedOperationsRecordNothing) {
    Start(Strategy(4), mixedKorvel);
    int noTurn = 4;
    game.TurnPieceN(1, 1, noTurn, game.currentPiece());
    game.ZapBlock(1, 1);
    game.PlacePiece(0, 0, WhiteQuad);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(game));
    EXPECT_FALSE(history.Redo(game));
}

TEST_F(GameHistoryTest, ANewMoveDropsWhatCouldBeRedone) {
    Start(Strategy(4), mixedKorvel);
    Refills("BRRBRBBR");
    Move(1, 1);
    Move(3, 3);
    ASSERT_TRUE(history.Undo(game));
    ASSERT_TRUE(history.Undo(game));
    ASSERT_EQ(history.redoCount(), 2U);
    Refills("RRRR");
    Move(2, 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.undoCount(), 1U);
}

TEST_F(GameHistoryTest, TheLayThatEndsTheGameLeavesNothingToUndo) {
    // Purple blocks every group but the top left one, which the lay makes purple too.
    Start(Strategy(3), {"RRR", "RRR", "RRR"});
    SetDump({"BWS", "WWS", "SSS"});
    game.UpdateBoardFreeCells();
    ASSERT_EQ(game.freeSpace(), 1);
    Refills("RRRR");
    int told = 0;
    history.SetChanged([&] { ++told; });
    Move(1, 1);
    ASSERT_EQ(view.endGames(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(game));
    EXPECT_EQ(told, 2) << "recorded, then forgotten";
}

// Random games: every state before a move comes back in turn all the way to
// the deal, and redo goes through the very states the moves made. A game
// that ends forgets its moves; with ten lives every block outlives the eight
// moves played here.
TEST(GameHistoryBotTest, WholeGamesGoBackToTheDealAndForwardAgain) {
    for (const std::int16_t size : {3, 5, 8}) {
        int gone = 0;
        for (std::uint32_t seed = 1; seed <= 20 && gone < 2; ++seed) {
            Bot bot(seed);
            Settings s;
            s.boardSize = size;
            s.lives = 10;
            s.timedGame = false;
            bot.StartGame(s);
            Game& game = bot.game();
            GameHistory history;
            game.SetHistory(&history);
            // The game as it stood before each move, seen from outside the history.
            std::vector<GameState> before;
            history.SetChanged([&] {
                if (history.undoCount() > before.size()) {
                    before.push_back(game.State());
                }
            });
            BotGame record;
            for (int step = 0; step < 8 && !game.CheckGameOver() && bot.Step(record); ++step) {
            }
            if (game.CheckGameOver()) {
                EXPECT_FALSE(history.CanUndo()) << size;
                continue;
            }
            const GameState last = game.State();
            ASSERT_EQ(history.undoCount(), before.size()) << size;
            ASSERT_GE(before.size(), 8U) << size;
            std::vector<GameState> after;
            while (history.CanUndo()) {
                after.push_back(game.State());
                ASSERT_TRUE(history.Undo(game));
                EXPECT_EQ(game.State(), before[before.size() - after.size()]) << size;
            }
            while (history.CanRedo()) {
                ASSERT_TRUE(history.Redo(game));
                EXPECT_EQ(game.State(), after.back()) << size;
                after.pop_back();
            }
            EXPECT_EQ(game.State(), last) << size;
            ++gone;
        }
        EXPECT_EQ(gone, 2) << "the games on " << size << " ended before they went back and forth";
    }
}

} // namespace
} // namespace korvel
