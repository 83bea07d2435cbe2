// SPDX-License-Identifier: GPL-3.0-or-later
// The boards as the window's backing store holds them, at whatever pixel
// ratio QT_SCALE_FACTOR gives the run: what a move sends, the drawing on the
// screen, and the sunken borders.
#include "korvel_fixture.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// The regions of the paint events a widget receives.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }

    std::vector<QRegion> regions;
};

class BoardWindowPaint : public KorvelTest {
protected:
    void MakeWith(const QByteArray& general) {
        WriteSettings(general);
        Make();
        dumpPaints = std::make_unique<PaintLog>(*c().picBoard);
        korvelPaints = std::make_unique<PaintLog>(*c().picKorvel);
    }

    // The pending paints done, and none logged.
    void Settle() {
        QApplication::processEvents();
        dumpPaints->regions.clear();
        korvelPaints->regions.clear();
    }

    // The window as its backing store holds it, in device pixels: what the
    // platform is sent. The store's image stays valid between paints.
    QImage Screen() {
        QPaintDevice* device = window().backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) {
            ADD_FAILURE() << "the window's backing store is not an image";
            return {};
        }
        QImage screen = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
        screen.setDevicePixelRatio(1);
        return screen;
    }

    // The device pixels of a rectangle of a widget, from the widget's top left
    // rounded as the toolkit rounds a widget's place.
    QRect DeviceRect(const QWidget& widget, const QRect& within) {
        const qreal ratio = window().devicePixelRatioF();
        const QPoint at = widget.mapTo(&window(), QPoint());
        return {QPoint(qRound(at.x() * ratio) + qRound(within.x() * ratio),
                       qRound(at.y() * ratio) + qRound(within.y() * ratio)),
                QSize(qRound(within.width() * ratio), qRound(within.height() * ratio))};
    }

    // The board's cells from first to last, column and row, in its own pixels.
    static QRect Cells(const DrawingSurface& surface, QPoint first, QPoint last) {
        const QPointF origin = surface.contentsRect().topLeft();
        return QRectF(surface.ToPixels(QPointF(first - QPoint(1, 1))) + origin,
                      surface.ToPixels(QPointF(last)) + origin)
            .toAlignedRect();
    }

    std::unique_ptr<PaintLog> dumpPaints;
    std::unique_ptr<PaintLog> korvelPaints;
};

const QByteArray largeStrategy = "Board size=8\nLives=3\nSound=False\nStrategy version=True\n";
const QByteArray largeTimed = "Board size=8\nLives=3\nSound=False\n";

// A strategy move ages both whole boards: each reaches the screen once, as
// one rectangle, after it has aged; in a small window with its border, which
// keeps the window's rectangle around both boards whole.
TEST_F(BoardWindowPaint, AStrategyMoveSendsEachWholeBoardOnceAsOneRectangle) {
    MakeWith(largeStrategy);
    c().mnuGStart->trigger();
    Settle();
    Move();
    QApplication::processEvents();
    for (const auto& [board, log] : {std::pair{c().picBoard, dumpPaints.get()},
                                     std::pair{c().picKorvel, korvelPaints.get()}}) {
        SCOPED_TRACE(board->objectName().toStdString());
        ASSERT_EQ(log->regions.size(), 1u);
        EXPECT_EQ(log->regions[0].rectCount(), 1);
        const QRect painted = log->regions[0].boundingRect();
        EXPECT_TRUE(painted.contains(board->contentsRect()) && board->rect().contains(painted));
    }
}

