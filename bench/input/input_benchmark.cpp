// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse events on the largest boards, in a window 2160 pixels high: a
// right-button move that takes the preview from one vertex to another, and a
// left click that lays the piece. Each is timed from the event being sent to
// the back buffer holding the new picture; the paint that shows the Dump is
// timed on its own.
#include "board_input.h"
#include "board_painter.h"
#include "game.h"
#include "qt_benchmark_main.h"
#include "seeded_random.h"
#include "surface_view.h"
#include "twips.h"
#include "window_layout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace korvel {
namespace {

constexpr int windowHeight = 2160;

// Both 8 x 8 boards and the piece view at the sizes the layout gives a window
// of windowHeight pixels, with a game under way.
struct Playing {
    Playing() {
        WindowLayout layout;
        const double inner = ToTwips(windowHeight);
        layout.AlignStatusBar(layout.OuterWidthFor(inner), inner);
        layout.LayOut(layout.OuterWidthFor(inner));
        const QRect board = ToPixels(layout.picBoard);
        picBoard.setGeometry(0, 0, board.width(), board.height());
        picKorvel.setGeometry(board.width(), 0, board.width(), board.height());
        const QRect piece = ToPixels(layout.picPiece);
        picPiece.setGeometry(2 * board.width(), 0, piece.width(), piece.height());
        window.resize(2 * board.width() + piece.width(), board.height());
        window.show();
        QApplication::processEvents();

        view.Attach(boards);
        Settings settings = game.settings();
        settings.boardSize = maxBoardSize;
        settings.soundOn = false;
        game.SetSettings(settings);
        game.SetScoreFactor(ComputeScoreFactor(game.settings()));
        NewGame();
        // A Dump of several colours and ages.
        for (std::int16_t x = 1; x < maxBoardSize; x += 2) {
            Click(x, static_cast<std::int16_t>(maxBoardSize - x));
        }
    }

    void NewGame() {
        game.ResetCounters();
        game.ResetBoardData();
        boards.RebuildViews();
        input.GiveDropPointer();
        game.FillKorvel();
    }

    void Send(QEvent::Type type, std::int16_t x, std::int16_t y, Qt::MouseButton button,
              Qt::MouseButtons buttons) {
        const QPointF pixel = QPointF(picBoard.contentsRect().topLeft()) +
                              picBoard.ToPixels(QPointF(x - 0.5, y - 0.5));
        QMouseEvent event(type, pixel, picBoard.mapToGlobal(pixel), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&picBoard, &event);
    }

    void Click(std::int16_t x, std::int16_t y) {
        Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }

    QWidget window;
    DrawingSurface picBoard{&window};
    DrawingSurface picKorvel{&window};
    DrawingSurface picPiece{&window};
    SeededRandom random{7};
    SurfaceView view{picBoard, picKorvel};
    Game game{view, random};
    BoardPainter boards{game, picBoard, picKorvel, picPiece};
    BoardInput input{game, boards, picBoard, picKorvel};
};

// Made by the first benchmark that needs it, gone before the application.
std::unique_ptr<Playing> playing;

Playing& Game8() {
    if (!playing) {
        playing = std::make_unique<Playing>();
    }
    return *playing;
}

// A vertex where the piece fits, searched from `from` on; none when the Dump is full.
std::optional<std::pair<std::int16_t, std::int16_t>> AllowedVertex(const Game& game, int from) {
    constexpr int groups = (maxBoardSize - 1) * (maxBoardSize - 1);
    for (int i = 0; i < groups; ++i) {
        const int k = (from + i) % groups;
        const auto x = static_cast<std::int16_t>(k % (maxBoardSize - 1) + 1);
        const auto y = static_cast<std::int16_t>(k / (maxBoardSize - 1) + 1);
        if (game.DropResult(x, y)) {
            return std::pair{x, y};
        }
    }
    return std::nullopt;
}

void BM_RightButtonPreviewMove(benchmark::State& state) {
    Playing& p = Game8();
    const auto first = AllowedVertex(p.game, 0);
    const auto second = AllowedVertex(p.game, 24);
    if (!first || !second || *first == *second) {
        state.SkipWithError("no two vertices take the piece");
        return;
    }
    p.Send(QEvent::MouseButtonPress, first->first, first->second, Qt::RightButton, Qt::RightButton);
    bool atFirst = true;
    for (auto _ : state) {
        const auto& [x, y] = atFirst ? *second : *first;
        p.Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::RightButton);
        atFirst = !atFirst;
    }
    p.Send(QEvent::MouseButtonRelease, first->first, first->second, Qt::RightButton, Qt::NoButton);
    state.counters["boardPixels"] = p.picBoard.width();
}
BENCHMARK(BM_RightButtonPreviewMove)->Unit(benchmark::kMicrosecond);

// Each click lays the piece where it fits, further along each time; a full
// Dump starts a new game between clicks.
void BM_LeftClickMove(benchmark::State& state) {
    Playing& p = Game8();
    int from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto vertex = AllowedVertex(p.game, from);
        if (!vertex) {
            p.NewGame();
            vertex = AllowedVertex(p.game, from);
        }
        from += 5;
        state.ResumeTiming();
        p.Click(vertex->first, vertex->second);
    }
    state.counters["boardPixels"] = p.picBoard.width();
}
BENCHMARK(BM_LeftClickMove)->Unit(benchmark::kMicrosecond);

// What showing the Dump's new picture then costs: the paint copies the buffer.
void BM_PaintDump(benchmark::State& state) {
    Playing& p = Game8();
    for (auto _ : state) {
        p.picBoard.repaint();
    }
}
BENCHMARK(BM_PaintDump)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvel

int main(int argc, char** argv) {
    return korvel::RunQtBenchmarks(argc, argv, [] { korvel::playing.reset(); });
}
