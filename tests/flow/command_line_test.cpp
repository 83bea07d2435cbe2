// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using Action = CommandLine::Action;
using StartMode = CommandLine::StartMode;

// Feeds a table of argument lists to CommandLine::Parse and checks what each one asks for: the
// action, the error text and, for a game that starts, the start mode. One loop at the end runs
// every row, so a new case needs only a new row. Rows do not affect each other, since each call to
// Parse returns its own CommandLine.
TEST(CommandLineTest, DecidesWhatTheArgumentsAskFor) {
    const struct {
        QStringList arguments;
        Action action;
        const char* error;
        // A row that names no mode expects StartMode::None, which is how the rows with only Qt's
        // options are written.
        StartMode mode = StartMode::None;
    } cases[] = {
        {{}, Action::Play, ""},
        {{"--timed"}, Action::Play, "", StartMode::Timed},
        {{"--strategy"}, Action::Play, "", StartMode::Strategy},
        {{"-platform", "xcb", "--strategy", "--strategy"}, Action::Play, "", StartMode::Strategy},
        {{"--timed", "--strategy"},
         Action::Refuse,
         "'--timed' and '--strategy' cannot be given together"},
        {{"--strategy", "--help"}, Action::ShowHelp, ""},
        {{"-timed"}, Action::Refuse, "unknown option '-timed'"},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        {{"-platform", "offscreen", "--version"}, Action::ShowVersion, ""},
        // Qt's own, with one dash or two, and the values they take.
        {{"-platform", "xcb", "-display", ":1", "-reverse"}, Action::Play, ""},
        {{"--platform", "offscreen", "-style=Fusion", "-name", "korvel"}, Action::Play, ""},
        {{"-qwindowgeometry", "600x300+0+0", "-nograb"}, Action::Play, ""},
        {{"--bogus"}, Action::Refuse, "unknown option '--bogus'"},
        {{"-x"}, Action::Refuse, "unknown option '-x'"},
        {{"-platform"}, Action::Refuse, "option '-platform' needs a value"},
        {{"game.ini"}, Action::Refuse, "unexpected argument 'game.ini'"},
        {{"-"}, Action::Refuse, "unexpected argument '-'"},
        {{"--bogus", "--help"}, Action::Refuse, "unknown option '--bogus'"},
    };
    for (const auto& test : cases) {
        const CommandLine line = CommandLine::Parse(test.arguments);
        // The joined arguments identify the failing row; the row without arguments shows as an
        // empty text.
        const std::string shown = test.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.action(), test.action) << shown;
        // Compared for every row, so an accepted line must also leave the error empty.
        EXPECT_EQ(line.error().toStdString(), test.error) << shown;
        // A line that shows help or is refused starts no game, so its mode is left unchecked, as
        // with '--strategy --help'.
        if (line.action() == Action::Play) {
            EXPECT_EQ(line.startMode(), test.mode) << shown;
        }
    }
}

} // namespace
} // namespace korvel
