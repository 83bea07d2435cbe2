// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_record.h"
#include "drawing_surface.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace korvel {
namespace {

using Record = DrawingRecord;

QImage White(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Whatever the record dropped or cancelled, replaying it gives the pixels of
// drawing every operation in turn: random fills, copy and XOR, over and
// beside each other, with XOR fills drawn twice at times and not always
// balanced; with the record's grid of tiles over the whole picture and over
// only a part of it, so that some operations lie beyond the grid; with small
// fills, over which the background goes whole first, and large ones, which
// leave it only where they do not lie.
TEST(DrawingRecord, ReplayGivesThePixelsOfDrawingEveryOperationInTurn) {
    std::mt19937 random(17);
    const auto number = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    const QSize size(160, 160);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Record record;
        if (round % 2 == 1) {
            record.SetExtent(QSize(100, 70));
        }
        QImage drawn = White(size);
        std::vector<Record::Operation> xors;
        for (int i = 0; i < 200; ++i) {
            Record::Operation operation;
            if (!xors.empty() && number(3) == 0) {
                operation = xors[static_cast<std::size_t>(number(static_cast<int>(xors.size())))];
            } else {
                const bool large = round % 4 >= 2;
                const auto side = [&] { return large ? 60 + number(90) : 1 + number(40); };
                const QRect pixels(number(150), number(150), side(), side());
                const QRgb colour = qRgb(number(4) * 85, number(2) * 255, number(3) * 127);
                operation = Record::Fill(pixels, colour, number(2) == 0);
                if (operation.xorPen) {
                    xors.push_back(operation);
                }
            }
            Record::Apply(operation, drawn, QPoint(), drawn.rect());
            record.Add(operation);
        }
        QImage replayed(size, QImage::Format_RGB32);
        replayed.fill(Qt::black);
        record.Replay(replayed, QPoint(), replayed.rect(), QColor(Qt::white).rgb());
        ASSERT_EQ(replayed, drawn);
        // A part alone, as a repaint of a few cells asks for it.
        const QRect part(number(120), number(120), 1 + number(40), 1 + number(40));
        replayed.fill(Qt::black);
        record.Replay(replayed, QPoint(), part, QColor(Qt::white).rgb());
        ASSERT_EQ(replayed.copy(part), drawn.copy(part));
    }
}

// A view redrawn again and again keeps a record as long as what shows: the
// covered blocks go, and the marker taken off goes with the marker put on.
TEST(DrawingRecord, StaysAsLongAsWhatShows) {
    Record record;
    const auto block = [](int cell) { return QRect(cell * 10 + 2, 2, 6, 6); };
    const auto drawBoard = [&](QRgb colour) {
        for (int cell = 0; cell < 8; ++cell) {
            record.Add(Record::Fill(block(cell), colour));
            record.Add(Record::Fill(block(cell).adjusted(2, 2, -2, -2), qRgb(255, 255, 0)));
        }
    };
    const Record::Operation marker = Record::Fill(QRect(0, 0, 20, 10), qRgb(0, 255, 0), true);
    drawBoard(qRgb(255, 0, 0));
    const std::size_t shown = record.size();
    for (int pass = 0; pass < 50; ++pass) {
        record.Add(marker);
        record.Add(marker);
        drawBoard(qRgb(pass, 0, 0));
    }
    EXPECT_EQ(record.size(), shown);
}

// The same drawing on a surface with a back buffer and on one that keeps
// its drawing as operations: lines, outlines, filled boxes, a diagonal, a
// picture, and an XOR marker put on, drawn under and taken off.
TEST(DrawingRecord, ARetainedSurfaceShowsWhatABufferedOneDoes) {
    DrawingSurface buffered;
    DrawingSurface retained;
    retained.SetRetainedDrawing(true);
    for (DrawingSurface* surface : {&buffered, &retained}) {
        surface->resize(104, 104);
        surface->SetScale(2, 2);
        surface->SetPenWidth(3);
        surface->Line({0.1, 0.1}, {0.1, 1.9}, QColor(64, 64, 64));
        surface->Line({0.2, 0.2}, {0.9, 0.9}, QColor(255, 0, 0), DrawingSurface::Shape::FilledBox);
        surface->PaintPicture(QStringLiteral("dead"), QRectF(1.05, 0.05, 0.9, 0.9));
        surface->SetPenWidth(2);
        surface->Line({1.1, 1.1}, {1.9, 1.8}, QColor(207, 207, 207));
        surface->SetDrawMode(DrawingSurface::DrawMode::XorPen);
        surface->SetPenWidth(4);
        surface->Line({0.15, 0.15}, {1.85, 1.85}, QColor(0, 255, 0), DrawingSurface::Shape::Box);
        surface->SetDrawMode(DrawingSurface::DrawMode::CopyPen);
        surface->Line({0.5, 1.2}, {0.9, 1.9}, QColor(0, 0, 255), DrawingSurface::Shape::FilledBox);
        surface->SetDrawMode(DrawingSurface::DrawMode::XorPen);
        surface->Line({0.15, 0.15}, {1.85, 1.85}, QColor(0, 255, 0), DrawingSurface::Shape::Box);
        surface->SetDrawMode(DrawingSurface::DrawMode::CopyPen);
        surface->SetPenWidth(1);
    }
    EXPECT_EQ(retained.buffer(), buffered.buffer());
    retained.Clear();
    buffered.Clear();
    EXPECT_EQ(retained.buffer(), buffered.buffer());
}

} // namespace
} // namespace korvel
