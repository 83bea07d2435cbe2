// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace korvel {

// The language the player reads the game in: the first of the desktop's
// languages (LANGUAGE=de forces one) that the game is translated into, with
// Qt's own translation of its standard buttons where the system has one.
// English, the language of the sources, needs no translation, so a desktop
// that prefers English before a translated language gets English.
// Installed into the running application for the object's lifetime.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(const QStringList& languages = QLocale::system().uiLanguages());
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // The translation's language as its file names it, such as "de"; empty for English.
    const QString& name() const { return name_; }

private:
    QTranslator game_;
    QTranslator qt_;
    QString name_;
};

} // namespace korvel
