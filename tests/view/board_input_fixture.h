// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "artwork.h"
#include "board_input.h"
#include "board_rig.h"
#include "surface_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>

namespace korvel {

// The window the boards are shown in, made before them and gone after them.
struct BoardWindow {
    QWidget window;
};

// A timed 5 x 5 game in one window: both boards of 40 pixels a cell and the
// piece view, with the Korvel dealt from rows of letters.
class BoardInputTest : public testing::Test,
                       protected BoardWindow,
                       protected BoardRig<SurfaceView> {
protected:
    BoardInputTest() : BoardRig(&window) {
        window.resize(530, 210);
        window.show();
        view.Attach(boards);
        Settings settings = game.settings();
        settings.soundOn = false;
        game.SetSettings(settings);
    }

    void ChangeSettings(void (*change)(Settings&)) {
        Settings settings = game.settings();
        change(settings);
        game.SetSettings(settings);
    }

    // The Korvel, rows from the top. The group at (1, 1) is "RBWR", at (3, 2) "RWRB".
    static constexpr std::array<std::string_view, 5> dealt{"RBWRB", "WRRWB", "WBRBR", "RRBWW",
                                                           "BWBRR"};

    void Deal() {
        std::string columns;
        for (std::size_t x = 0; x < dealt.size(); ++x) {
            for (const std::string_view row : dealt) {
                columns += row[x];
            }
        }
        random.Script(ScriptedRandom::Dealing(columns, game.settings().timedGame));
        game.SetScoreFactor(ComputeScoreFactor(game.settings()));
        boards.RebuildViews();
        // As the window's new boards give it.
        picBoard.SetMouseIcon(BoardInput::DropPointer(picBoard.devicePixelRatioF()));
        game.FillKorvel();
    }

    // The interior pixel of the middle of a cell, or of a point in board units.
    static QPoint Pixel(const DrawingSurface& surface, QPointF units) {
        return (QPointF(surface.contentsRect().topLeft()) + surface.ToPixels(units)).toPoint();
    }
    static QPoint Pixel(const DrawingSurface& surface, int column, int row) {
        return Pixel(surface, QPointF(column - 0.5, row - 0.5));
    }

    static void Click(DrawingSurface& surface, Qt::MouseButton button, int column, int row,
                      Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(&surface, button, keys, Pixel(surface, column, row));
    }
    // QTest moves no mouse with buttons held or with keys down.
    static void Move(DrawingSurface& surface, QPoint pixel, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers keys = {}) {
        QMouseEvent event(QEvent::MouseMove, pixel, surface.mapToGlobal(pixel), Qt::NoButton,
                          buttons, keys);
        QApplication::sendEvent(&surface, &event);
    }
    static void Move(DrawingSurface& surface, int column, int row, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers keys = {}) {
        Move(surface, Pixel(surface, column, row), buttons, keys);
    }

    // The back buffer's device pixel at an interior pixel position.
    static QColor At(DrawingSurface& surface, QPointF pixels) {
        const QImage& buffer = surface.buffer();
        return buffer.pixelColor((pixels * buffer.devicePixelRatio()).toPoint());
    }
    static QColor Middle(DrawingSurface& surface, int column, int row) {
        return At(surface, surface.ToPixels(QPointF(column - 0.5, row - 0.5)));
    }
    // The marker turns the light grid line along the group's left edge magenta.
    static bool Marked(DrawingSurface& surface, int x, int y) {
        const QImage& buffer = surface.buffer();
        const QPointF edge = surface.ToPixels(QPointF(x - 1, y - 0.5)) * buffer.devicePixelRatio();
        const QColor line = buffer.pixelColor(edge.toPoint() + QPoint(1, 0));
        return line == QColor(247, 255 - 247, 247);
    }
    // The middle of quadrant (a, b) of the piece view.
    QColor PieceAt(int a, int b) {
        return At(picPiece, picPiece.ToPixels(QPointF(a - 0.5, b - 0.5)));
    }

    // "default", "no-drop" or the picture of the custom pointer the widget really shows.
    static std::string PointerOf(const DrawingSurface& surface) {
        const QCursor cursor = surface.cursor();
        if (cursor.shape() == Qt::ArrowCursor) {
            return "default";
        }
        if (cursor.shape() == Qt::ForbiddenCursor) {
            return "no-drop";
        }
        const struct {
            const char* name;
            QPoint hotSpot;
        } pictures[] = {{"drop", {16, 16}},
                        {"zap_cursor", {13, 28}},
                        {"turn_acw", {16, 14}},
                        {"turn_cw", {16, 14}},
                        {"flip", {15, 15}}};
        const QImage shown = cursor.pixmap().toImage();
        for (const auto& picture : pictures) {
            const QCursor drawn = Artwork::Cursor(QString::fromLatin1(picture.name),
                                                  picture.hotSpot, surface.devicePixelRatioF());
            if (shown == drawn.pixmap().toImage() && cursor.hotSpot() == drawn.hotSpot()) {
                return picture.name;
            }
        }
        return "unknown";
    }

    // The refused cursor's no-entry sign drawn over each kind of block, the
    // skull included: its red disc, white bar and white ring stand whole on
    // the window's pixels at the widget's pixel ratio.
    void ExpectNoEntryOverEveryBlock() {
        Deal();
        const std::string_view letters = "WRBSD";
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const auto column = static_cast<int>(i + 1);
            boards.DrawBlock(column, 2, letters[i], Board::Dump, 1);
            picBoard.SetKeyboardCursor(QRectF(column - 1, 1, 1, 1),
                                       DrawingSurface::CursorLook::Refused);
            const QImage shown = picBoard.grab().toImage();
            ASSERT_EQ(shown.devicePixelRatio(), picBoard.devicePixelRatioF());
            const QRectF cell(Pixel(picBoard, QPointF(column - 1, 1)),
                              Pixel(picBoard, QPointF(column, 2)));
            const qreal sign = cell.width() * 2 / 3 / 32;
            const auto at = [&](qreal dx, qreal dy) {
                return shown.pixelColor(
                    ((cell.center() + QPointF(dx, dy) * sign) * shown.devicePixelRatio())
                        .toPoint());
            };
            const auto near = [](const QColor& a, const QColor& b) {
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                           std::abs(a.blue() - b.blue()) <
                       48;
            };
            const QColor signRed(200, 0, 0);
            EXPECT_TRUE(near(at(0, 0), White())) << letters[i] << ": the bar";
            EXPECT_TRUE(near(at(0, 7), signRed)) << letters[i] << ": the disc below the bar";
            EXPECT_TRUE(near(at(0, -7), signRed)) << letters[i] << ": the disc above it";
            EXPECT_TRUE(near(at(12.5, 0), White())) << letters[i] << ": the ring";
            EXPECT_TRUE(near(at(0, 12.5), White())) << letters[i] << ": the ring below";
        }
    }

    static QColor Red() { return {255, 0, 0}; }
    static QColor Blue() { return {0, 0, 255}; }
    static QColor White() { return {255, 255, 255}; }

    std::map<Board, QString> captions;
    BoardInput input{game, boards, picBoard, picKorvel};
    const QMetaObject::Connection captionsKept = QObject::connect(
        &input, &BoardInput::captionChanged,
        [this](Board frame, const QString& caption) { captions[frame] = caption; });
};

} // namespace korvel
