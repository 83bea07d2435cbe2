// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// What the program's arguments ask for, decided before the windowing system
// is opened, so that --help and --version work without a display. Qt's own
// options (-platform name, -display name, ...) are let through for Qt to read.
class CommandLine {
public:
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };

    // The arguments after the program's name.
    static CommandLine Parse(const QStringList& arguments);

    Action action() const { return action_; }
    // Why the arguments are refused: one line, without the program's name.
    const QString& error() const { return error_; }

    static QString Usage();
    static QString Version();

private:
    Action action_ = Action::Play;
    QString error_;
};

} // namespace korvel
