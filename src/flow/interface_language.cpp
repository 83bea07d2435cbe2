// SPDX-License-Identifier: GPL-3.0-or-later
#include "interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace korvel {

namespace {

// Goes through the preferred languages in order and installs the first game translation that
// loads, adding Qt's own texts if they are found too. English ends the search with nothing
// installed, and the destructor takes the translators out again.
const QString gameTranslations = QStringLiteral(":/i18n");

} // namespace

InterfaceLanguage::InterfaceLanguage(const QStringList& languages) {
    for (QString language : languages) {
        // Both "de-DE" and "de_DE" name the file korvel_de_DE.qm; QTranslator
        // falls back from it to korvel_de.qm by itself.
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en"))) {
            return;
        }
        if (game_.load(QStringLiteral("korvel_") + language, gameTranslations)) {
            name_ = game_.language();
            QCoreApplication::installTranslator(&game_);
            if (qt_.load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(&qt_);
            }
            return;
        }
    }
}

InterfaceLanguage::~InterfaceLanguage() {
    // Removing a translator that was never installed does nothing, so there is no need to remember
    // which ones were.
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&game_);
}

} // namespace korvel
