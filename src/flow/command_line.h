// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace korvel {

// What the program's arguments ask for, decided before the windowing system
// is opened, so that --help and --version work without a display. Qt's own
// options (-platform name, -display name, ...) are let through for Qt to read.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(korvel::CommandLine)

public:
    enum class Action { Play, ShowHelp, ShowVersion, Refuse };
    // The game a Play starts with: none, as the player chooses, or one in
    // the mode named, with the settings as they are stored.
    enum class StartMode { None, Timed, Strategy };

    // The arguments after the program's name.
    static CommandLine Parse(const QStringList& arguments);

    Action action() const { return action_; }
    StartMode startMode() const { return startMode_; }
    // Why the arguments are refused: one line, without the program's name,
    // in the language installed when it is asked for.
    QString error() const;

    static QString Usage();
    static QString Version();

private:
    enum class Fault { None, UnexpectedArgument, UnknownOption, MissingValue, TwoModes };

    void Refuse(Fault fault, const QString& argument);

    Action action_ = Action::Play;
    StartMode startMode_ = StartMode::None;
    Fault fault_ = Fault::None;
    QString argument_;
};

} // namespace korvel
