// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvel_fixture.h"

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Every widget's paint region, in the window's pixels, from its being
// installed: what the window's backing store is told to send.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& window) : window_(window) {
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            widget->installEventFilter(this);
        }
        window.installEventFilter(this);
    }
    const QRegion& painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            painted_ += region.translated(widget->mapTo(&window_, QPoint()));
        }
        return false;
    }

private:
    QWidget& window_;
    QRegion painted_;
};

class MoveRepaint : public KorvelTest {
protected:
    // The window's pixels a move on 8 x 8 boards in the default window sends.
    QRegion MoveSends(const QByteArray& mode) {
        WriteSettings("Board size=8\nLives=3\nSound=False\n" + mode);
        Make();
        c().mnuGStart->trigger();
        Move();
        QApplication::processEvents();
        const PaintWatch watch(window());
        Move(3, 3);
        QApplication::processEvents();
        return watch.painted();
    }

    bool Covers(const QRegion& sent, const QWidget& widget) {
        return (QRegion(QRect(widget.mapTo(&window(), QPoint()), widget.size())) - sent).isEmpty();
    }
};

// Both boards aged whole, their captions, the figures and the piece: the
// rectangle around them goes as one, not cut into bands by their neighbours.
TEST_F(MoveRepaint, AStrategyMoveSendsOneRectangle) {
    const QRegion sent = MoveSends("Strategy version=True\n");
    EXPECT_EQ(sent.rectCount(), 1)
        << sent.boundingRect().width() << "x" << sent.boundingRect().height();
    for (const QWidget* board : {c().frmBoard, c().frmKorvel, c().frmIndicate}) {
        EXPECT_TRUE(Covers(sent, *board)) << board->objectName().toStdString();
    }
}

// A timed move changes a few cells: the boards' frames are not sent whole for them.
TEST_F(MoveRepaint, ATimedMoveSendsTheCellsItChanged) {
    const QRegion sent = MoveSends(QByteArray());
    EXPECT_FALSE(Covers(sent, *c().picBoard));
    EXPECT_TRUE(
        sent.intersects(QRect(c().picBoard->mapTo(&window(), QPoint()), c().picBoard->size())));
}

} // namespace
} // namespace korvel
