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
    MainWindow::ForEachNamedControl(c, find);
    for (QLabel* zap : window.findChildren<QLabel*>(QStringLiteral("picZap"))) {
        c.picZap.at(static_cast<std::size_t>(zap->property("index").toInt())) = zap;
    }
    return c;
}

} // namespace korvel
