// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"
#include "command_line.h"
#include "interface_language.h"
#include "qt_prompts.h"
#include "start_up.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += QString::fromLocal8Bit(argv[i]);
    }
    // Decided before the windowing system is opened: no display is needed.
    const korvel::CommandLine line = korvel::CommandLine::Parse(arguments);
    if (line.action() != korvel::CommandLine::Action::Play) {
        const QCoreApplication core(argc, argv);
        const korvel::InterfaceLanguage language;
        switch (line.action()) {
        case korvel::CommandLine::Action::ShowHelp:
            std::fputs(qPrintable(korvel::CommandLine::Usage()), stdout);
            return 0;
        case korvel::CommandLine::Action::ShowVersion:
            std::fputs(qPrintable(korvel::CommandLine::Version()), stdout);
            return 0;
        case korvel::CommandLine::Action::Refuse:
        case korvel::CommandLine::Action::Play:
            break;
        }
        std::fprintf(stderr, "korvel: %s\n%s", qPrintable(line.error()),
                     qPrintable(korvel::CommandLine::Usage()));
        return 2;
    }
    QApplication app(argc, argv);
    // Before the first text is made: every window reads its texts through it.
    const korvel::InterfaceLanguage language;
    // The class of the window (WM_CLASS "korvel", "Korvel") and its app id
    // tie it to its desktop entry. The settings file's path depends on
    // neither: the store builds it from the XDG folders alone.
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvel.Korvel"));
    QApplication::setWindowIcon(korvel::Artwork::Icon(QStringLiteral("korvel"), 64));
    korvel::QtPrompts prompts;
    return korvel::Main(prompts, language.name(), line.startMode());
}
