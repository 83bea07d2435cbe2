// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "main_window.h"

#include <QObject>
#include <QPoint>

namespace korvel {

class WhatsThisHelp;

// "What's this?" for the main window's controls, each with the number of its
// topic in the help file, and Shift+F1 for the control holding the keyboard
// focus, or else the one under the pointer. The two boards offer no help of
// their own: their right button belongs to the game; with the focus on one,
// Shift+F1 explains the frame around it.
class MainWindowHelp : public QObject {
    Q_OBJECT

public:
    MainWindowHelp(const MainWindow::Controls& controls, WhatsThisHelp& help);

    // The status bar's number at a position on it: the panel there, an edge
    // counting for the panel on its right.
    static int StatusBarNumber(const StatusBar& bar, const QPoint& localPosition);

    // What Shift+F1 does with the pointer at that screen position.
    void ShowHelpUnderPointer(const QPoint& globalPosition);

private:
    bool OnBoard(const QPoint& globalPosition) const;

    QWidget* picBoard_;
    QWidget* picKorvel_;
    WhatsThisHelp& help_;
};

} // namespace korvel
