// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_help.h"
#include "whats_this_help.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace korvel {
namespace {

// A window of labels: "frame" holds "inner" (registered) and "quiet" (silenced)
// and "plain" (not registered); "bar" chooses its number by where it is clicked.
class WhatsThisHelpTest : public testing::Test {
protected:
    // The numbers differ, 7 for the frame and 4 for the label in it, so a test can tell whose
    // topic came up. Nothing is registered for plain, which is what makes it fall back to its
    // frame.
    WhatsThisHelpTest() {
        window.resize(400, 200);
        frame = AddLabel(&window, {0, 0, 300, 100});
        inner = AddLabel(frame, {10, 10, 50, 20});
        quiet = AddLabel(frame, {70, 10, 50, 20});
        plain = AddLabel(frame, {130, 10, 50, 20});
        bar = AddLabel(&window, {0, 150, 400, 30});
        help.Register(frame, 7);
        help.Register(inner, 4);
        help.Silence(quiet);
        help.Register(bar, [](const QPoint& at) { return at.x() < 200 ? 8 : 9; });
        window.show();
    }

    // The parent owns the label and deletes it, so the fixture keeps bare pointers. The place is
    // relative to that parent.
    static QLabel* AddLabel(QWidget* parent, QRect place) {
        auto* label = new QLabel(parent);
        label->setGeometry(place);
        return label;
    }

    void RightClick(QWidget* control, QPoint at = QPoint(5, 5)) {
        QTest::mouseClick(control, Qt::RightButton, Qt::NoModifier, at);
    }

    // Triggers the menu's action directly and returns the number the fake recorded, or 0 when
    // nothing was added; comparing sizes keeps an earlier entry from passing for a new one. Hiding
    // the popup lets the next visibility check start from a closed menu.
    int ChooseWhatsThis() {
        const std::size_t before = fake.whatsThis.size();
        help.mnuWT()->trigger();
        help.mnuPU()->hide();
        return fake.whatsThis.size() > before ? fake.whatsThis.back() : 0;
    }

    // The order matters: help is built from references to window and fake, so both must come
    // before it and outlive it.
    QWidget window;
    FakeHelp fake;
    WhatsThisHelp help{window, fake};
    QLabel* frame;
    QLabel* inner;
    QLabel* quiet;
    QLabel* plain;
    QLabel* bar;
};

TEST_F(WhatsThisHelpTest, RightClickOffersThePopupAndItShowsTheControlsTopic) {
    EXPECT_EQ(help.mnuWT()->text(), QStringLiteral("What's this?"));
    RightClick(inner);
    EXPECT_TRUE(help.mnuPU()->isVisible());
    EXPECT_EQ(WhatsThisHelp::whatsThisControl(), inner);
    EXPECT_EQ(ChooseWhatsThis(), 4);
}

TEST_F(WhatsThisHelpTest, AnUnregisteredChildFallsToItsFrameAndASilencedOneGivesNothing) {
    RightClick(plain);
    EXPECT_EQ(ChooseWhatsThis(), 7);
    RightClick(quiet);
    EXPECT_FALSE(help.mnuPU()->isVisible());
    // Still the frame from the click on plain: that click remembered the control whose topic
    // applies, and the click on the silenced label did not replace it.
    EXPECT_EQ(WhatsThisHelp::whatsThisControl(), frame);
}

TEST_F(WhatsThisHelpTest, TheNumberCanDependOnWhereTheControlWasClicked) {
    RightClick(bar, {199, 5});
    EXPECT_EQ(ChooseWhatsThis(), 8);
    RightClick(bar, {200, 5});
    EXPECT_EQ(ChooseWhatsThis(), 9);
}

// The right click first gives a remembered control to compare with; a left click on bar that was
// taken for a request would replace inner.
TEST_F(WhatsThisHelpTest, ALeftClickDoesNothing) {
    RightClick(inner);
    help.mnuPU()->hide();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, {300, 5});
    EXPECT_FALSE(help.mnuPU()->isVisible());
    EXPECT_EQ(WhatsThisHelp::whatsThisControl(), inner);
}

TEST_F(WhatsThisHelpTest, ShiftF1FindsTheControlUnderThePointer) {
    EXPECT_EQ(help.HelpNumberAt(inner->mapToGlobal(QPoint(5, 5))), 4);
    EXPECT_EQ(help.HelpNumberAt(plain->mapToGlobal(QPoint(5, 5))), 7);
    // The silenced label gives 0 and not the 7 of the frame around it, so silencing also stops the
    // search through the parents.
    EXPECT_EQ(help.HelpNumberAt(quiet->mapToGlobal(QPoint(5, 5))), 0);
    help.ShowHelpUnderPointer(bar->mapToGlobal(QPoint(300, 5)));
    ASSERT_FALSE(fake.whatsThis.empty());
    EXPECT_EQ(fake.whatsThis.back(), 9);
}

} // namespace
} // namespace korvel
