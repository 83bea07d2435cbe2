#include "settings_store.h"
#include "temp_config.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

namespace korvel {
namespace {

const QString general = QStringLiteral("General");

class SettingsStoreTest : public TempConfigTest {
protected:
    QString ReadBack(const QString& key) { return ReadAfresh(general, key); }
};

TEST_F(SettingsStoreTest, MissingFileOrKeyGivesTheDefault) {
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("missing"));
    WriteFile("[General]\nLives=8\n");
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("missing"));
}

TEST_F(SettingsStoreTest, EveryValueReadsBackExactlyOnOneLine) {
    const QList<QString> values = {
        QString(),
        QStringLiteral(" leading"),
        QStringLiteral("trailing "),
        QStringLiteral("   "),
        QStringLiteral("\tedge tabs\t"),
        QStringLiteral("inner\ttab"),
        QStringLiteral("a=b=c"),
        QStringLiteral(";not a comment"),
        QStringLiteral("#not a comment"),
        QStringLiteral("[not a section]"),
        QStringLiteral("one, two,three"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("cr\rand crlf\r\n"),
        QStringLiteral("\n"),
        QStringLiteral("back\\slash"),
        QStringLiteral("looks escaped \\n \\s"),
        QStringLiteral("ends in \\"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("%20 and %General"),
        QStringLiteral("Grüße, 😀"),
    };
    {
        SettingsStore store;
        for (int i = 0; i < values.size(); ++i) {
            store.WriteSetting(korvelApplication, general, QStringLiteral("K%1").arg(i), values[i]);
        }
        ASSERT_TRUE(store.Sync());
    }
    // The header and one line per key: no value split a line.
    EXPECT_EQ(ReadFile().count('\n'), values.size() + 1);
    Reopen();
    SettingsStore store;
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(store.ReadSetting(korvelApplication, general, QStringLiteral("K%1").arg(i),
                                    QStringLiteral("missing")),
                  values[i])
            << "value " << i;
    }
}

TEST_F(SettingsStoreTest, FileIsPlainAndKeepsWhatItDoesNotKnow) {
    WriteFile("; written by hand\n[General]\nBoard size=5\nMy own key=kept\n");
    {
        SettingsStore store;
        store.WriteSetting(korvelApplication, general, QStringLiteral("Lives"),
                           QStringLiteral("8"));
        for (int slot = 10; slot >= 1; --slot) {
            store.WriteSetting(korvelApplication, QStringLiteral("High scores"),
                               QStringLiteral("HS%1").arg(slot), QString::number(slot));
        }
        ASSERT_TRUE(store.Sync());
    }
    EXPECT_EQ(ReadFile(), QByteArray("[General]\n"
                                     "Board size=5\n"
                                     "Lives=8\n"
                                     "My own key=kept\n"
                                     "\n"
                                     "[High scores]\n"
                                     "HS1=1\nHS2=2\nHS3=3\nHS4=4\nHS5=5\n"
                                     "HS6=6\nHS7=7\nHS8=8\nHS9=9\nHS10=10\n"));
}

TEST_F(SettingsStoreTest, HandEditedOrDamagedFilesRead) {
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte) {
        allBytes += char(byte);
    }
    const struct {
        QByteArray content;
        QString expected;
    } cases[] = {
        {"[General]\nBoard size=6\n", QStringLiteral("6")},
        {"\xEF\xBB\xBF[General]\r\nBoard size=6\r\n", QStringLiteral("6")},
        {"  [General]  \n  Board size  =  6  \n", QStringLiteral("6")},
        {"[General]\nBoard size=6\nBoard size=7\n", QStringLiteral("7")},
        {"[General]\nBoard size=\n", QString()},
        {"# note\n[General]\n; Board size=4\nBoard size=3\n", QStringLiteral("3")},
        {"[General\nBoard size=6\n", QStringLiteral("missing")},
        {"[General]\n[High scores]\nBoard size=6\n", QStringLiteral("missing")},
        {"Board size=6\n", QStringLiteral("missing")},
        {"junk\n\x01\x02\xff\xfe=\n=6\n[]\n[General]\nBoard size=4", QStringLiteral("4")},
        {"[General]\nBoard size=\xff\xfe\n", QStringLiteral("\uFFFD\uFFFD")},
        {allBytes + "\n[General]\nBoard size=6\n", QStringLiteral("6")},
        {allBytes, QStringLiteral("missing")},
    };
    for (const auto& test : cases) {
        WriteFile(test.content);
        EXPECT_EQ(ReadBack(QStringLiteral("Board size")), test.expected)
            << test.content.toStdString();
    }
}

TEST_F(SettingsStoreTest, UnwritableFolderCostsOneLineAndLosesNothing) {
    // A file where the folder should be: no folder can be made, even by root.
    const QString blocker = FolderPath() + QStringLiteral("/korvel");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SettingsStore store;
    store.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                       QStringLiteral("6"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Sync());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(FilePath().toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("cannot create the folder"), std::string::npos) << message;
    EXPECT_EQ(store.ReadSetting(korvelApplication, general, QStringLiteral("Board size"), {}),
              QStringLiteral("6"));

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("6"));
}

} // namespace
} // namespace korvel
