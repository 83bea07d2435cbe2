// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_painter.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

using Shape = DrawingSurface::Shape;

// A block's brightness: full when new, 16 steps darker for each age.
int Shade(int age) {
    return std::clamp(255 - 16 * age, 0, 255);
}

} // namespace

BoardPainter::BoardPainter(const Game& game, DrawingSurface& picBoard, DrawingSurface& picKorvel,
                           DrawingSurface& picPiece)
    : game_(game), picBoard_(picBoard), picKorvel_(picKorvel), picPiece_(picPiece) {
    // The boards fill most of the window: they keep no second copy of its pixels.
    picBoard_.SetRetainedDrawing(true);
    picKorvel_.SetRetainedDrawing(true);
}

void BoardPainter::RebuildViews() {
    picBoard_.Clear();
    picKorvel_.Clear();
    picPiece_.Clear();
    const int n = game_.settings().boardSize;
    const auto side = static_cast<float>(n);
    picBoard_.SetScale(side, side);
    picKorvel_.SetScale(side, side);
    cellPerPixel_ = picBoard_.UnitsPerPixel(side);
    piecePerPixel_ = picPiece_.UnitsPerPixel(2);
    picPiece_.SetScale(2, 2);
    DrawGrid(picBoard_, n, cellPerPixel_);
    DrawGrid(picKorvel_, n, cellPerPixel_);
    DrawGrid(picPiece_, 2, piecePerPixel_);
}

// Each cell gets a light top and left edge and a dark bottom and right edge,
// two pixels inside it: a raised tile.
void BoardPainter::DrawGrid(DrawingSurface& surface, int size, float p) {
    surface.SetPenWidth(3);
    for (int i = 0; i <= size; ++i) {
        for (int j = 0; j <= size; ++j) {
            const bool darkHere = i > 0 && j > 0;
            const bool lightHere = i < size && j < size;
            const auto x = static_cast<float>(i);
            const auto y = static_cast<float>(j);
            if (darkHere) {
                surface.Line({x - 2 * p, y - 2 * p}, {x - 2 * p, y - 1 + 2 * p}, gridDark);
            }
            if (lightHere) {
                surface.Line({x + 2 * p, y + 2 * p}, {x + 2 * p, y + 1 - 2 * p}, gridLight);
            }
            if (darkHere) {
                surface.Line({x - 1 + 2 * p, y - 2 * p}, {x - 2 * p, y - 2 * p}, gridDark);
            }
            if (lightHere) {
                surface.Line({x + 2 * p, y + 2 * p}, {x + 1 - 2 * p, y + 2 * p}, gridLight);
            }
        }
    }
    surface.SetPenWidth(1);
}

void BoardPainter::DrawGrid(DrawingSurface& surface, float p, int column, int row) {
    const auto a = static_cast<float>(column);
    const auto b = static_cast<float>(row);
    surface.SetPenWidth(3);
    surface.Line({a - 1 + 2 * p, b - 1 + 2 * p}, {a - 2 * p, b - 1 + 2 * p}, gridLight);
    surface.Line({a - 2 * p, b - 1 + 2 * p}, {a - 2 * p, b - 2 * p}, cellShadow);
    surface.Line({a - 1 + 2 * p, b - 1 + 2 * p}, {a - 1 + 2 * p, b - 2 * p}, gridLight);
    surface.Line({a - 1 + 2 * p, b - 2 * p}, {a - 2 * p, b - 2 * p}, cellShadow);
    surface.SetPenWidth(1);
}

void BoardPainter::DrawBlock(int column, int row, char letter, Board board, int age) {
    if (!game_.IsCell(column, row)) {
        return;
    }
    const std::optional<QColor> colour = BoardColour(letter, age);
    if (!colour) {
        return;
    }
    const float p = cellPerPixel_;
    const auto c = static_cast<float>(column);
    const auto r = static_cast<float>(row);
    DrawingSurface& surface = Surface(board);
    surface.SetForeColor(*colour);
    if (letter != Dead) {
        // Two pixels stay free at the top and left, four at the bottom and
        // right, so the grid's raised edges still show.
        surface.Line({c - 1 + 2 * p, r - 1 + 2 * p}, {c - 4 * p, r - 4 * p}, Shape::FilledBox);
        if (game_.settings().shapesOnBlocks) {
            DrawShape(surface, letter, age,
                      QRectF(QPointF(c - 1 + 2 * p, r - 1 + 2 * p), QPointF(c - 4 * p, r - 4 * p)),
                      p);
        }
        if (game_.settings().lives == age + 1) {
            surface.Line({c - 0.6f, r - 0.6f}, {c - 0.4f, r - 0.4f}, lastLifeYellow,
                         Shape::FilledBox);
        }
        return;
    }
    // No black box first: the skull's picture is opaque, a black ground over
    // its whole view box, and covers the box and a pixel more at the right
    // and bottom, so the box would never show; at 2160 pixels filling it
    // cost as much as copying the picture.
    DrawGrid(surface, p, column, row);
    const float side = 1 - 5 * p;
    surface.PaintPicture(QStringLiteral("dead"), QRectF(c - 1 + 2 * p, r - 1 + 2 * p, side, side));
}

