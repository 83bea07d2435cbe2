// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_rig.h"
#include "recording_view.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(HighDpi, DrawingUsesEveryDevicePixel) {
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
    DrawingSurface surface;
    surface.resize(105, 105);
    surface.SetScale(2, 2);
    const QImage& buffer = surface.buffer();
    EXPECT_EQ(buffer.size(), QSize(202, 202));
    EXPECT_EQ(buffer.devicePixelRatio(), 2.0);
    // 1.5 units is 75.75 pixels: an edge at device pixel 151.5, which a
    // picture drawn at one pixel per unit and scaled up could not have.
    surface.Line({1.5, 0}, {2, 2}, QColor(255, 0, 0), DrawingSurface::Shape::FilledBox);
    EXPECT_EQ(surface.buffer().pixelColor(151, 10), QColor(Qt::white));
    EXPECT_EQ(surface.buffer().pixelColor(152, 10), QColor(255, 0, 0));
}

class HighDpiBoards : public testing::Test, protected BoardRig<RecordingView> {};

TEST_F(HighDpiBoards, GridAndBlockEdgesAreSharp) {
    boards.RebuildViews();
    boards.DrawBlock(2, 3, 'R', Board::Dump, 0);
    const QImage& buffer = picBoard.buffer();
    // Cell (2, 3) spans device pixels 80..160 across. Its dark right edge, 3
    // pixels wide around 2 pixels inside, is 6 device pixels wide, and the
    // block stops 4 pixels (8 device pixels) short of the cell's edge: every
    // change of colour falls between two neighbouring device pixels.
    const int y = 200;
    EXPECT_EQ(buffer.pixelColor(83, y), BoardPainter::gridLight);
    EXPECT_EQ(buffer.pixelColor(84, y), QColor(255, 0, 0));
    EXPECT_EQ(buffer.pixelColor(151, y), QColor(255, 0, 0));
    EXPECT_EQ(buffer.pixelColor(152, y), QColor(Qt::white));
    EXPECT_EQ(buffer.pixelColor(153, y), BoardPainter::gridDark);
    EXPECT_EQ(buffer.pixelColor(158, y), BoardPainter::gridDark);
    EXPECT_EQ(buffer.pixelColor(159, y), QColor(Qt::white));
}

// Drawn on the device pixels, a symbol has no blended edge: every pixel of a
// block is the block's colour or the symbol's tone.
TEST_F(HighDpiBoards, ShapesOnBlocksAreSharp) {
    Settings settings = game.settings();
    settings.shapesOnBlocks = true;
    game.SetSettings(settings);
    boards.RebuildViews();
    for (const char letter : {'R', 'B', 'S'}) {
        SCOPED_TRACE(letter);
        boards.DrawBlock(2, 3, letter, Board::Dump, 3);
        const QImage& buffer = picBoard.buffer();
        const QColor block = *BoardPainter::BoardColour(letter, 3);
        const QColor tone(207, 207, 207);
        int toned = 0;
        // The block: device pixels 84..151 across and 164..231 down.
        for (int y = 164; y < 232; ++y) {
            for (int x = 84; x < 152; ++x) {
                const QColor colour = buffer.pixelColor(x, y);
                ASSERT_TRUE(colour == block || colour == tone) << x << ", " << y;
                toned += colour == tone ? 1 : 0;
            }
        }
        EXPECT_GT(toned, 0);
    }
}

} // namespace
} // namespace korvel
