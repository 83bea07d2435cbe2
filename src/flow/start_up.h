// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QInputDevice;

namespace korvel {

class Prompts;

// The program from its checks to the end of its main window: refuses to run
// without a mouse or beside a running copy, shows the splash over the main
// window for three and a half seconds, then runs until the main window has
// closed. The help file is the one in the given language where there is one.
// Gives the program's exit code.
int Main(Prompts& prompts, const QString& language);

// No platform says reliably whether a mouse is attached: a pointing device
// counts unless it is one of the X server's virtual core devices, and a
// platform that lists no devices at all is taken to have a mouse.
bool MousePresent(const QList<const QInputDevice*>& devices);
bool MousePresent();

} // namespace korvel
