// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"

#include <QList>

class QInputDevice;

namespace korvel {

class Prompts;

// The program from its checks to the end of its main window: refuses to run
// without a mouse or beside a running copy, which it asks to bring its window
// forward, shows the splash over the main window for three and a half seconds,
// then runs until the main window has closed. The help file is the one in the
// given language where there is one; a start mode starts a game in that mode
// as soon as the window shows. Gives the program's exit code.
int Main(Prompts& prompts, const QString& language,
         CommandLine::StartMode startMode = CommandLine::StartMode::None);

// No platform says reliably whether a mouse is attached: a pointing device
// counts unless it is one of the X server's virtual core devices, and a
// platform that lists no devices at all is taken to have a mouse.
bool MousePresent(const QList<const QInputDevice*>& devices);
bool MousePresent();

} // namespace korvel
