// SPDX-License-Identifier: GPL-3.0-or-later
#include "large_offscreen_screen.h"

#include <QFile>

namespace korvel {

// Describes a single 8000 x 2400 screen in a file in the folder and points Qt's offscreen platform
// at it, unless the environment already names a platform. Qt reads the variable when the
// application object is built, so call this before then and keep the folder until Qt has read the
// file.
void UseLargeOffscreenScreen(const QTemporaryDir& folder) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !folder.isValid()) {
        return;
    }
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) {
        return;
    }
    config.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 8000,)"
                 R"( "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
}

} // namespace korvel
