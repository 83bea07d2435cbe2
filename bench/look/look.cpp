// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the main window as its backing store holds it, during a game on
// 8 x 8 boards after a few moves, in English and in German, on a light and a
// dark palette, as PNG files into a folder: the same deals every run, so that
// two builds' pictures can be compared pixel for pixel (compare-look.sh).
// The pixel ratio is the screen's: QT_SCALE_FACTOR=2 gives ratio 2.
#include "answering_prompts.h"
#include "fake_help.h"
#include "game_assembly.h"
#include "interface_language.h"
#include "main_window.h"
#include "scripted_random.h"
#include "settings_store.h"
#include "vertex_mouse.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace korvel {
namespace {

QPalette Dark() {
    QPalette dark(QColor(53, 53, 53), QColor(35, 35, 35));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

void Click(MainWindow& window, int x, int y) {
    ClickAtVertex(window.BoardView(Board::Dump), x, y);
    QApplication::processEvents();
}

// One picture per language, palette and game mode.
bool WriteLooks(const QDir& folder) {
    const QPalette light = QApplication::palette();
    for (const char* language : {"en", "de"}) {
        const InterfaceLanguage translation({QString::fromLatin1(language)});
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? Dark() : light);
            for (const bool timed : {true, false}) {
                const QTemporaryDir config;
                qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
                const QString path = SettingsStore::FilePath(korvelApplication);
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(QByteArray("[General]\nBoard size=8\nSound=False\n") +
                               (timed ? "" : "Strategy version=True\n")) < 0) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    return false;
                }
                file.close();
                SettingsStore store;
                FakeHelp help;
                AnsweringPrompts prompts;
                ScriptedRandom random{ScriptedRandom::Mixed()};
                GameAssembly assembly(store, help, &prompts, &random);
                assembly.levels().SetFlashWait([](std::uint32_t) {});
                assembly.Load();
                MainWindow& window = assembly.window();
                window.show();
                QApplication::processEvents();
                window.LayOutWindow();
                assembly.playStates().Start();
                QApplication::processEvents();
                for (int x = 1; x <= 6; ++x) {
                    const int y = 7 - x;
                    if (window.game().DropResult(x, y)) {
                        Click(window, x, y);
                    }
                }
                auto* device = static_cast<QImage*>(window.backingStore()->paintDevice());
                const QString name =
                    QStringLiteral("%1-%2-%3.png")
                        .arg(QString::fromLatin1(language),
                             dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             timed ? QStringLiteral("timed") : QStringLiteral("strategy"));
                if (!device->save(folder.filePath(name))) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(name));
                    return false;
                }
                assembly.playStates().Stop();
            }
        }
    }
    return true;
}

} // namespace
} // namespace korvel

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    return korvel::WriteLooks(folder) ? 0 : 1;
}
