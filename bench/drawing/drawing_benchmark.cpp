// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing record of a board: a whole board's blocks drawn again over its
// grid, as a strategy move does, and the replay of the whole board into a
// window's pixels; on 3 x 3 and 8 x 8 boards of the same size in pixels, so
// that the figures tell how the cost grows with the cells.
#include "drawing_record.h"

#include <QImage>
#include <QRect>
#include <benchmark/benchmark.h>

namespace korvel {
namespace {

// The board's side in device pixels, about the default window's.
constexpr int boardPixels = 280;

// The grid's raised edges, as the board painter draws them: at each vertex a
// dark band closing the cell above and to the left and a light band opening
// the cell below and to the right, three pixels wide.
void DrawGrid(DrawingRecord& record, int cells) {
    const int cell = boardPixels / cells;
    const QRgb dark = qRgb(128, 128, 128);
    const QRgb light = qRgb(255, 255, 255);
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            const int x = i * cell;
            const int y = j * cell;
            if (i > 0 && j > 0) {
                record.Add(DrawingRecord::Fill(QRect(x - 3, y - cell + 1, 3, cell - 2), dark));
                record.Add(DrawingRecord::Fill(QRect(x - cell + 1, y - 3, cell - 2, 3), dark));
            }
            if (i < cells && j < cells) {
                record.Add(DrawingRecord::Fill(QRect(x + 1, y + 1, 3, cell - 2), light));
                record.Add(DrawingRecord::Fill(QRect(x + 1, y + 1, cell - 2, 3), light));
            }
        }
    }
}

// Every block, inside the grid's edges, in a shade that changes each pass.
void DrawBlocks(DrawingRecord& record, int cells, int pass) {
    const int cell = boardPixels / cells;
    const QRgb colour = qRgb(255 - pass % 16 * 16, 0, 0);
    for (int column = 0; column < cells; ++column) {
        for (int row = 0; row < cells; ++row) {
            record.Add(DrawingRecord::Fill(
                QRect(column * cell + 4, row * cell + 4, cell - 8, cell - 8), colour));
        }
    }
}

DrawingRecord Board(int cells) {
    DrawingRecord record;
    record.SetExtent(QSize(boardPixels, boardPixels));
    DrawGrid(record, cells);
    DrawBlocks(record, cells, 0);
    return record;
}

void BM_AddWholeBoard(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    DrawingRecord record = Board(cells);
    int pass = 0;
    for (auto _ : state) {
        DrawBlocks(record, cells, ++pass);
        benchmark::DoNotOptimize(record.size());
    }
    state.counters["operations"] = static_cast<double>(record.size());
    state.counters["per_cell_ns"] = benchmark::Counter(
        static_cast<double>(cells * cells),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddWholeBoard)->ArgName("cells")->Arg(3)->Arg(8);

void BM_ReplayWholeBoard(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    const DrawingRecord record = Board(cells);
    QImage window(boardPixels, boardPixels, QImage::Format_RGB32);
    for (auto _ : state) {
        record.Replay(window, QPoint(), window.rect(), qRgb(255, 255, 255));
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["operations"] = static_cast<double>(record.size());
}
BENCHMARK(BM_ReplayWholeBoard)->ArgName("cells")->Arg(3)->Arg(8);

// One block's pixels repainted, as a timed move's do, on the whole board's record.
void BM_ReplayOneBlock(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    const DrawingRecord record = Board(cells);
    const int cell = boardPixels / cells;
    QImage window(boardPixels, boardPixels, QImage::Format_RGB32);
    const QRect block(cell, cell, cell, cell);
    for (auto _ : state) {
        record.Replay(window, QPoint(), block, qRgb(255, 255, 255));
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_ReplayOneBlock)->ArgName("cells")->Arg(3)->Arg(8);

} // namespace
} // namespace korvel

BENCHMARK_MAIN();
