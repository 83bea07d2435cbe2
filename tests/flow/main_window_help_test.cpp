// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_surface.h"
#include "fake_help.h"
#include "main_window.h"
#include "main_window_controls.h"
#include "main_window_help.h"
#include "status_bar.h"
#include "toolbar.h"
#include "whats_this_help.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace korvel {
namespace {

// Clicks go to the window as the windowing system delivers them, to whatever
// control lies under the point, so that a click a control leaves unused
// reaches the controls around it as it would on screen.
class MainWindowHelpTest : public testing::Test {
protected:
    // Five zap indicators are shown so that picZap[0] to picZap[4] are visible and can be clicked.
    // Layout and events are dealt with here because the tests turn control positions into window
    // points.
    MainWindowHelpTest() {
        window.show();
        window.LayOutWindow();
        window.ShowZapIndicators(5);
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // A popup left open would still take mouse input when the next test begins.
    ~MainWindowHelpTest() override { whatsThis->mnuPU()->hide(); }

    const MainWindow::Controls& c() const { return controls; }

    // The number "What's this?" shows after a right click at a point of the
    // control, or 0 when no popup menu was offered.
    int HelpAt(QWidget* control, QPoint at) {
        // A menu left from an earlier click would pass for an answer to this one, and would take
        // the click itself.
        whatsThis->mnuPU()->hide();
        // The click goes to the native window, not to the control, so its point must be in window
        // coordinates. Qt then picks the control under it.
        const QPoint point = control->mapTo(&window, at);
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, point);
        if (!whatsThis->mnuPU()->isVisible()) {
            return 0;
        }
        EXPECT_EQ(QApplication::activePopupWidget(), whatsThis->mnuPU());
        // The count tells a new topic from an old one. If the menu opens but its entry shows
        // nothing, the result is 0, not the number left by an earlier call.
        const std::size_t before = help.whatsThis.size();
        whatsThis->mnuWT()->trigger();
        whatsThis->mnuPU()->hide();
        return help.whatsThis.size() > before ? help.whatsThis.back() : 0;
    }
    int HelpAtMiddle(QWidget* control) { return HelpAt(control, control->rect().center()); }

