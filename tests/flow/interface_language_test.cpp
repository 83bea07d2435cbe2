// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"
#include "help_desk.h"
#include "help_file.h"
#include "help_viewer.h"
#include "interface_language.h"
#include "korvel_fixture.h"
#include "options_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Without a translator that knows the text, translate() returns it unchanged, so the result shows
// whether German is in force.
QString StartUpText(const char* text) {
    return QCoreApplication::translate("korvel::StartUp", text);
}

// The languages are tried in order. One without a translation is skipped, but English or "C" ends
// the search, since the program's own texts already serve it.
TEST(InterfaceLanguageTest, SpeaksTheFirstLanguageItKnowsUnlessEnglishComesFirst) {
    // An empty name stands for the untranslated texts. "fr-FR" then "de-DE" gives "de", as French
    // is passed over; "en-GB" then "de-DE" gives "", as German is never reached.
    const struct {
        QStringList languages;
        const char* name;
    } cases[] = {
        {{QStringLiteral("de")}, "de"},
        {{QStringLiteral("de-AT")}, "de"},
        {{QStringLiteral("de_DE")}, "de"},
        {{QStringLiteral("fr-FR"), QStringLiteral("de-DE")}, "de"},
        {{QStringLiteral("en-GB"), QStringLiteral("de-DE")}, ""},
        {{QStringLiteral("C"), QStringLiteral("de")}, ""},
        {{QStringLiteral("fr")}, ""},
        {{}, ""},
    };
    for (const auto& test : cases) {
        // Lives for one pass only. The English case that follows the German ones would fail if the
        // destructor left the translation installed.
        const InterfaceLanguage language(test.languages);
        EXPECT_EQ(language.name(), QString::fromLatin1(test.name)) << test.languages.join(u',');
        EXPECT_EQ(StartUpText("No mouse detected"),
                  *test.name != '\0' ? "Keine Maus gefunden" : "No mouse detected")
            << test.languages.join(u',');
    }
    EXPECT_EQ(StartUpText("No mouse detected"), "No mouse detected") << "removed with the object";
}

// Qt's own texts, such as the standard buttons of a message box, follow the
// game's language where the system has Qt's translation.
TEST(InterfaceLanguageTest, BringsQtsOwnTranslation) {
    // Looks in the folder that Qt itself reports, so that a system without the file skips the test
    // instead of failing it.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_de.qm"))) {
        GTEST_SKIP() << "Qt's German translation is not installed";
    }
    const InterfaceLanguage language({QStringLiteral("de")});
    // The lookup needs the exact context and source text, and this pair is the one Qt uses for its
    // standard Yes button.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
}

class GermanWindowTest : public KorvelTest {};

