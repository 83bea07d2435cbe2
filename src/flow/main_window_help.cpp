// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window_help.h"

#include "drawing_surface.h"
#include "status_bar.h"
#include "toolbar.h"
#include "whats_this_help.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

namespace korvel {

// Ties the window's controls to numbered help topics and decides what Shift+F1 explains. The
// constructor registers the controls with the shared WhatsThisHelp, gives the status bar a
// function that picks its number by position, and installs the shortcut. Shift+F1 tries the
// focused control first and falls back to the one under the pointer, unless OnBoard finds the
// pointer over a board. The help object is held by reference, so it must outlive this one.
MainWindowHelp::MainWindowHelp(const MainWindow::Controls& controls, WhatsThisHelp& help)
    : QObject(controls.client->window()), picBoard_(controls.picBoard),
      picKorvel_(controls.picKorvel), help_(help) {
    const MainWindow::Controls& c = controls;
    help.Register(c.frmBoard, 1);
    help.Register(c.frmKorvel, 2);
    help.Register(c.picPiece, 3);
    help.Register(c.Label4, 4);
    help.Register(c.lblScore, 4);
    help.Register(c.Label5, 5);
    help.Register(c.lblPieces, 5);
    for (QLabel* zap : c.picZap) {
        help.Register(zap, 6);
    }
    help.Silence(c.lblZapInd);
    help.Register(c.frmIndicate, 7);
    const StatusBar* bar = c.fStatB;
    // The lambda holds the status bar's own pointer, not the Controls reference, which need not
    // last beyond the constructor.
    help.Register(c.fStatB, [bar](const QPoint& at) { return StatusBarNumber(*bar, at); });
    help.Register(c.frmPaused, 12);
    help.Register(c.lblPaused, 12);
    help.Register(c.tbView, 35);

    // A press the boards leave unused, or any press while they are disabled,
    // would otherwise reach the frame around them and offer the frame's help.
    c.picBoard->setAttribute(Qt::WA_NoMousePropagation);
    c.picKorvel->setAttribute(Qt::WA_NoMousePropagation);

    auto* shiftF1 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), controls.client->window());
    connect(shiftF1, &QShortcut::activated, this, [this] {
        if (!help_.ShowHelpForFocus()) {
            ShowHelpUnderPointer(QCursor::pos());
        }
    });
}

int MainWindowHelp::StatusBarNumber(const StatusBar& bar, const QPoint& localPosition) {
    const int x = localPosition.x();
    // The tests run from left to right and rely on the panels standing in the order fc, fkorvel,
    // hs. With fc starting at 100 and fkorvel at 180, x = 99 gives 8, while 100 and 179 give 9.
    if (x < bar.Panel(QStringLiteral("fc"))->x()) {
        return 8;
    }
    if (x < bar.Panel(QStringLiteral("fkorvel"))->x()) {
        return 9;
    }
    if (x < bar.Panel(QStringLiteral("hs"))->x()) {
        return 10;
    }
    return 11;
}

void MainWindowHelp::ShowHelpUnderPointer(const QPoint& globalPosition) {
    if (!OnBoard(globalPosition)) {
        help_.ShowHelpUnderPointer(globalPosition);
    }
}

bool MainWindowHelp::OnBoard(const QPoint& globalPosition) const {
    const QWidget* under = QApplication::widgetAt(globalPosition);
    for (const QWidget* board : {picBoard_, picKorvel_}) {
        // isAncestorOf does not count the widget itself, hence the separate comparison.
        if (under != nullptr && (under == board || board->isAncestorOf(under))) {
            return true;
        }
    }
    return false;
}

} // namespace korvel
