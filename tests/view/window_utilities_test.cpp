#include "window_utilities.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// A clock that moves only when the wait pauses, by the time the pause asks for.
struct FakeClock {
    std::uint32_t now;
    std::vector<std::uint32_t> pauses;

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
        clock.now += first ? milliseconds / 4 : milliseconds;
        first = false;
    };
    WaitTicks(400, true, clock.Ticks(), early);
    EXPECT_EQ(clock.pauses, (std::vector<std::uint32_t>{400, 300}));
}

TEST(WaitTicks, ZeroMakesOnePassHandlingEventsOnlyWhenAsked) {
    FakeClock clock{7, {}};
    int handled = 0;
    QTimer::singleShot(0, [&] { ++handled; });
    WaitTicks(0, false, clock.Ticks(), clock.Pause());
    EXPECT_EQ(handled, 0);
    WaitTicks(0, true, clock.Ticks(), clock.Pause());
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(clock.pauses.empty());
}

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