TEST_F(GermanWindowTest, MenusDialogsMessagesAndHelpAreGerman) {
    // Made before the window, so that the translation is in place when the window's texts are set.
    // It stays until the end of the test, because the dialogs, messages and help below look up
    // theirs later.
    const InterfaceLanguage language({QStringLiteral("de-DE")});
    ASSERT_EQ(language.name(), "de");
    WriteSettings(smallTimed);
    Make();
    EXPECT_EQ(c().mnuGame->title(), "&Spiel");
    EXPECT_EQ(c().mnuGStart->text(), "&Starten");
    EXPECT_EQ(c().mnuGStop->text(), "Abbre&chen");
    EXPECT_EQ(c().mnuHelp->title(), "&Hilfe");
    EXPECT_EQ(c().frmBoard->title(), "Halde");
    EXPECT_EQ(c().frmIndicate->title(), "Statistik");
    EXPECT_EQ(Panel("fc"), "Frei auf der Halde : 4");
    EXPECT_EQ(Panel("hs"), "Bestwert : 0");
    // On the menu bar and within each menu, no two items share a mnemonic.
    for (QWidget* menu : {static_cast<QWidget*>(window().menuBar()),
                          static_cast<QWidget*>(c().mnuGame), static_cast<QWidget*>(c().mnuHelp)}) {
        QStringList mnemonics;
        for (const QAction* item : menu->actions()) {
            // The mnemonic is the letter after the ampersand, "c" in "Abbre&chen". It is put in
            // lower case since the keys ignore case; items without one, such as separators, are
            // passed over.
            const qsizetype at = item->text().indexOf(u'&');
            if (at >= 0) {
                const QString mnemonic = item->text().mid(at + 1, 1).toLower();
                EXPECT_FALSE(mnemonics.contains(mnemonic)) << item->text();
                mnemonics.append(mnemonic);
            }
        }
    }
    EXPECT_EQ(Button("timed")->toolTip(), "Normales Spiel, gegen die Zeit");
    // The button names count from 0 and the levels shown from 1, so "l1" is level 2. The decimal
    // comma is part of the German text.
    EXPECT_EQ(Button("l1")->toolTip(), "Stufe 2 (13,5 Sekunden)");

    QString dialogTitle;
    QString sizeCaption;
    // Stands in for the player: it copies the texts while the dialog exists and then closes it. If
    // it were never called, the strings would stay empty and the checks below would fail.
    korvel->SetDialogs({[&](OptionsDialog& dialog) {
                            dialogTitle = dialog.windowTitle();
                            sizeCaption = dialog.controls().Label1->text();
                            dialog.ButtonClick(QStringLiteral("close"));
                        },
                        {}});
    c().mnuGOptions->trigger();
    EXPECT_EQ(dialogTitle, "Optionen");
    EXPECT_EQ(sizeCaption, "Größe");
    EXPECT_EQ(AboutBox::MakerLine(), "Das Korvel-Projekt 1996");

    c().mnuGHS->trigger();
    // Asserted, since back() on an empty list is undefined.
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().title, "Bestenliste");
    EXPECT_EQ(prompts.shown.back().text, "Es gibt noch keine Bestwerte.");

    // The language name chosen above picks the help file, so this also ties the two lookups
    // together: "de" has to lead to the German topics.
    HelpDesk desk(FindHelpFile(QStringLiteral(KORVEL_HELP_FOLDER), language.name()), prompts);
    desk.ShowTopic(90);
    // The viewer is reached through a pointer, which has to be set once a topic has been shown.
    ASSERT_NE(desk.viewer(), nullptr);
    EXPECT_EQ(desk.viewer()->windowTitle(), "Korvel-Hilfe");
    EXPECT_TRUE(
        desk.viewer()->browser()->toPlainText().startsWith(QStringLiteral("So wird gespielt")))
        << desk.viewer()->browser()->toPlainText().left(80);
    desk.Quit();
}

// Three entries altered by hand, so that one is still "Corrupted" when the
// two games of a run have taken the others' places.
const QByteArray settingsBeforeTheRun = smallTimed + "[High scores]\n"
                                                     "HS1=Ann                 B.A\n"
                                                     "HS2=Bea                 B.A\n"
                                                     "HS3=Cid                 B.A\n";

// Plays the same run under different languages and compares the bytes of the settings file, which
// must not depend on the language.
class SettingsInEveryLanguageTest : public KorvelTest {
protected:
    // A run: a game whose name prompt is left empty, a change on the
    // toolbar, and a game still running when the window closes.
    QByteArray FileAfterARun(const QStringList& languages) {
        // Ends with this function, so a caller that needs a language afterwards has to install one
        // itself.
        const InterfaceLanguage language(languages);
        // Replaces the whole file, so a second run in the same test starts from the same bytes as
        // the first.
        WriteFile("[General]\n" + settingsBeforeTheRun);
        Make();
        StartScoringGame();
        // The empty answer has to be queued before the stop, which asks for the name. The game is
        // then entered as "Anonymous".
        prompts.texts.push_back(QString());
        c().mnuGStop->trigger();
        Button("singleturn")->trigger();
        Button("l2")->trigger();
        StartScoringGame();
        window().close();
        // The file is read after the window, the game and the store are gone, so whatever they
        // write on the way out is part of the comparison.
        korvel.reset();
        store.reset();
        return ReadFile();
    }
};

