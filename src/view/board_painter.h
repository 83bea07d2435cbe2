// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "game.h"

#include <QColor>
#include <QRectF>
#include <optional>

namespace korvel {

// Draws the two boards and the piece view from the game: raised tiles, blocks
// shaded by age, the last-life dot, the skull of a dead block, the XOR marker
// around a group and the current piece. Margins are whole pixels, given in
// board units per pixel (p).
class BoardPainter {
public:
    BoardPainter(const Game& game, DrawingSurface& picBoard, DrawingSurface& picKorvel,
                 DrawingSurface& picPiece);

    // The three views cleared and scaled, the pixel sizes taken afresh and the
    // empty grids drawn. No block is drawn.
    void RebuildViews();

    // The raised grid of size x size cells.
    static void DrawGrid(DrawingSurface& surface, int size, float p);
    // The outline of cell (column, row) alone.
    static void DrawGrid(DrawingSurface& surface, float p, int column, int row);

    // The block of cell (column, row); nothing for a cell off the board or a
    // letter without a colour, such as a blank.
    void DrawBlock(int column, int row, char letter, Board board, int age = 0);
    // Toggles the marker around the group at vertex (AtX, AtY): a second call erases it.
    void FrameBoardKorvel(int AtX, int AtY, Board InBoard);
    // Draws the game's currentPiece over the piece view, which is not cleared first.
    void ShowPiece();

    float cellPerPixel() const { return cellPerPixel_; }
    float piecePerPixel() const { return piecePerPixel_; }

    // The colour of a block on a board, and in the piece view; none where
    // drawing stops.
    static std::optional<QColor> BoardColour(char letter, int age);
    static std::optional<QColor> PieceColour(char letter);
    // The symbol that tells a colour without its hue, over the block that
    // fills `block`, in a light tone that ages with the block: a plus on red,
    // a square on blue, a cross on purple, nothing on white or dead blocks.
    static void DrawShape(DrawingSurface& surface, char letter, int age, QRectF block, float p);

    static inline const QColor gridDark{64, 64, 64};
    static inline const QColor gridLight{247, 247, 247};
    static inline const QColor cellShadow{128, 128, 128};
    static inline const QColor markerGreen{0, 255, 0};
    static inline const QColor lastLifeYellow{255, 255, 0};

    // The view a board is drawn on, and the piece's.
    DrawingSurface& Surface(Board board);
    DrawingSurface& pieceView() { return picPiece_; }

private:
    const Game& game_;
    DrawingSurface& picBoard_;
    DrawingSurface& picKorvel_;
    DrawingSurface& picPiece_;
    float cellPerPixel_ = 0;
    float piecePerPixel_ = 0;
};

} // namespace korvel
