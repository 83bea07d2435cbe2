// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <array>

namespace korvel {
namespace {

// Sorts the program's arguments into an action, a start mode or a refusal that keeps its fault and
// the offending argument. Parse walks the list once from the left and stops at the first request
// for help or the version, or at the first fault. Qt's own options are looked up only so that they
// and their values can be stepped over. error() turns the stored fault into a message afterwards,
// while Usage() and Version() need no parsed line.
struct QtOption {
    QLatin1String name;
    // The next argument is then skipped unread: in "-title --help" the second word is a title and
    // shows no help.
    bool takesValue;
};

// The options QGuiApplication, QApplication and the X11 platform read, as
// their documentation lists them.
constexpr std::array qtOptions{
    QtOption{QLatin1String("platform"), true},
    QtOption{QLatin1String("platformpluginpath"), true},
    QtOption{QLatin1String("platformtheme"), true},
    QtOption{QLatin1String("plugin"), true},
    QtOption{QLatin1String("qwindowgeometry"), true},
    QtOption{QLatin1String("qwindowicon"), true},
    QtOption{QLatin1String("qwindowtitle"), true},
    QtOption{QLatin1String("reverse"), false},
    QtOption{QLatin1String("session"), true},
    QtOption{QLatin1String("style"), true},
    QtOption{QLatin1String("stylesheet"), true},
    QtOption{QLatin1String("widgetcount"), false},
    QtOption{QLatin1String("display"), true},
    QtOption{QLatin1String("geometry"), true},
    QtOption{QLatin1String("name"), true},
    QtOption{QLatin1String("title"), true},
    QtOption{QLatin1String("visual"), true},
    QtOption{QLatin1String("ncols"), true},
    QtOption{QLatin1String("cmap"), false},
    QtOption{QLatin1String("nograb"), false},
    QtOption{QLatin1String("dograb"), false},
    QtOption{QLatin1String("sync"), false},
};

// Expects the name without its dashes and matches it whole, case included, so "platform=x" gives
// null. The result points into the constant table and must not be deleted.
const QtOption* FindQtOption(QStringView name) {
    for (const QtOption& option : qtOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

CommandLine CommandLine::Parse(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Whichever comes first decides: "--help --bogus" shows the help, "--bogus --help" is
        // refused.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action_ = Action::ShowHelp;
            return line;
        }
        if (argument == QLatin1String("--version")) {
            line.action_ = Action::ShowVersion;
            return line;
        }
        if (argument == QLatin1String("--timed") || argument == QLatin1String("--strategy")) {
            const StartMode mode =
                argument == QLatin1String("--timed") ? StartMode::Timed : StartMode::Strategy;
            // The same mode given twice passes; only the other one after it is a fault.
            if (line.startMode_ != StartMode::None && line.startMode_ != mode) {
                line.Refuse(Fault::TwoModes, argument);
                return line;
            }
            line.startMode_ = mode;
            continue;
        }
        // Qt takes its options with one dash or two, a value after a space
        // or, for the style, after "=".
        QStringView name(argument);
        // Two dashes are tested first, since the test for one would match them too and leave
        // "-style" as the name. A lone "-" ends as an unexpected argument, a lone "--" as an
        // unknown option with an empty name.
        if (name.startsWith(u"--")) {
            name = name.sliced(2);
        } else if (name.startsWith(u'-') && name.size() > 1) {
            name = name.sliced(1);
        } else {
            line.Refuse(Fault::UnexpectedArgument, argument);
            return line;
        }
        // "-style=x" carries its value within itself, so it skips the lookup and the argument
        // after it is still read.
        const bool styleWithValue = name.startsWith(u"style=");
        const QtOption* option = styleWithValue ? nullptr : FindQtOption(name);
        if (!styleWithValue && option == nullptr) {
            line.Refuse(Fault::UnknownOption, argument);
            return line;
        }
        if (option != nullptr && option->takesValue) {
            if (i + 1 == arguments.size()) {
                line.Refuse(Fault::MissingValue, argument);
                return line;
            }
            // Steps onto the value; the loop's own increment then moves past it.
            ++i;
        }
    }
    return line;
}

// Leaves startMode_ as it was, so after "--timed -bogus" the mode is still Timed and action_ has
// to be looked at first. Parse returns straight after each call, which keeps the first fault from
// being overwritten.
void CommandLine::Refuse(Fault fault, const QString& argument) {
    action_ = Action::Refuse;
    fault_ = fault;
    argument_ = argument;
}

// Empty when nothing was refused. The argument is quoted as typed, dashes included.
QString CommandLine::error() const {
    switch (fault_) {
    case Fault::UnexpectedArgument:
        return tr("unexpected argument '%1'").arg(argument_);
    case Fault::UnknownOption:
        return tr("unknown option '%1'").arg(argument_);
    case Fault::MissingValue:
        return tr("option '%1' needs a value").arg(argument_);
    case Fault::TwoModes:
        return tr("'--timed' and '--strategy' cannot be given together");
    case Fault::None:
        break;
    }
    return {};
}

QString CommandLine::Usage() {
    return tr("Usage: korvel [--timed | --strategy] [--help] [--version] [Qt options]\n"
              "Korvel, an action and strategy puzzle game of coloured blocks.\n"
              "\n"
              "      --timed        start a game against time at once\n"
              "      --strategy     start a strategy game, without timing, at once\n"
              "  -h, --help         show this help and exit\n"
              "      --version      show the version and exit\n"
              "\n"
              "Qt's options are read too, such as -platform name, -display name,\n"
              "-style name and -reverse. The rules are in the game's Help menu.\n");
}

QString CommandLine::Version() {
    return QStringLiteral("korvel %1\n").arg(QLatin1String(KORVEL_VERSION));
}

} // namespace korvel
