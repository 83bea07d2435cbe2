// SPDX-License-Identifier: GPL-3.0-or-later
// What the window pays per event, measured on the largest board.

#include "bot.h"
#include "game.h"
#include "game_history.h"
#include "game_state.h"
#include "recording_view.h"
#include "scripted_random.h"
#include "seeded_random.h"

#include <benchmark/benchmark.h>

namespace korvel {
namespace {

Settings Largest(bool timed = true) {
    Settings s;
    s.boardSize = maxBoardSize;
    s.timedGame = timed;
    return s;
}

// A mouse move over the Dump may ask any vertex; here every one of them is
// asked, on a Dump that a few bot moves have mixed up.
void BM_DropResultAllVertices(benchmark::State& state) {
    Bot bot(3);
    bot.StartGame(Largest());
    BotGame record;
    for (int i = 0; i < 40; ++i) {
        bot.Step(record);
    }
    const Game& game = bot.game();
    int accepted = 0;
    for (int x = 1; x < maxBoardSize; ++x) {
        for (int y = 1; y < maxBoardSize; ++y) {
            accepted += game.DropResult(x, y).has_value();
        }
    }
    for (auto _ : state) {
        unsigned letters = 0;
        for (int x = 1; x < maxBoardSize; ++x) {
            for (int y = 1; y < maxBoardSize; ++y) {
                if (const auto result = game.DropResult(x, y)) {
                    letters += static_cast<unsigned char>((*result)[0]);
                }
            }
        }
        benchmark::DoNotOptimize(letters);
    }
    state.counters["accepted"] = accepted;
}
BENCHMARK(BM_DropResultAllVertices);

// One move, with a window that draws nothing. The same piece goes round the
// sixteen groups that tile the board, so every second visit clears a group and
// no cell ever dies: the game never runs out of moves.
void BM_PlacePiece(benchmark::State& state) {
    RecordingView view;
    view.SetRecording(false);
    ScriptedRandom random(ScriptedRandom::Dealing("W", true));
    Game game(view, random);
    game.SetSettings(Largest());
    game.ResetBoardData();
    game.SetScoreFactor(ComputeScoreFactor(game.settings()));
    game.FillKorvel();
    // An all-white first piece leaves the Dump white and brings the piece that
    // goes round: red and blue, which the next visit cancels.
    random.Script(ScriptedRandom::Dealing("RBBR", true));
    game.PlacePiece(1, 1, WhiteQuad);
    int vertex = 0;
    for (auto _ : state) {
        const auto x = 1 + 2 * (vertex % 4);
        const auto y = 1 + 2 * (vertex / 4);
        vertex = (vertex + 1) % 16;
        const auto result = game.DropResult(x, y);
        if (!result) {
            state.SkipWithError("the piece was refused");
            break;
        }
        game.PlacePiece(x, y, *result);
    }
    benchmark::DoNotOptimize(game.score());
}
BENCHMARK(BM_PlacePiece);

// One tick of the timed game; the Korvel is dealt afresh, untimed, once it has died.
void BM_AgeKorvel(benchmark::State& state) {
    RecordingView view;
    view.SetRecording(false);
    SeededRandom random(5);
    Game game(view, random);
    game.SetSettings(Largest());
    game.ResetBoardData();
    game.FillKorvel();
    for (auto _ : state) {
        game.AgeKorvel();
        if (game.liveBlocks() == 0) {
            state.PauseTiming();
            game.FillKorvel();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AgeKorvel);

// What the strategy game's undo costs a move: the copy of the whole state of
// a game on the largest board, kept before the move.
void BM_CopyState(benchmark::State& state) {
    Bot bot(3);
    bot.StartGame(Largest(false));
    const Game& game = bot.game();
    for (auto _ : state) {
        GameState copy = game.State();
        benchmark::DoNotOptimize(copy);
    }
    state.counters["bytes"] = sizeof(GameState);
}
BENCHMARK(BM_CopyState);

// A bot's strategy move, with its states kept in a history as the window
// keeps them (kept 1) and without (kept 0). A game that ends, or grows a
// history of a thousand moves, is dealt afresh untimed.
void BM_StrategyMove(benchmark::State& state) {
    Bot bot(3);
    Settings s = Largest(false);
    s.lives = 10;
    GameHistory history;
    std::int64_t moves = 0;
    bot.StartGame(s);
    if (state.range(0) != 0) {
        bot.game().SetHistory(&history);
    }
    BotGame record;
    for (auto _ : state) {
        if (!bot.Step(record) || bot.game().CheckGameOver() || history.undoCount() > 1000 ||
            record.moves > 1000) {
            state.PauseTiming();
            history.Clear();
            record = {};
            bot.StartGame(s);
            state.ResumeTiming();
        }
        ++moves;
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_StrategyMove)->ArgName("kept")->Arg(0)->Arg(1);

// Undo and redo of one move on the largest board, with the window drawing
// nothing: a restore redraws every cell of both boards.
void BM_UndoRedo(benchmark::State& state) {
    Bot bot(3);
    Settings s = Largest(false);
    s.lives = 10;
    bot.StartGame(s);
    GameHistory history;
    bot.game().SetHistory(&history);
    BotGame record;
    while (!history.CanUndo()) {
        bot.Step(record);
    }
    for (auto _ : state) {
        history.Undo(bot.game());
        history.Redo(bot.game());
    }
}
BENCHMARK(BM_UndoRedo);

// A whole game of the bot, from the deal to its end; the rate counts moves.
void BM_WholeGame(benchmark::State& state) {
    Settings s = Largest(state.range(0) != 0);
    s.boardSize = static_cast<std::int16_t>(state.range(1));
    Bot bot(1);
    std::int64_t moves = 0;
    for (auto _ : state) {
        const BotGame game = bot.PlayGame(s);
        moves += game.moves;
    }
    state.SetItemsProcessed(moves);
    state.counters["moves/game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeGame)
    ->ArgNames({"timed", "size"})
    ->Args({1, 5})
    ->Args({1, 8})
    ->Args({0, 5})
    ->Args({0, 8});

} // namespace
} // namespace korvel

BENCHMARK_MAIN();
