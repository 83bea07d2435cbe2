// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: one QApplication for all tests of a program.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Set here rather than by CTest, so that a test run by hand is kept the
    // same way: the offscreen platform with no desktop theme, so no native
    // dialog can appear, and folders of the run's own, so no test touches the
    // real home folder's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("QT_QPA_PLATFORMTHEME");
    const QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // A sound server that is not there, and no sound card asked instead: a
    // window's beep rings the platform bell, silent offscreen, and starts no
    // server of the user's.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(runtime) + "/no-sound-server");
    qputenv("CANBERRA_DRIVER", "pulse");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
