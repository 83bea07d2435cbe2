// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's drawing costs on the largest boards, in a window 2160
// pixels high: a whole layout pass with both boards redrawn, one block, one
// marker toggle.
#include "board_painter.h"
#include "large_offscreen_screen.h"
#include "main_window.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace korvel {
namespace {

class Cycling final : public RandomSource {
public:
    void SeedFromClock() override {}
    float NextFraction() override {
        const float fractions[] = {0.45f, 0.99f, 0.0f, 0.99f, 0.45f};
        return fractions[next_++ % std::size(fractions)];
    }

private:
    std::size_t next_ = 0;
};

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
        for (std::int16_t x = 1; x < 8; x += 2) {
            game.AgeKorvel();
            game.SelectGroup(x, x);
            game.RefreshPiece();
            if (const auto result = game.DropResult(x, 8 - x)) {
                game.PlacePiece(x, static_cast<std::int16_t>(8 - x), *result);
            }
        }
    }

    Cycling random;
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
    std::int16_t cell = 0;
    for (auto _ : state) {
        window.DrawBlock(static_cast<std::int16_t>(cell % 8 + 1),
                         static_cast<std::int16_t>(cell / 8 % 8 + 1), letter, Board::Dump, 7);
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

} // namespace
} // namespace korvel

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    korvel::UseLargeOffscreenScreen(folder);
    return korvel::RunQtBenchmarks(argc, argv, [] { korvel::playing.reset(); });
}
