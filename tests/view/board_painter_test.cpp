// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_rig.h"
#include "recording_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// Full-severity simulations of colour blindness, on linear RGB (Machado,
// Oliveira and Fernandes 2009), and normal sight.
using Simulation = std::array<std::array<double, 3>, 3>;
const std::map<std::string, Simulation> simulations{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// Undoes the sRGB curve for one channel of 0 to 255, because the simulation matrices and the
// luminance weights hold for linear light. The straight part ends at 0.04045 * 255 = 10.3, so
// values up to 10 are divided and those from 11 on go through the power.
double Linear(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The grey a viewer with that sight sees: the relative luminance of the
// simulated colour.
double SeenGrey(QRgb pixel, const Simulation& sight) {
    const std::array<double, 3> rgb{Linear(qRed(pixel)), Linear(qGreen(pixel)),
                                    Linear(qBlue(pixel))};
    std::array<double, 3> seen{};
    for (std::size_t i = 0; i < 3; ++i) {
        // The rows can lead out of the range 0 to 1: under protanopia pure green gives a red of
        // 1.052583 and pure blue one of -0.204868. Unclamped, a negative channel would pull the
        // luminance below what a screen can show.
        seen[i] = std::clamp(sight[i][0] * rgb[0] + sight[i][1] * rgb[1] + sight[i][2] * rgb[2],
                             0.0, 1.0);
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A board of 5 x 5 cells of 40 pixels (p = 1/40) and a piece view of 100 pixels.
class BoardPainterTest : public testing::Test, protected BoardRig<RecordingView> {
protected:
    BoardPainterTest() { boards.RebuildViews(); }

    // Coordinates count from the drawing's own top left, without the border: cell (1, 1) begins at
    // pixel (0, 0).
    static QColor At(DrawingSurface& surface, int x, int y) {
        return surface.buffer().pixelColor(x, y);
    }
    // The middle pixel of cell (column, row).
    QColor Middle(int column, int row) { return At(picBoard, column * 40 - 20, row * 40 - 20); }
};

TEST_F(BoardPainterTest, PixelSizesComeFromTheViews) {
    EXPECT_FLOAT_EQ(boards.cellPerPixel(), 5.0f / 200);
    EXPECT_FLOAT_EQ(boards.piecePerPixel(), 2.0f / 100);
    EXPECT_EQ(picBoard.scaleWidth(), 5);
    EXPECT_EQ(picPiece.scaleHeight(), 2);
}

// Each edge is sampled 2 pixels inside the tile, such as 42 and 78 for a cell from 40 to 80: light
// at the left and top, dark at the right and bottom, white between them.
TEST_F(BoardPainterTest, GridTilesAreRaised) {
    for (DrawingSurface* surface : {&picBoard, &picKorvel}) {
        // Cell (2, 3): x 40..80, y 80..120.
        EXPECT_EQ(At(*surface, 42, 100), BoardPainter::gridLight);
        EXPECT_EQ(At(*surface, 60, 82), BoardPainter::gridLight);
        EXPECT_EQ(At(*surface, 78, 100), BoardPainter::gridDark);
        EXPECT_EQ(At(*surface, 60, 118), BoardPainter::gridDark);
        EXPECT_EQ(At(*surface, 60, 100), QColor(Qt::white));
    }
    // Quadrant (2, 2) of the piece view: x and y 50..100.
    EXPECT_EQ(At(picPiece, 52, 75), BoardPainter::gridLight);
    EXPECT_EQ(At(picPiece, 75, 98), BoardPainter::gridDark);
}

TEST_F(BoardPainterTest, OneCellOutlineHasGreyShadows) {
    // With a column and row given, the right and bottom edges come out in cellShadow, where the
    // whole grid has gridDark.
    BoardPainter::DrawGrid(picBoard, boards.cellPerPixel(), 2, 3);
    EXPECT_EQ(At(picBoard, 42, 100), BoardPainter::gridLight);
    EXPECT_EQ(At(picBoard, 78, 100), BoardPainter::cellShadow);
    EXPECT_EQ(At(picBoard, 60, 118), BoardPainter::cellShadow);
}

// The expected fill loses 16 per age from each full channel, while empty channels stay 0: age 3
// gives 255 - 48 = 207 and age 7 gives 255 - 112 = 143. The dot is looked for at the cell's middle
// pixel.
struct BlockCase {
    char letter;
    std::int16_t age;
    QColor colour;
    bool dot;
};

TEST_F(BoardPainterTest, BlocksAreShadedByAgeWithADotInTheLastLife) {
    // Eight lives: a block of age 7 is in its last life.
    const BlockCase cases[] = {
        {'W', 0, {255, 255, 255}, false}, {'W', 3, {207, 207, 207}, false},
        {'W', 7, {143, 143, 143}, true},  {'R', 0, {255, 0, 0}, false},
        {'R', 6, {159, 0, 0}, false},     {'R', 7, {143, 0, 0}, true},
        {'B', 0, {0, 0, 255}, false},     {'B', 2, {0, 0, 223}, false},
        {'S', 0, {255, 0, 255}, false},   {'S', 7, {143, 0, 143}, true},
    };
    for (const BlockCase& c : cases) {
        // The same cell is used for each case, so a block must also cover the one before it: the
        // red block of age 0 follows a white one with a dot.
        boards.DrawBlock(2, 3, c.letter, Board::Dump, c.age);
        SCOPED_TRACE(testing::Message() << c.letter << " age " << c.age);
        // Ten pixels in from the cell's corner, clear of the dot in the middle.
        EXPECT_EQ(At(picBoard, 50, 90), c.colour);
        EXPECT_EQ(Middle(2, 3), c.dot ? BoardPainter::lastLifeYellow : c.colour);
        // Two pixels free at the top and left, four at the bottom and right.
        EXPECT_EQ(At(picBoard, 42, 82), c.colour);
        EXPECT_EQ(At(picBoard, 75, 115), c.colour);
        // An empty tile is white inside its edges, so the free margin around a white block may
        // match the block itself.
        if (c.colour != QColor(Qt::white)) {
            EXPECT_NE(At(picBoard, 41, 90), c.colour);
            EXPECT_NE(At(picBoard, 76, 90), c.colour);
            EXPECT_NE(At(picBoard, 50, 116), c.colour);
        }
    }
}

// The pixels of a block that stand out from its corner's grey are its symbol.
// Their mask owes nothing to hue, so two colours whose masks differ are told
// apart in greyscale, under every simulated sight and at every age.
TEST_F(BoardPainterTest, ShapesTellTheColoursApartInGreyscaleWithColourBlindness) {
    Settings settings = game.settings();
    settings.shapesOnBlocks = true;
    game.SetSettings(settings);
    constexpr double standsOut = 2.0;
    constexpr int enoughPixels = 60;
    for (const auto& [name, sight] : simulations) {
        std::map<char, std::vector<bool>> masks;
        for (const char letter : {'R', 'B', 'S'}) {
            // Age 0 must come first, since its mask is what the later ages are compared with. Age
            // 7 is left out because its dot would change the mask.
            for (const std::int16_t age : {0, 3, 6}) {
                SCOPED_TRACE(testing::Message() << name << " " << letter << " age " << age);
                boards.DrawBlock(2, 3, letter, Board::Dump, age);
                // The block inside cell (2, 3), without the grid's edges.
                const QImage block = picBoard.buffer().copy(42, 82, 34, 34);
                const double ground = SeenGrey(block.pixel(0, 0), sight);
                std::vector<bool> mask;
                for (int y = 0; y < block.height(); ++y) {
                    for (int x = 0; x < block.width(); ++x) {
                        mask.push_back(ContrastRatio(SeenGrey(block.pixel(x, y), sight), ground) >=
                                       standsOut);
                    }
                }
                // A colour without a symbol would still differ from the other two, so the pairs
                // below would not catch it. The least size is 60 of the block's 34 x 34 = 1156
                // pixels.
                EXPECT_GE(std::count(mask.begin(), mask.end(), true), enoughPixels);
                if (age == 0) {
                    masks[letter] = mask;
                } else {
                    EXPECT_EQ(mask, masks[letter]) << "the symbol keeps its shape as it ages";
                }
            }
        }
        for (const auto& [a, b] : {std::pair{'R', 'B'}, std::pair{'R', 'S'}, std::pair{'B', 'S'}}) {
            const std::vector<bool>& first = masks[a];
            const std::vector<bool>& second = masks[b];
            int differing = 0;
            for (std::size_t i = 0; i < first.size(); ++i) {
                // Counts the pixels that belong to just one of the two symbols. A symbol of 100
                // pixels lying wholly inside one of 150 differs by 50, which is too few.
                differing += first[i] != second[i] ? 1 : 0;
            }
            EXPECT_GE(differing, enoughPixels) << name << ": " << a << " and " << b;
        }
    }
}

TEST_F(BoardPainterTest, ShapesGoUnderTheMarkerAndOnThePiece) {
    Settings settings = game.settings();
    settings.shapesOnBlocks = true;
    game.SetSettings(settings);
    // Both ends are included, as QRect's right and bottom name the last pixel inside: {42, 42, 34,
    // 34} covers 42 to 75.
    const auto whitePixels = [](DrawingSurface& surface, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += At(surface, x, y) == QColor(Qt::white) ? 1 : 0;
            }
        }
        return count;
    };
    boards.DrawBlock(2, 2, 'R', Board::Korvel);
    EXPECT_GT(whitePixels(picKorvel, {42, 42, 34, 34}), 0);
    const QImage shaped = picKorvel.buffer().copy();
    boards.FrameBoardKorvel(2, 2, Board::Korvel);
    // Without this check a marker that draws nothing would pass the erasing check below.
    EXPECT_NE(picKorvel.buffer(), shaped);
    boards.FrameBoardKorvel(2, 2, Board::Korvel);
    EXPECT_EQ(picKorvel.buffer(), shaped) << "the marker erases itself over a symbol";

    game.InsertPiece(1, 1, 'R', Board::Korvel);
    game.InsertPiece(2, 1, 'B', Board::Korvel);
    game.InsertPiece(1, 2, 'W', Board::Korvel);
    game.SelectGroup(1, 1);
    game.RefreshPiece();
    boards.ShowPiece();
    // The area 3 to 44 lies within the block's 2 to 45, so the white of the tile around it is not
    // counted.
    EXPECT_GT(whitePixels(picPiece, {3, 3, 42, 42}), 0) << "red";
    EXPECT_GT(whitePixels(picPiece, {53, 3, 42, 42}), 0) << "blue";
}

TEST_F(BoardPainterTest, ADeadBlockIsBlackWithTheSkullAndNoDot) {
    boards.DrawBlock(4, 2, 'D', Board::Korvel, 7);
    // Cell (4, 2): x 120..160, y 40..80; the skull's corners are black.
    EXPECT_EQ(At(picKorvel, 155, 44), QColor(Qt::black));
    // More than two colours means that there are greys beside the black and white.
    std::set<QRgb> colours;
    for (int y = 43; y < 75; ++y) {
        for (int x = 123; x < 155; ++x) {
            colours.insert(At(picKorvel, x, y).rgb());
        }
    }
    EXPECT_GT(colours.size(), 2u) << "the skull shows in whites and greys";
    EXPECT_EQ(colours.count(BoardPainter::lastLifeYellow.rgb()), 0u);
    EXPECT_EQ(At(picKorvel, 158, 60), BoardPainter::cellShadow);
}

// A board is drawn again whole after every layout pass and every age: a dead
// block drawn over itself must look as it did the first time, at any size
// (at some, the skull's picture comes out a hair short of opaque).
TEST_F(BoardPainterTest, ADeadBlockDrawnAgainLooksTheSame) {
    // The sizes mix whole and broken cell widths: 204 gives 200 / 5 = 40 pixels, 180 gives 176 / 5
    // = 35.2.
    for (const int side : {180, 186, 204, 324, 339, 517, 615, 1002, 1284}) {
        picBoard.resize(side, side);
        boards.RebuildViews();
        boards.DrawBlock(3, 3, 'D', Board::Dump, 7);
        const QImage once = picBoard.buffer().copy();
        // A picture short of opaque lets some of what lies below show through, and repeating the
        // drawing lets even a small drift add up.
        for (int again = 0; again < 5; ++again) {
            boards.DrawBlock(3, 3, 'D', Board::Dump, 7);
        }
        EXPECT_TRUE(picBoard.buffer() == once) << "on a board of " << side << " pixels";
    }
}

TEST_F(BoardPainterTest, CellsOffTheBoardAndBlankLettersDrawNothing) {
    const QImage before = picBoard.buffer().copy();
    for (const auto& [column, row] :
         {std::pair{0, 1}, std::pair{1, 0}, std::pair{6, 3}, std::pair{3, 6}}) {
        boards.DrawBlock(column, row, 'R', Board::Dump);
    }
    boards.DrawBlock(3, 3, ' ', Board::Dump);
    boards.DrawBlock(3, 3, 'X', Board::Dump);
    EXPECT_EQ(picBoard.buffer(), before);
}

TEST_F(BoardPainterTest, MarkerIsGreenXorAndASecondCallErasesIt) {
    boards.DrawBlock(2, 2, 'R', Board::Korvel);
    const QImage before = picKorvel.buffer().copy();
    // Exclusive or with green flips just the green channel, so (255, 255, 255) becomes (255, 0,
    // 255), and a second flip restores it.
    boards.FrameBoardKorvel(2, 2, Board::Korvel);
    // The group of cells (2..3, 2..3), marked 2 pixels inside: pixels 40..43
    // on the left, where column 40 lies between the grid's edges.
    EXPECT_EQ(At(picKorvel, 40, 100), QColor(255, 0, 255)) << "white turns magenta";
    EXPECT_EQ(At(picKorvel, 44, 100), QColor(Qt::white)) << "4 pixels wide";
    EXPECT_EQ(At(picKorvel, 60, 42), QColor(255, 255, 0)) << "red turns yellow";
    EXPECT_EQ(At(picBoard, 42, 100), BoardPainter::gridLight) << "the Dump is not touched";
    boards.FrameBoardKorvel(2, 2, Board::Korvel);
    EXPECT_EQ(picKorvel.buffer(), before);

    const QImage dump = picBoard.buffer().copy();
    // Cells (4..5, 4..5) are the last group that fits on the board.
    boards.FrameBoardKorvel(4, 4, Board::Dump);
    EXPECT_NE(picBoard.buffer(), dump);
    boards.FrameBoardKorvel(4, 4, Board::Dump);
    EXPECT_EQ(picBoard.buffer(), dump);
}

TEST_F(BoardPainterTest, PieceViewShowsFullColoursUntilALetterWithoutOne) {
    const QImage empty = picPiece.buffer().copy();
    boards.ShowPiece();
    EXPECT_EQ(picPiece.buffer(), empty) << "a blank piece leaves the view alone";

    for (const auto& [x, y, letter] : {std::tuple{1, 1, 'D'}, std::tuple{2, 1, 'D'},
                                       std::tuple{1, 2, 'D'}, std::tuple{2, 2, 'D'}}) {
        game.InsertPiece(x, y, letter, Board::Korvel);
    }
    game.SelectGroup(1, 1);
    game.RefreshPiece();
    boards.ShowPiece();
    game.InsertPiece(1, 1, 'R', Board::Korvel);
    game.InsertPiece(2, 1, 'B', Board::Korvel);
    game.InsertPiece(1, 2, 'S', Board::Korvel);
    game.InsertPiece(2, 2, 'W', Board::Korvel);
    game.RefreshPiece();
    boards.ShowPiece();
    EXPECT_EQ(At(picPiece, 25, 25), QColor(255, 0, 0));
    EXPECT_EQ(At(picPiece, 75, 25), QColor(0, 0, 255));
    EXPECT_EQ(At(picPiece, 25, 75), QColor(Qt::black)) << "purple stops the drawing";
    EXPECT_EQ(At(picPiece, 75, 75), QColor(Qt::black));
    // Two pixels free at the top and left, four at the bottom and right.
    EXPECT_EQ(At(picPiece, 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(At(picPiece, 45, 45), QColor(255, 0, 0));
    EXPECT_NE(At(picPiece, 46, 30), QColor(255, 0, 0));
}

} // namespace
} // namespace korvel