// A timed move changes the 4 x 4 cells around the landing place and the
// used Korvel group: only they are painted, once, each as one rectangle.
TEST_F(BoardWindowPaint, ATimedMovePaintsOnlyTheChangedCellsOnce) {
    MakeWith(largeTimed);
    c().mnuGStart->trigger();
    Settle();
    Move(4, 4);
    QApplication::processEvents();
    ASSERT_EQ(dumpPaints->regions.size(), 1u);
    ASSERT_EQ(korvelPaints->regions.size(), 1u);
    const QRect around = Cells(*c().picBoard, QPoint(3, 3), QPoint(6, 6));
    EXPECT_TRUE(QRegion(around).contains(dumpPaints->regions[0].boundingRect()))
        << "the Dump painted outside the cells around the landing place";
    EXPECT_EQ(dumpPaints->regions[0].rectCount(), 1);
    const QPoint pick(game().pickX(), game().pickY());
    const QRect group = Cells(*c().picKorvel, pick, pick + QPoint(1, 1));
    EXPECT_TRUE(QRegion(group).contains(korvelPaints->regions[0].boundingRect()))
        << "the Korvel painted outside the used group";
    EXPECT_EQ(korvelPaints->regions[0].rectCount(), 1);
}

// The boards keep no pixels of their own: what the screen shows of them is
// drawn there from their drawing, marker and skulls included, and matches
// what they report as their picture.
TEST_F(BoardWindowPaint, TheScreenShowsEachBoardsDrawing) {
    MakeWith(largeTimed);
    c().mnuGStart->trigger();
    for (const int x : {1, 3, 5, 7, 1, 3}) {
        Move(x, x == 1 ? 1 : 2);
    }
    QTest::mousePress(c().picBoard, Qt::RightButton, {}, Pixel(*c().picBoard, 5, 5));
    QApplication::processEvents();
    const QImage screen = Screen();
    for (DrawingSurface* board : {c().picBoard, c().picKorvel}) {
        SCOPED_TRACE(board->objectName().toStdString());
        EXPECT_TRUE(board->retainedDrawing());
        const QImage drawing = board->buffer().convertToFormat(QImage::Format_RGB32);
        const QRect interior = DeviceRect(*board, board->contentsRect());
        ASSERT_EQ(interior.size(), drawing.size());
        QImage shown = screen.copy(interior);
        shown.setDevicePixelRatio(drawing.devicePixelRatio());
        EXPECT_EQ(shown, drawing);
    }
    QTest::mouseRelease(c().picBoard, Qt::RightButton, {}, Pixel(*c().picBoard, 5, 5));
}

// The sunken border around each board, two rings of the palette's dark and
// light, shadow and midlight, lies on whole device pixels at every ratio:
// both boards' borders are alike and every pixel of them is painted.
TEST_F(BoardWindowPaint, BothBoardsHaveTheSameSunkenBorder) {
    MakeWith("Board size=5\nSound=False\n");
    QApplication::processEvents();
    const QImage screen = Screen();
    const QPalette& colours = c().picBoard->palette();
    const std::set<QRgb> borderColours{
        colours.color(QPalette::Dark).rgb(), colours.color(QPalette::Light).rgb(),
        colours.color(QPalette::Shadow).rgb(), colours.color(QPalette::Midlight).rgb()};
    std::array<QImage, 2> borders;
    std::size_t i = 0;
    for (DrawingSurface* board : {c().picBoard, c().picKorvel}) {
        SCOPED_TRACE(board->objectName().toStdString());
        const QRect outer = DeviceRect(*board, board->rect());
        const QRect inner = DeviceRect(*board, board->contentsRect()).translated(-outer.topLeft());
        QImage border = screen.copy(outer);
        int strays = 0;
        for (int y = 0; y < border.height(); ++y) {
            for (int x = 0; x < border.width(); ++x) {
                if (inner.contains(x, y)) {
                    border.setPixel(x, y, 0);
                } else if (!borderColours.contains(border.pixel(x, y))) {
                    ++strays;
                }
            }
        }
        EXPECT_EQ(strays, 0) << "pixels of the border in none of its colours";
        borders[i++] = border;
    }
    EXPECT_EQ(borders[0], borders[1]);
}

} // namespace
} // namespace korvel
