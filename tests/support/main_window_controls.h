// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing_surface.h"
#include "main_window.h"
#include "status_bar.h"
#include "toolbar.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <stdexcept>
#include <string>

namespace korvel {

// The main window's controls as a test or a benchmark looks at them from
// outside: found by the names the game's rules give them, since the window
// hands out none.
inline MainWindow::Controls ControlsOf(MainWindow& window) {
    const auto find = [&window]<typename T>(T*& control, const char* name) {
        control = window.findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            throw std::logic_error(std::string("the main window has no control ") + name);
        }
    };
    MainWindow::Controls c;
    find(c.client, "client");
    find(c.Line1, "Line1");
    find(c.Line2, "Line2");
    find(c.tbView, "tbView");
    find(c.frmBoard, "frmBoard");
    find(c.picBoard, "picBoard");
    find(c.frmKorvel, "frmKorvel");
    find(c.picKorvel, "picKorvel");
    find(c.frmIndicate, "frmIndicate");
    find(c.Label4, "Label4");
    find(c.lblScore, "lblScore");
    find(c.Label5, "Label5");
    find(c.lblPieces, "lblPieces");
    find(c.lblZapInd, "lblZapInd");
    for (QLabel* zap : window.findChildren<QLabel*>(QStringLiteral("picZap"))) {
        c.picZap.at(static_cast<std::size_t>(zap->property("index").toInt())) = zap;
    }
    find(c.picPiece, "picPiece");
    find(c.frmPaused, "frmPaused");
    find(c.lblPaused, "lblPaused");
    find(c.fStatB, "fStatB");
    find(c.tmr, "tmr");
    find(c.tmrResize, "tmrResize");
    find(c.mnuGame, "mnuGame");
    find(c.mnuGStart, "mnuGStart");
    find(c.mnuGPause, "mnuGPause");
    find(c.mnuGResume, "mnuGResume");
    find(c.mnuGStop, "mnuGStop");
    find(c.mnuGSep1, "mnuGSep1");
    find(c.mnuGHS, "mnuGHS");
    find(c.mnuGCHS, "mnuGCHS");
    find(c.mnuGSep2, "mnuGSep2");
    find(c.mnuGOptions, "mnuGOptions");
    find(c.mnuGSep3, "mnuGSep3");
    find(c.mnuGExit, "mnuGExit");
    find(c.mnuGSep4, "mnuGSep4");
    find(c.mnuGUndo, "mnuGUndo");
    find(c.mnuGRedo, "mnuGRedo");
    find(c.mnuHelp, "mnuHelp");
    find(c.mnuHContents, "mnuHContents");
    find(c.mnuHHT, "mnuHHT");
    find(c.mnuHSep1, "mnuHSep1");
    find(c.mnuHAbout, "mnuHAbout");
    return c;
}

} // namespace korvel
