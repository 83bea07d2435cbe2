// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's drawing costs on the largest boards, in a window 2160
// pixels high: a whole layout pass with both boards redrawn, one block, one
// marker toggle; and a left click on the Dump in the whole game, to the
// window's repainted pixels.
#include "answering_prompts.h"
#include "board_painter.h"
#include "fake_help.h"
#include "game_assembly.h"
#include "large_offscreen_screen.h"
#include "main_window.h"
#include "qt_benchmark_main.h"
#include "scripted_random.h"
#include "settings_store.h"
#include "stored_settings.h"
#include "vertex_mouse.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace korvel {
namespace {

constexpr int windowHeight = 2160;

// An 8 x 8 game under way, with blocks of several ages on both boards.
struct Playing {
    Playing() {
        Settings settings = window.game().settings();
        settings.boardSize = 8;
        window.game().SetSettings(settings);
        window.show();
        window.resize(window.width(), windowHeight);
        QApplication::processEvents();
        window.LayOutWindow();
        Game& game = window.game();
        window.SetGameActive(true);
        game.FillKorvel();
        for (int x = 1; x < 8; x += 2) {
            game.AgeKorvel();
            game.SelectGroup(x, x);
            game.RefreshPiece();
            if (const auto result = game.DropResult(x, 8 - x)) {
                game.PlacePiece(x, 8 - x, *result);
            }
        }
    }

    ScriptedRandom random{ScriptedRandom::Mixed()};
    MainWindow window{&random};
};

// Made by the first benchmark that needs it, gone before the application.
std::unique_ptr<Playing> playing;

Playing& Game8() {
    if (!playing) {
        playing = std::make_unique<Playing>();
    }
    return *playing;
}

void BM_LayOutWindow(benchmark::State& state) {
    MainWindow& window = Game8().window;
    for (auto _ : state) {
        window.LayOutWindow();
    }
    state.counters["boardPixels"] = window.BoardView(korvel::Board::Dump).width();
}
BENCHMARK(BM_LayOutWindow)->Unit(benchmark::kMillisecond);

// The pass after the window changed size, so the back buffers start afresh.
void BM_LayOutWindowAfterResize(benchmark::State& state) {
    MainWindow& window = Game8().window;
    int height = windowHeight;
    for (auto _ : state) {
        state.PauseTiming();
        height = height == windowHeight ? windowHeight - 15 : windowHeight;
        window.resize(window.width(), height);
        QApplication::processEvents();
        state.ResumeTiming();
        window.LayOutWindow();
    }
    window.resize(window.width(), windowHeight);
    QApplication::processEvents();
    window.LayOutWindow();
}
BENCHMARK(BM_LayOutWindowAfterResize)->Unit(benchmark::kMillisecond);

void BM_DrawBlock(benchmark::State& state) {
    const char letter = static_cast<char>(state.range(0));
    MainWindow& window = Game8().window;
    if (window.height() < windowHeight) {
        state.SkipWithError("the screen is too small for a window 2160 pixels high");
        return;
    }
    state.counters["boardPixels"] = window.BoardView(korvel::Board::Dump).width();
    int cell = 0;
    for (auto _ : state) {
        window.DrawBlock(cell % 8 + 1, cell / 8 % 8 + 1, letter, Board::Dump, 7);
        ++cell;
    }
}
BENCHMARK(BM_DrawBlock)->Arg('R')->Arg('D')->Unit(benchmark::kMicrosecond);

void BM_FrameBoardKorvel(benchmark::State& state) {
    MainWindow& window = Game8().window;
    for (auto _ : state) {
        window.FrameBoardKorvel(4, 4, Board::Korvel);
    }
}
BENCHMARK(BM_FrameBoardKorvel)->Unit(benchmark::kMicrosecond);

// The whole game on 8 x 8 boards, in the default window or in one
// windowHeight pixels high, on a settings file of its own, with a game of
// the mode under way.
struct WholeGame {
    WholeGame(bool large, bool timed) {
        qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
        WriteSettings(large, timed);
        assembly = std::make_unique<GameAssembly>(store, help, &prompts, &random);
        // A level's title flash would add its seconds of waiting to one click.
        assembly->levels().SetFlashWait([](std::uint32_t) {});
        assembly->Load();
        window().show();
        QApplication::processEvents();
        window().LayOutWindow();
        assembly->playStates().Start();
        QApplication::processEvents();
    }

    // The settings of the window the game is to open, written as the game
    // writes them.
    static void WriteSettings(bool large, bool timed) {
        MainWindow copy;
        Settings settings = copy.game().settings();
        settings.boardSize = 8;
        settings.timedGame = timed;
        settings.soundOn = false;
        copy.game().SetSettings(settings);
        copy.show();
        if (large) {
            copy.resize(copy.width(), windowHeight);
        }
        QApplication::processEvents();
        SettingsStore store;
        SaveSettings(store, settings, copy);
    }

    MainWindow& window() { return assembly->window(); }

    // Where the next click lays the piece, further along each time; a full
    // Dump starts a new game.
    std::pair<int, int> NextMove() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (int i = 0; i < 49; ++i) {
                const int k = (from + i) % 49;
                const auto x = k % 7 + 1;
                const auto y = k / 7 + 1;
                if (window().game().DropResult(x, y)) {
                    from = k + 5;
                    return {x, y};
                }
            }
            assembly->playStates().Stop();
            assembly->playStates().Start();
            QApplication::processEvents();
        }
        return {1, 1};
    }

    // A left click on the Dump's vertex (x, y), and the paint it asks for.
    void Click(int x, int y) {
        ClickAtVertex(window().BoardView(Board::Dump), x, y);
        QApplication::sendPostedEvents();
    }

    QTemporaryDir folder;
    SettingsStore store;
    FakeHelp help;
    AnsweringPrompts prompts;
    ScriptedRandom random{ScriptedRandom::Mixed()};
    std::unique_ptr<GameAssembly> assembly;
    int from = 0;
};

// A left click that lays the piece, from the mouse events to the repainted
// window: range(0) 1 for the window windowHeight pixels high, range(1) 1 for
// the timed game, range(2) the milliseconds the program sleeps before each
// click. A player's click finds the program asleep since the last one, its
// caches cold: a pause of 40 ms costs the click about three times its
// figure in a tight loop.
void BM_ClickToPaintedWindow(benchmark::State& state) {
    playing.reset();
    WholeGame whole(state.range(0) != 0, state.range(1) != 0);
    const auto pause = std::chrono::milliseconds(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        const auto [x, y] = whole.NextMove();
        std::this_thread::sleep_for(pause);
        state.ResumeTiming();
        whole.Click(x, y);
    }
    state.counters["boardPixels"] = whole.window().BoardView(Board::Dump).width();
}
BENCHMARK(BM_ClickToPaintedWindow)
    ->ArgsProduct({{0, 1}, {1, 0}, {0}})
    ->ArgNames({"large", "timed", "pause"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickToPaintedWindow)
    ->ArgsProduct({{0, 1}, {1}, {40}})
    ->ArgNames({"large", "timed", "pause"})
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvel

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    korvel::UseLargeOffscreenScreen(folder);
    return korvel::RunQtBenchmarks(argc, argv, [] { korvel::playing.reset(); });
}