TEST_F(SettingsInEveryLanguageTest, TheFileWrittenInGermanIsTheEnglishOne) {
    const QByteArray english = FileAfterARun({QStringLiteral("en")});
    // Names are padded to 20 characters in the file: 9 letters and 11 blanks here.
    EXPECT_TRUE(english.contains("Anonymous           ")) << english.toStdString();
    EXPECT_TRUE(english.contains("Interrupted         ")) << english.toStdString();
    EXPECT_TRUE(english.contains("=Corrupted\n")) << english.toStdString();
    EXPECT_TRUE(english.contains("Single turns in korvel=True\n")) << english.toStdString();

    // Drops the prompts of the English run, so that front() below is the first one of the German
    // run.
    prompts.shown.clear();
    const QByteArray german = FileAfterARun({QStringLiteral("de")});
    ASSERT_FALSE(prompts.shown.empty());
    // Shows that the second run really was German; two English runs would give equal files as
    // well.
    EXPECT_EQ(prompts.shown.front().title, "Spiel vorbei : Die 10 Besten") << "a German run";
    EXPECT_EQ(german, english);
}

// The list shown translates the names the game enters; the file keeps them.
TEST_F(SettingsInEveryLanguageTest, TheListShowsTheGamesOwnNamesInGerman) {
    // Only the file left on disk matters here. It holds the English names that the list has to
    // translate.
    FileAfterARun({QStringLiteral("en")});
    const InterfaceLanguage language({QStringLiteral("de")});
    Reopen();
    Make();
    c().mnuGHS->trigger();
    const QString list = prompts.shown.back().text;
    // The translated name is padded anew to 20 characters, "Anonym" with 14 blanks, and stands
    // between a tab and a carriage return.
    EXPECT_TRUE(list.contains(QStringLiteral("\tAnonym              \r"))) << list;
    EXPECT_TRUE(list.contains(QStringLiteral("\tUnterbrochen        \r"))) << list;
    EXPECT_TRUE(list.contains(QStringLiteral("-1\tBeschädigt          \r"))) << list;
}

// Every message of the German translation is finished and keeps the
// placeholders and the line breaks of its source.
TEST(TranslationFileTest, EveryGermanMessageIsTranslated) {
    QFile file(QStringLiteral(KORVEL_GERMAN_TRANSLATION));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
    QXmlStreamReader xml(&file);
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            found.append(it.next().captured());
        }
        // Sorted, because a translation may reorder its placeholders: "%2 of %1" matches "%1 of
        // %2". A placeholder used twice still has to appear twice.
        found.sort();
        return found;
    };
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            // Kept for the translation element that follows the source within the same message.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before readElementText(), which moves the reader on to the end of the element
            // and away from its attributes.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString translation = xml.readElementText();
            ++messages;
            // A finished message has no type attribute; "unfinished", for one, would show up here.
            EXPECT_TRUE(type.isEmpty()) << type << " " << source;
            EXPECT_FALSE(translation.isEmpty()) << source;
            EXPECT_EQ(placeholders(translation), placeholders(source)) << source;
            EXPECT_EQ(translation.count(u'\n'), source.count(u'\n')) << source;
            // Only the presence of the ampersand is compared, since the letter it marks may differ
            // between languages.
            EXPECT_EQ(translation.contains(u'&'), source.contains(u'&')) << source;
        }
    }
    // The loop also ends on malformed XML, which would otherwise pass with the rest of the
    // messages unread.
    EXPECT_FALSE(xml.hasError()) << xml.errorString();
    EXPECT_GT(messages, 0);
}

} // namespace
} // namespace korvel