void BoardPainter::FrameBoardKorvel(int AtX, int AtY, Board InBoard) {
    const float p = cellPerPixel_;
    const auto x = static_cast<float>(AtX);
    const auto y = static_cast<float>(AtY);
    DrawingSurface& surface = Surface(InBoard);
    surface.SetDrawMode(DrawingSurface::DrawMode::XorPen);
    surface.SetPenWidth(4);
    surface.Line({x - 1 + 2 * p, y - 1 + 2 * p}, {x + 1 - 2 * p, y + 1 - 2 * p}, markerGreen,
                 Shape::Box);
    surface.SetDrawMode(DrawingSurface::DrawMode::CopyPen);
    surface.SetPenWidth(1);
}

void BoardPainter::ShowPiece() {
    const Quad& piece = game_.currentPiece();
    if (piece == BlankQuad) {
        return;
    }
    const float q = piecePerPixel_;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const std::optional<QColor> colour = PieceColour(piece[i]);
        if (!colour) {
            break;
        }
        const float a = static_cast<float>(i % 2 + 1);
        const float b = static_cast<float>(i / 2 + 1);
        picPiece_.SetForeColor(*colour);
        picPiece_.Line({a - 1 + 2 * q, b - 1 + 2 * q}, {a - 4 * q, b - 4 * q}, Shape::FilledBox);
        if (game_.settings().shapesOnBlocks) {
            DrawShape(picPiece_, piece[i], 0,
                      QRectF(QPointF(a - 1 + 2 * q, b - 1 + 2 * q), QPointF(a - 4 * q, b - 4 * q)),
                      q);
        }
    }
}

std::optional<QColor> BoardPainter::BoardColour(char letter, int age) {
    const int s = Shade(age);
    switch (letter) {
    case White:
        return QColor(s, s, s);
    case Red:
        return QColor(s, 0, 0);
    case Blue:
        return QColor(0, 0, s);
    case Purple:
        return QColor(s, 0, s);
    case Dead:
        return QColor(Qt::black);
    default:
        return std::nullopt;
    }
}

std::optional<QColor> BoardPainter::PieceColour(char letter) {
    switch (letter) {
    case White:
        return QColor(Qt::white);
    case Red:
        return QColor(255, 0, 0);
    case Blue:
        return QColor(0, 0, 255);
    case Dead:
        return QColor(Qt::black);
    default:
        return std::nullopt;
    }
}

// Drawn with the surface's own lines, so they stay sharp at any pixel ratio.
// The arms reach past the last-life dot, which may cover the middle.
void BoardPainter::DrawShape(DrawingSurface& surface, char letter, int age, QRectF block, float p) {
    const int s = Shade(age);
    const QColor tone(s, s, s);
    const QPointF m = block.center();
    const qreal h = 0.25 * std::min(block.width(), block.height());
    surface.SetPenWidth(std::max(1, static_cast<int>(std::lround(0.3 * h / p))));
    switch (letter) {
    case Red:
        surface.Line({m.x() - h, m.y()}, {m.x() + h, m.y()}, tone);
        surface.Line({m.x(), m.y() - h}, {m.x(), m.y() + h}, tone);
        break;
    case Blue:
        surface.Line({m.x() - h, m.y() - h}, {m.x() + h, m.y() + h}, tone, Shape::Box);
        break;
    case Purple:
        surface.Line({m.x() - h, m.y() - h}, {m.x() + h, m.y() + h}, tone);
        surface.Line({m.x() - h, m.y() + h}, {m.x() + h, m.y() - h}, tone);
        break;
    default:
        break;
    }
    surface.SetPenWidth(1);
}

DrawingSurface& BoardPainter::Surface(Board board) {
    return board == Board::Dump ? picBoard_ : picKorvel_;
}

} // namespace korvel
