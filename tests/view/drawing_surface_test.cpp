// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace korvel {
namespace {

using Shape = DrawingSurface::Shape;

// A surface of 100 x 100 pixels inside its 2-pixel sunken border, scaled (0,0)-(2,2).
class DrawingSurfaceTest : public testing::Test {
protected:
    // The sunken border takes 2 pixels on each side, so 104 leaves an interior of 100. Two user
    // units spread over it make 50 pixels to the unit, the factor behind the pixel positions in
    // these tests.
    DrawingSurfaceTest() {
        surface.resize(104, 104);
        surface.SetScale(2, 2);
    }

    // Coordinates here are those of the buffer, which begins inside the border, so they are 2 less
    // than widget coordinates both across and down. The buffer is asked for anew at each call, so
    // a resize in between is seen.
    QColor At(int x, int y) { return surface.buffer().pixelColor(x, y); }

    DrawingSurface surface;
};

TEST_F(DrawingSurfaceTest, BufferCoversTheInteriorAndStartsWhite) {
    EXPECT_EQ(surface.interiorSize(), QSizeF(100, 100));
    EXPECT_EQ(surface.buffer().size(), QSize(100, 100));
    EXPECT_EQ(At(0, 0), QColor(Qt::white));
    EXPECT_EQ(At(99, 99), QColor(Qt::white));
}

// The box from 0 to 1 unit covers pixels 0 to 49: its far edge lies at 1 * 50 = 50, and that pixel
// stays white. ToUser goes the other way, 75 / 50 = 1.5 and 25 / 50 = 0.5.
TEST_F(DrawingSurfaceTest, UserUnitsMapOntoTheInterior) {
    surface.Line({0, 0}, {1, 1}, QColor(255, 0, 0), Shape::FilledBox);
    EXPECT_EQ(At(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(49, 49), QColor(255, 0, 0));
    EXPECT_EQ(At(50, 50), QColor(Qt::white));
    EXPECT_EQ(surface.ToUser({75, 25}), QPointF(1.5, 0.5));
}

// A surface not laid out yet, without height, must not divide by nothing.
TEST_F(DrawingSurfaceTest, UnitsPerPixelSpreadTheUnitsOverTheInteriorsHeight) {
    EXPECT_FLOAT_EQ(surface.UnitsPerPixel(2), 0.02f);
    EXPECT_FLOAT_EQ(surface.UnitsPerPixel(5), 0.05f);
    // Only the border is left, an interior of height 0. The units then come back undivided, as if
    // the height were one pixel.
    surface.resize(4, 4);
    EXPECT_FLOAT_EQ(surface.UnitsPerPixel(5), 5);
}

TEST_F(DrawingSurfaceTest, ClearWhitensAndAResizeStartsAfresh) {
    surface.Line({0, 0}, {2, 2}, QColor(0, 0, 255), Shape::FilledBox);
    surface.Clear();
    EXPECT_EQ(At(50, 50), QColor(Qt::white));
    // The fill makes the last check count: without blue in the old buffer, white after the resize
    // would not show that the drawing was dropped. The new buffer is 64 - 4 by 44 - 4 pixels.
    surface.Line({0, 0}, {2, 2}, QColor(0, 0, 255), Shape::FilledBox);
    surface.resize(64, 44);
    EXPECT_EQ(surface.buffer().size(), QSize(60, 40));
    EXPECT_EQ(At(30, 20), QColor(Qt::white));
}

TEST_F(DrawingSurfaceTest, XorPenFlipsEachPixelOnceAndTwiceRestores) {
    // Red on the left half and white on the right give the XOR two backgrounds. The outline runs
    // along pixel 10 and pixel 90: green over red gives (255, 255, 0), green over white gives
    // (255, 0, 255), and the middle at (50, 50) is not touched.
    surface.Line({0, 0}, {1, 2}, QColor(255, 0, 0), Shape::FilledBox);
    const QImage before = surface.buffer().copy();
    surface.SetDrawMode(DrawingSurface::DrawMode::XorPen);
    surface.SetPenWidth(4);
    surface.Line({0.2, 0.2}, {1.8, 1.8}, QColor(0, 255, 0), Shape::Box);
    // Corners included: four separate lines would flip them back.
    EXPECT_EQ(At(10, 10), QColor(255, 255, 0));
    EXPECT_EQ(At(90, 10), QColor(255, 0, 255));
    EXPECT_EQ(At(90, 90), QColor(255, 0, 255));
    EXPECT_EQ(At(50, 50), QColor(Qt::white));
    surface.Line({0.2, 0.2}, {1.8, 1.8}, QColor(0, 255, 0), Shape::Box);
    EXPECT_EQ(surface.buffer(), before);
}

// A position meant to lie halfway between two pixels comes with the noise of
// single-precision user units, on either side of the half: whichever side,
// a line, an outline, a filled box or a picture covers the same pixels.
TEST_F(DrawingSurfaceTest, RoundingNoiseAtAHalfPixelMovesNothing) {
    const QColor blue(0, 0, 255);
    const std::function<void(float x)> drawings[] = {
        [&](float x) { surface.Line(QPointF(x, 0.5), QPointF(x, 1.5), blue); },
        [&](float x) { surface.Line(QPointF(x, 0.5), QPointF(1.5, 1.5), blue, Shape::Box); },
        [&](float x) { surface.Line(QPointF(x, 0.5), QPointF(1.5, 1.5), blue, Shape::FilledBox); },
        [&](float x) { surface.PaintPicture(QStringLiteral("dead"), QRectF(x, 0.5, 1, 1)); },
    };
    // 10.5 / 50 is 0.21 units, which lands at pixel 10.5. The two calls of nextafter below give
    // the closest floats under and over it, the smallest noise there can be.
    const float half = 10.5f / 50;
    surface.SetPenWidth(3);
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        SCOPED_TRACE(i);
        // Clearing first keeps one drawing from showing through in the next, and the copy is
        // needed because both drawings go into the same buffer.
        const auto drawnAt = [&](float x) {
            surface.Clear();
            drawings[i](x);
            return surface.buffer().copy();
        };
        EXPECT_EQ(drawnAt(std::nextafter(half, 0.0f)), drawnAt(std::nextafter(half, 1.0f)));
    }
}

TEST_F(DrawingSurfaceTest, ForegroundColourDrawsWhenNoneIsGiven) {
    surface.SetForeColor(QColor(0, 0, 255));
    surface.Line({1, 1}, {2, 2}, Shape::FilledBox);
    EXPECT_EQ(At(75, 75), QColor(0, 0, 255));
}

TEST_F(DrawingSurfaceTest, MousePositionsArriveInUserUnitsOnlyWhileEnabled) {
    surface.show();
    QSignalSpy presses(&surface, &DrawingSurface::mousePressed);
    QSignalSpy releases(&surface, &DrawingSurface::mouseReleased);
    // The border comes off before scaling: (77, 27) is (75, 25) inside, hence (1.5, 0.5), and (2,
    // 102) is (0, 100), hence (0, 2).
    QTest::mousePress(&surface, Qt::RightButton, Qt::ControlModifier, QPoint(77, 27));
    QTest::mouseRelease(&surface, Qt::RightButton, Qt::NoModifier, QPoint(2, 102));
    // An assertion rather than an expectation, since the lines below index the first recorded
    // signal.
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].toPointF(), QPointF(1.5, 0.5));
    EXPECT_EQ(presses[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(presses[0][2].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases[0][0].toPointF(), QPointF(0, 2));

    surface.setEnabled(false);
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(presses.count(), 1);
}

// Setting the icon alone leaves the arrow; it shows once the pointer is Custom. Going on to NoDrop
// and then Default checks that the bitmap does not linger.
TEST_F(DrawingSurfaceTest, PointerShowsTheMouseIconOnlyWhenCustom) {
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    surface.SetMouseIcon(QCursor(picture, 16, 16));
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
    surface.SetMousePointer(DrawingSurface::Pointer::Custom);
    EXPECT_EQ(surface.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(16, 16));
    surface.SetMousePointer(DrawingSurface::Pointer::NoDrop);
    EXPECT_EQ(surface.cursor().shape(), Qt::ForbiddenCursor);
    surface.SetMousePointer(DrawingSurface::Pointer::Default);
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace korvel