    // Members are built in the order declared, and the later ones take the earlier: controls are
    // read from the window, whatsThis needs the window and the help, and registration needs the
    // controls and whatsThis. Keep this order.
    FakeHelp help;
    MainWindow window;
    const MainWindow::Controls controls = ControlsOf(window);
    WhatsThisHelp* whatsThis = new WhatsThisHelp(window, help);
    MainWindowHelp* registration = new MainWindowHelp(controls, *whatsThis);
};

TEST_F(MainWindowHelpTest, EachControlOffersItsTopic) {
    // The cover comes near the end because the loop shows it and does not hide it again, so the
    // boards' frames are tried while uncovered. lblPaused has to follow frmPaused, as it is
    // visible only with the cover.
    const std::vector<std::pair<QWidget*, int>> controls{
        {c().frmBoard, 1},    {c().frmKorvel, 2}, {c().picPiece, 3},   {c().Label4, 4},
        {c().lblScore, 4},    {c().Label5, 5},    {c().lblPieces, 5},  {c().picZap[0], 6},
        {c().picZap[1], 6},   {c().picZap[2], 6}, {c().picZap[3], 6},  {c().picZap[4], 6},
        {c().frmIndicate, 7}, {c().tbView, 35},   {c().frmPaused, 12}, {c().lblPaused, 12},
    };
    for (const auto& [control, number] : controls) {
        // The cover over the boards, as while a game is paused.
        if (control == c().frmPaused) {
            c().frmPaused->show();
            c().frmPaused->raise();
        }
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
        // Frames at their caption or their corner, where no control of theirs lies.
        QPoint at = control->rect().center();
        // The middle of a group box belongs to the controls inside it, so the click goes 3 pixels
        // below the top edge, at half the width, where the caption is.
        if (qobject_cast<QGroupBox*>(control) != nullptr) {
            at = QPoint(control->width() / 2, 3);
        } else if (control == c().frmPaused) {
            at = QPoint(2, 2);
        }
        EXPECT_EQ(HelpAt(control, at), number) << control->objectName().toStdString();
        // The number alone would not show which control took the click: Label4 and lblScore both
        // give 4, and the zap pictures all give 6.
        EXPECT_EQ(WhatsThisHelp::whatsThisControl(), control)
            << control->objectName().toStdString();
    }
}

TEST_F(MainWindowHelpTest, TheToolbarButtonsOfferTheToolbarsTopic) {
    for (const char* key : {"timed", "help"}) {
        // A toolbar button is an action; the widget that can be clicked is the one the toolbar
        // made for it. The button has no topic of its own here, so the click has to reach the
        // toolbar and give its 35.
        QWidget* button = c().tbView->widgetForAction(c().tbView->Button(QString::fromLatin1(key)));
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(HelpAtMiddle(button), 35) << key;
    }
}

TEST_F(MainWindowHelpTest, TheBoardsAndTheZapCountOfferNothing) {
    for (const bool enabled : {false, true}) {
        c().picBoard->SetInputLocked(!enabled);
        c().picKorvel->SetInputLocked(!enabled);
        // A click that does offer help comes first and sets the remembered control. The three
        // clicks that offer nothing must leave it at picPiece, which the last check of the round
        // confirms.
        EXPECT_EQ(HelpAtMiddle(c().picPiece), 3);
        EXPECT_EQ(HelpAtMiddle(c().picBoard), 0) << enabled;
        EXPECT_EQ(HelpAtMiddle(c().picKorvel), 0) << enabled;
        EXPECT_EQ(HelpAtMiddle(c().lblZapInd), 0) << enabled;
        EXPECT_EQ(WhatsThisHelp::whatsThisControl(), c().picPiece);
    }
}

TEST_F(MainWindowHelpTest, TheStatusBarsNumberGoesByPanelEdges) {
    StatusBar* bar = c().fStatB;
    QLabel* sf = bar->Panel(QStringLiteral("sf"));
    QLabel* fc = bar->Panel(QStringLiteral("fc"));
    QLabel* fkorvel = bar->Panel(QStringLiteral("fkorvel"));
    QLabel* hs = bar->Panel(QStringLiteral("hs"));
    // The points below assume that the panels stand in this order from left to right.
    ASSERT_LT(sf->x(), fc->x());
    ASSERT_LT(fc->x(), fkorvel->x());
    ASSERT_LT(fkorvel->x(), hs->x());
    const int middle = bar->height() / 2;
    // Both sides of each border are tried: the pixel before fc still gives 8 and its first pixel
    // gives 9. The bar's outermost pixels must belong to the first and last panels' numbers.
    const std::vector<std::pair<int, int>> points{
        {0, 8},
        {fc->x() - 1, 8},
        {fc->x(), 9},
        {fkorvel->x() - 1, 9},
        {fkorvel->x(), 10},
        {hs->x() - 1, 10},
        {hs->x(), 11},
        {bar->width() - 1, 11},
    };
    for (const auto& [x, number] : points) {
        EXPECT_EQ(MainWindowHelp::StatusBarNumber(*bar, QPoint(x, middle)), number) << x;
    }
    for (const auto& [panel, number] :
         std::vector<std::pair<QLabel*, int>>{{sf, 8}, {fc, 9}, {fkorvel, 10}, {hs, 11}}) {
        // The same borders again, now by real clicks on the first and last pixel column of a
        // panel. The control remembered is the whole bar, not the panel clicked.
        EXPECT_EQ(HelpAt(panel, QPoint(0, middle)), number);
        EXPECT_EQ(HelpAt(panel, QPoint(panel->width() - 1, middle)), number);
        EXPECT_EQ(WhatsThisHelp::whatsThisControl(), bar);
    }
}

// With no control of the window holding the keyboard focus.
TEST_F(MainWindowHelpTest, ShiftF1ShowsTheTopicUnderThePointer) {
    // A focused board would answer Shift+F1 with its frame's topic, whatever lies under the
    // pointer.
    if (QWidget* focus = QApplication::focusWidget()) {
        focus->clearFocus();
    }
    QCursor::setPos(c().lblScore->mapToGlobal(c().lblScore->rect().center()));
    QTest::keyClick(&window, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(help.whatsThis, std::vector<int>{4});

    // The board and the zap count have no topic and must add nothing, so the record grows from 4
    // by the 6 of the zap picture alone.
    registration->ShowHelpUnderPointer(c().picBoard->mapToGlobal(c().picBoard->rect().center()));
    registration->ShowHelpUnderPointer(c().lblZapInd->mapToGlobal(QPoint(1, 1)));
    registration->ShowHelpUnderPointer(c().picZap[3]->mapToGlobal(QPoint(1, 1)));
    EXPECT_EQ(help.whatsThis, (std::vector<int>{4, 6}));
}

// A board explains itself by the topic of the frame around it, shown below the
// board wherever the pointer is.
TEST_F(MainWindowHelpTest, ShiftF1ShowsTheTopicOfTheFocusedBoardsFrameBelowTheBoard) {
    // The pointer rests on the score, whose topic is 4, so an answer taken from the pointer could
    // not pass for the frames' 1 or 2.
    QCursor::setPos(c().lblScore->mapToGlobal(c().lblScore->rect().center()));
    for (const auto& [board, number] :
         std::vector<std::pair<QWidget*, int>>{{c().picBoard, 1}, {c().picKorvel, 2}}) {
        board->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), board);
        // Emptied for each board, so that the checks see a single request with its own position.
        help.whatsThis.clear();
        help.whatsThisAt.clear();
        QTest::keyClick(board, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_EQ(help.whatsThis, std::vector<int>{number});
        ASSERT_EQ(help.whatsThisAt.size(), 1U);
        // The middle of the first pixel row below the board: for one 90 wide and 60 high, the
        // point (45, 60), given in screen coordinates.
        EXPECT_EQ(help.whatsThisAt[0],
                  board->mapToGlobal(QPoint(board->width() / 2, board->height())));
    }
}

} // namespace
} // namespace korvel
