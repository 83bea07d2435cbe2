// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using Action = CommandLine::Action;

// Runs CommandLine::Parse over a table of argument lists and compares the resulting action and
// error text, adding the joined arguments to a failure so that the row can be told.
TEST(CommandLineTest, DecidesWhatTheArgumentsAskFor) {
    // The error is empty unless the action is Refuse. Where -platform is followed by offscreen,
    // that word is used up as its value, so it is no unexpected argument and --version still
    // counts. A lone dash is an argument, not an option, and an unknown option is refused even
    // with --help after it.
    const struct {
        QStringList arguments;
        Action action;
        const char* error;
    } cases[] = {
        {{}, Action::Play, ""},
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
        const std::string shown = test.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.action(), test.action) << shown;
        EXPECT_EQ(line.error().toStdString(), test.error) << shown;
    }
}

} // namespace
} // namespace korvel
