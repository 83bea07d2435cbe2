// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_utilities.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// A clock that moves only when the wait pauses, by the time the pause asks for.
struct FakeClock {
    // Unsigned and 32 bits wide, so adding to it wraps round to 0.
    std::uint32_t now;
    std::vector<std::uint32_t> pauses;

    // Both functions hold a pointer to this clock, so it must stay in place for as long as they
    // are used.
    TickSource Ticks() {
        return [this] { return now; };
    }
    TickPause Pause() {
        return [this](std::uint32_t milliseconds, bool) {
            pauses.push_back(milliseconds);
            now += milliseconds;
        };
    }
};

TEST(WaitTicks, AWrapOfTheCountDoesNotLengthenTheWait) {
    // The count starts 256 short of its wrap, so the wait ends at 3500 - 256 = 3244, a smaller
    // number than it began with. Unsigned subtraction still gives 3500 elapsed, whereas comparing
    // the count with an end time would go astray.
    FakeClock clock{0xFFFFFF00u, {}};
    WaitTicks(3500, false, clock.Ticks(), clock.Pause());
    EXPECT_EQ(clock.pauses, std::vector<std::uint32_t>{3500});
    EXPECT_EQ(clock.now, 0xFFFFFF00u + 3500u);
}

TEST(WaitTicks, AShortPauseIsFollowedByTheRest) {
    FakeClock clock{100, {}};
    bool first = true;
    const TickPause early = [&](std::uint32_t milliseconds, bool) {
        clock.pauses.push_back(milliseconds);
        // The first pause moves the clock by only 100 of the 400 asked for, from 100 to 200. The
        // wait must measure again and ask for the 300 that remain, not trust the pause.
        clock.now += first ? milliseconds / 4 : milliseconds;
        first = false;
    };
    WaitTicks(400, true, clock.Ticks(), early);
    EXPECT_EQ(clock.pauses, (std::vector<std::uint32_t>{400, 300}));
}

TEST(WaitTicks, ZeroMakesOnePassHandlingEventsOnlyWhenAsked) {
    FakeClock clock{7, {}};
    int handled = 0;
    // The timer is due at once but runs only when events are processed, so the count tells whether
    // a pass handled them. No pause is recorded either time: with 0 to wait, WaitTicks handles the
    // events without calling it.
    QTimer::singleShot(0, [&] { ++handled; });
    WaitTicks(0, false, clock.Ticks(), clock.Pause());
    EXPECT_EQ(handled, 0);
    WaitTicks(0, true, clock.Ticks(), clock.Pause());
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(clock.pauses.empty());
}

// The owner's middle is (150, 110); taking off half the form, (150, 100), gives (0, 10). With the
// owner at the origin the same sum gives (-50, -50), and the form is left partly off the screen.
TEST(PositionForm, CentresOverTheOwnerWithoutClamping) {
    QWidget owner(nullptr, Qt::Window);
    owner.setGeometry(50, 60, 200, 100);
    QWidget form(nullptr, Qt::Window);
    form.resize(300, 200);
    PositionForm(form, &owner);
    EXPECT_EQ(form.pos(), QPoint(0, 10));
    owner.move(0, 0);
    PositionForm(form, &owner);
    EXPECT_EQ(form.pos(), QPoint(-50, -50));
    EXPECT_EQ(form.size(), QSize(300, 200));
}

TEST(PositionForm, CentresOnTheScreenWithoutAnOwner) {
    QWidget form(nullptr, Qt::Window);
    form.resize(300, 200);
    PositionForm(form);
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.pos(), QPoint(screen.left() + (screen.width() - 300) / 2,
                                 screen.top() + (screen.height() - 200) / 2));
}

// A form larger than the screen's free area keeps its top-left corner on it,
// along the side it does not fit; along the other it stays centred.
TEST(PositionForm, KeepsAFormWithoutOwnerOnTheScreensFreeArea) {
    QWidget form(nullptr, Qt::Window);
    const QRect area = form.screen()->availableGeometry();
    // Too wide, too high, and both. An excess of 200 would centre the form 100 before the area's
    // edge, and the maximum below brings it back to that edge.
    const QSize sizes[] = {
        {area.width() + 200, 100}, {100, area.height() + 200}, area.size() + QSize(200, 200)};
    for (const QSize size : sizes) {
        form.resize(size);
        PositionForm(form);
        const QPoint centred(area.left() + (area.width() - size.width()) / 2,
                             area.top() + (area.height() - size.height()) / 2);
        EXPECT_EQ(form.pos(),
                  QPoint(std::max(centred.x(), area.left()), std::max(centred.y(), area.top())))
            << size.width() << " x " << size.height();
    }
}

// A board inside a frame that counts its paints; the frame keeps the region
// of each of its own.
class CaptionedFrame : public testing::Test, public QObject {
protected:
    // Showing the frame paints everything once. Those paints are let through and then forgotten,
    // so a test counts only what its own change causes.
    CaptionedFrame() {
        frame.setTitle(QStringLiteral("Dump"));
        frame.setGeometry(0, 0, 300, 300);
        board.setAttribute(Qt::WA_OpaquePaintEvent);
        board.setGeometry(10, 40, 280, 250);
        board.installEventFilter(this);
        frame.installEventFilter(this);
        frame.show();
        QApplication::processEvents();
        boardPaints = 0;
        framePainted = QRegion();
    }

    // Returning false lets the event go on to the widget, so the painting itself is unchanged. The
    // regions are added up because one change may arrive as several paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == &board) {
                ++boardPaints;
            } else {
                framePainted += static_cast<QPaintEvent*>(event)->region();
            }
        }
        return false;
    }

    // The frame must be declared before the board: the board is then destroyed first and leaves
    // its parent, which would otherwise delete a member.
    QGroupBox frame;
    QWidget board{&frame};
    int boardPaints = 0;
    QRegion framePainted;
};

TEST_F(CaptionedFrame, ANewCaptionRepaintsItsStripAndNotTheBoard) {
    SetFrameCaption(frame, QStringLiteral("Dump : 123456"));
    // A repaint is only scheduled by the change and arrives with the events, so the checks must
    // wait for them.
    QApplication::processEvents();

    EXPECT_EQ(frame.title(), QStringLiteral("Dump : 123456"));
    EXPECT_EQ(boardPaints, 0);
    const QRect caption(QPoint(0, 0), QFontMetrics(frame.font()).size(0, frame.title()));
    EXPECT_TRUE(framePainted.contains(caption)) << "the new caption is not repainted in full";
    EXPECT_FALSE(framePainted.intersects(board.geometry()));
}

TEST_F(CaptionedFrame, TheSameCaptionRepaintsNothing) {
    SetFrameCaption(frame, QStringLiteral("Dump"));
    QApplication::processEvents();

    EXPECT_TRUE(framePainted.isEmpty());
    EXPECT_EQ(boardPaints, 0);
}

// Qt stacks override cursors, one restore for each one set. Here two calls with true are undone by
// a single false, so SetBusy must keep at most one on the stack, and a further false must do
// nothing.
TEST(SetBusy, HourglassStaysUntilCleared) {
    SetBusy(true);
    SetBusy(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace korvel
