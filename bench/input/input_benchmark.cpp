// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse events on the largest boards, in a window 2160 pixels high: a
// right-button move that takes the preview from one vertex to another, and a
// left click that lays the piece; beside them the keys that do the same, an
// arrow that takes the keyboard cursor and its preview to the next vertex and
// Space that lays the piece. Each is timed from the event being sent to the
// back buffer holding the new picture; the paint that shows the Dump is timed
// on its own.
#include "board_input.h"
#include "board_painter.h"
#include "game.h"
#include "qt_benchmark_main.h"
#include "seeded_random.h"
#include "surface_view.h"
#include "twips.h"
#include "vertex_mouse.h"
#include "window_layout.h"

#include <QApplication>
#include <QKeyEvent>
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
        ScatterPieces();
    }

    void NewGame() {
        game.ResetCounters();
        game.ResetBoardData();
        boards.RebuildViews();
        game.FillKorvel();
    }

    // A Dump of several colours and ages.
    void ScatterPieces() {
        for (int x = 1; x < maxBoardSize; x += 2) {
            Click(x, maxBoardSize - x);
        }
    }

    void Send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
        SendAtVertex(picBoard, type, x, y, button, buttons);
    }

    void Click(int x, int y) { ClickAtVertex(picBoard, x, y); }

    // A stroke of the key on the Dump: its press and its release.
    void Stroke(Qt::Key key) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QApplication::sendEvent(&picBoard, &event);
        }
    }

    // The keyboard cursor on the Dump's cell (x, y), which previews the piece
    // at vertex (x, y). A mouse event on the Dump takes the cursor off, and
    // the first key after that only shows it again.
    void MoveCursorTo(int x, int y) {
        picBoard.setFocus();
        if (input.cursorBoard() != Board::Dump) {
            Stroke(Qt::Key_Left);
        }
        while (input.cursorCell(Board::Dump) != QPoint(x, y)) {
            const QPoint cell = input.cursorCell(Board::Dump);
            Stroke(cell.x() < x   ? Qt::Key_Right
                   : cell.x() > x ? Qt::Key_Left
                   : cell.y() < y ? Qt::Key_Down
                                  : Qt::Key_Up);
        }
    }

    QWidget window;
    DrawingSurface picBoard{&window};
    DrawingSurface picKorvel{&window};
    DrawingSurface picPiece{&window};
    SeededRandom random{7};
    SurfaceView view;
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
std::optional<std::pair<int, int>> AllowedVertex(const Game& game, int from) {
    constexpr int groups = (maxBoardSize - 1) * (maxBoardSize - 1);
    for (int i = 0; i < groups; ++i) {
        const int k = (from + i) % groups;
        const auto x = k % (maxBoardSize - 1) + 1;
        const auto y = k / (maxBoardSize - 1) + 1;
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

// Where the next move lays the piece: the first vertex from `from` on where it
// fits, further along each time; a full Dump starts a new game.
std::pair<int, int> NextMove(Playing& p, int& from) {
    auto vertex = AllowedVertex(p.game, from);
    if (!vertex) {
        p.NewGame();
        vertex = AllowedVertex(p.game, from);
    }
    from += 5;
    return *vertex;
}

// Each click lays the piece where it fits, further along each time; a full
// Dump starts a new game between clicks.
void BM_LeftClickMove(benchmark::State& state) {
    Playing& p = Game8();
    int from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto vertex = NextMove(p, from);
        state.ResumeTiming();
        p.Click(vertex.first, vertex.second);
    }
    state.counters["boardPixels"] = p.picBoard.width();
}
BENCHMARK(BM_LeftClickMove)->Unit(benchmark::kMicrosecond);

// Two vertices side by side that take the piece, the cursor's one step apart.
std::optional<std::pair<int, int>> AllowedPairInARow(const Game& game) {
    for (int y = 1; y < maxBoardSize; ++y) {
        for (int x = 1; x + 1 < maxBoardSize; ++x) {
            if (game.DropResult(x, y) && game.DropResult(x + 1, y)) {
                return std::pair{x, y};
            }
        }
    }
    return std::nullopt;
}

// The keys' preview move: Right and Left in turn take the keyboard cursor, and
// the preview with it, from one vertex to the next and back.
void BM_CursorPreviewMove(benchmark::State& state) {
    Playing& p = Game8();
    auto pair = AllowedPairInARow(p.game);
    if (!pair) {
        // The clicks timed before may have filled the Dump.
        p.NewGame();
        p.ScatterPieces();
        pair = AllowedPairInARow(p.game);
    }
    if (!pair) {
        state.SkipWithError("no two vertices side by side take the piece");
        return;
    }
    p.MoveCursorTo(pair->first, pair->second);
    bool atFirst = true;
    for (auto _ : state) {
        p.Stroke(atFirst ? Qt::Key_Right : Qt::Key_Left);
        atFirst = !atFirst;
    }
    if (p.input.hotX() < 0) {
        state.SkipWithError("the cursor's moves showed no preview");
    }
    state.counters["boardPixels"] = p.picBoard.width();
}
BENCHMARK(BM_CursorPreviewMove)->Unit(benchmark::kMicrosecond);

// The keys' move: Space lays the piece at the cursor, which the arrows took
// to where the piece fits, further along each time, between the strokes
// timed. The stroke also previews the next piece at the cursor, as a player
// sees it.
void BM_KeyboardLay(benchmark::State& state) {
    Playing& p = Game8();
    int from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto vertex = NextMove(p, from);
        p.MoveCursorTo(vertex.first, vertex.second);
        const std::int32_t pieces = p.game.piecesPlaced();
        state.ResumeTiming();
        p.Stroke(Qt::Key_Space);
        if (p.game.piecesPlaced() != pieces + 1) {
            state.SkipWithError("Space laid no piece");
            break;
        }
    }
    state.counters["boardPixels"] = p.picBoard.width();
}
BENCHMARK(BM_KeyboardLay)->Unit(benchmark::kMicrosecond);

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
