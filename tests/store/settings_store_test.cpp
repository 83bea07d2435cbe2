// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"
#include "settings_store.h"
#include "temp_config.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {
namespace {

// Checks a settings store through the INI file it leaves on disk, and a file lock on its own. Most
// cases put a file in place, change values with WriteSetting or RemoveSetting, call Sync, and then
// compare either the raw bytes of the file or a value read back from it. The byte comparisons pin
// down layout, order and line endings, while the read-backs pin down parsing. Several cases keep
// two stores open on one file to check that their changes are merged.
const QString general = QStringLiteral("General");

class SettingsStoreTest : public TempConfigTest {
protected:
    // The tests rely on this giving "missing" when the key is not found, which keeps an absent key
    // apart from one stored with an empty value.
    QString ReadBack(const QString& key) { return ReadAfresh(general, key); }
};

// The first check runs with no file written yet, the second with a file that has the section but
// not the key. Both have to end in the default.
TEST_F(SettingsStoreTest, MissingFileOrKeyGivesTheDefault) {
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("missing"));
    WriteFile("[General]\nLives=8\n");
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("missing"));
}

TEST_F(SettingsStoreTest, EveryValueReadsBackExactlyOnOneLine) {
    // Each value holds something a line-based format could lose or misread: blanks at the edges,
    // separators, comment and section marks, line ends, backslashes and quotes. The text with a
    // literal backslash and n must come back as those two characters, not as a line break. The
    // empty value must read back as empty and not as the default.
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
            // The index makes the key, so the 20 values land under K0 to K19 and a failure message
            // can name the value by its number. The file should then hold 21 line ends, one of
            // them for the header.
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

// Everything is written in the reverse of the expected order, so the sorted file cannot come from
// the order of the calls.
TEST_F(SettingsStoreTest, NewFileIsPlainAndSorted) {
    {
        SettingsStore store;
        // Counting down from 10 also tests how numbers in keys are sorted. Compared character by
        // character, HS10 would come before HS2; the expected file has it after HS9.
        for (int slot = 10; slot >= 1; --slot) {
            store.WriteSetting(korvelApplication, QStringLiteral("High scores"),
                               QStringLiteral("HS%1").arg(slot), QString::number(slot));
        }
        store.WriteSetting(korvelApplication, general, QStringLiteral("Lives"),
                           QStringLiteral("8"));
        store.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                           QStringLiteral("5"));
        ASSERT_TRUE(store.Sync());
    }
    // One blank line parts the sections and none follows the last. The comparison covers the whole
    // file, so any extra header, comment or blank line fails it.
    EXPECT_EQ(ReadFile(), QByteArray("[General]\n"
                                     "Board size=5\n"
                                     "Lives=8\n"
                                     "\n"
                                     "[High scores]\n"
                                     "HS1=1\nHS2=2\nHS3=3\nHS4=4\nHS5=5\n"
                                     "HS6=6\nHS7=7\nHS8=8\nHS9=9\nHS10=10\n"));
}

// The player's own lines, bytes that are no UTF-8 and the form of keys the
// game does not change all stay as they were; only the lines of changed keys
// are written, and new keys find their sorted places.
TEST_F(SettingsStoreTest, WritingKeepsEveryLineTheGameDoesNotChange) {
    // The byte e9 followed by a line end or a space is not valid UTF-8. The lines end in CR LF
    // except the last, which has no line end at all, and Folder stands twice in one section. All
    // of this has to survive the Sync below.
    const QByteArray handMade = "; written by hand, caf\xe9\r\n"
                                "[General]\r\n"
                                "Board size = 5\r\n"
                                "no equals sign here\r\n"
                                "Lives=3\r\n"
                                "# Level=9\r\n"
                                "\r\n"
                                "; my scores\r\n"
                                "[High scores]\r\n"
                                "HS1=Jos\xe9                 B.BQ\r\n"
                                "HS3=3\r\n"
                                "\r\n"
                                "[Paths/Mine]\r\n"
                                "Folder=C:\\games\r\n"
                                "Folder=kept last";
    WriteFile(handMade);
    {
        SettingsStore store;
        // The name is read here and stored again as HS2 further down. The byte e9 must come out of
        // that round trip unchanged, so the string has to carry it in some form and not swap it
        // for a replacement character.
        const QString latin1Name = store.ReadSetting(
            korvelApplication, QStringLiteral("High scores"), QStringLiteral("HS1"), {});
        // The value equals the one in the file, so the line keeps its blanks around the equals
        // sign. Rewriting it would give "Board size=5".
        store.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                           QStringLiteral("5"));
        store.WriteSetting(korvelApplication, general, QStringLiteral("Lives"),
                           QStringLiteral("8"));
        // The new key sorts after Lives, the last key in the section, and goes directly below that
        // line, ahead of the commented-out Level line and the blank line.
        store.WriteSetting(korvelApplication, general, QStringLiteral("Swap korvel and dump"),
                           QStringLiteral("True"));
        store.WriteSetting(korvelApplication, QStringLiteral("High scores"), QStringLiteral("HS2"),
                           latin1Name);
        store.WriteSetting(korvelApplication, QStringLiteral("High scores"), QStringLiteral("HS10"),
                           QStringLiteral("ten"));
        // Hidden sorts between General and High scores. The new section must go above the "; my
        // scores" comment, so that the comment stays next to the header it belongs to.
        store.WriteSetting(korvelApplication, QStringLiteral("Hidden"), QStringLiteral("Key"),
                           QStringLiteral("new"));
        // With a key that stands twice, the last line counts. This value equals that last line, so
        // neither Folder line is touched and the file still ends without a line end.
        store.WriteSetting(korvelApplication, QStringLiteral("Paths/Mine"),
                           QStringLiteral("Folder"), QStringLiteral("kept last"));
        ASSERT_TRUE(store.Sync());
    }
    // Added lines take the CR LF ending of the rest of the file, and HS10 goes after HS3 by
    // number.
    EXPECT_EQ(ReadFile(), QByteArray("; written by hand, caf\xe9\r\n"
                                     "[General]\r\n"
                                     "Board size = 5\r\n"
                                     "no equals sign here\r\n"
                                     "Lives=8\r\n"
                                     "Swap korvel and dump=True\r\n"
                                     "# Level=9\r\n"
                                     "\r\n"
                                     "[Hidden]\r\n"
                                     "Key=new\r\n"
                                     "\r\n"
                                     "; my scores\r\n"
                                     "[High scores]\r\n"
                                     "HS1=Jos\xe9                 B.BQ\r\n"
                                     "HS2=Jos\xe9                 B.BQ\r\n"
                                     "HS3=3\r\n"
                                     "HS10=ten\r\n"
                                     "\r\n"
                                     "[Paths/Mine]\r\n"
                                     "Folder=C:\\games\r\n"
                                     "Folder=kept last"));
    Reopen();
    SettingsStore store;
    EXPECT_EQ(store.ReadSetting(korvelApplication, QStringLiteral("Paths/Mine"),
                                QStringLiteral("Folder"), {}),
              QStringLiteral("kept last"));
}

// Board size sorts before Level, whose own line is being replaced, so the insertion and the
// replacement meet at the same place in the file. They must come out as two whole lines in sorted
// order.
TEST_F(SettingsStoreTest, ANewKeyBeforeARewrittenOneGetsALineOfItsOwn) {
    WriteFile("[General]\nLevel=3\n");
    {
        SettingsStore store;
        store.WriteSetting(korvelApplication, general, QStringLiteral("Level"),
                           QStringLiteral("4"));
        store.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                           QStringLiteral("5"));
        ASSERT_TRUE(store.Sync());
    }
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nBoard size=5\nLevel=4\n"));
}

TEST_F(SettingsStoreTest, HandEditedOrDamagedFilesRead) {
    QByteArray allBytes;
    // The counter is an int because a one-byte type could never reach 256 and the loop would not
    // end. The result holds a line feed, an equals sign and both brackets, so it also splits into
    // odd lines when parsed.
    for (int byte = 0; byte < 256; ++byte) {
        allBytes += char(byte);
    }
    // The cases fix the parsing rules. A leading byte order mark and blanks around names and
    // values are dropped, the last of two equal keys wins, and an empty value is not a missing
    // one. A header without its closing bracket opens no section, and keys ahead of the first
    // header do not count as General. Bytes that are not UTF-8 become lone surrogates, DC00 plus
    // the byte, so ff reads as DCFF.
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
        {"[General]\nBoard size=\xff\xfe\n", QStringView(u"\xDCFF\xDCFE").toString()},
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
        // The inner block closes the file before the store runs; the empty file it leaves is
        // enough to block the folder.
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SettingsStore store;
    store.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                       QStringLiteral("6"));
    // Capturing starts just before Sync, so the count of line ends covers that one failed attempt:
    // a single message naming the file and the cause.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Sync());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(FilePath().toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("cannot create the folder"), std::string::npos) << message;
    // A failed Sync must not drop the change. The store still answers with the new value.
    EXPECT_EQ(store.ReadSetting(korvelApplication, general, QStringLiteral("Board size"), {}),
              QStringLiteral("6"));

    ASSERT_TRUE(QFile::remove(blocker));
    // The same store tries again with no new WriteSetting, so the change must have stayed pending
    // after the failure.
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(ReadBack(QStringLiteral("Board size")), QStringLiteral("6"));
}

// What stands in the file's place is looked at before it is opened, and
// opened without waiting: a pipe there once held the start before any window.
TEST_F(SettingsStoreTest, WhatIsNoRegularFileIsNeitherReadNorReplaced) {
    // Each row creates one kind of obstacle at the path and gives the wording expected for it. The
    // device is reached through a link, so the reason describes what the link leads to; a link
    // whose target does not exist has a reason of its own.
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* reason;
    } cases[] = {
        {"named pipe", [](const QString& path) { ::mkfifo(QFile::encodeName(path), 0600); },
         "it is a named pipe"},
        {"folder", [](const QString& path) { QDir().mkpath(path); }, "it is a folder"},
        {"link to a device",
         [](const QString& path) { QFile::link(QStringLiteral("/dev/null"), path); },
         "it is a device"},
        {"link to nothing",
         [](const QString& path) { QFile::link(path + QStringLiteral(".gone"), path); },
         "it is a link to a file that does not exist"},
    };
    for (const auto& test : cases) {
        // Writing an empty file and removing it leaves the path free while its parent folder
        // exists, which mkfifo and link both need.
        WriteFile("");
        ASSERT_TRUE(QFile::remove(FilePath()));
        test.make(FilePath());
        const QFileInfo before(FilePath());
        // Capturing begins before the store is built, so the message is caught whichever call
        // prints it.
        testing::internal::CaptureStderr();
        {
            SettingsStore store;
            EXPECT_EQ(store.ReadSetting(korvelApplication, general, QStringLiteral("Lives"),
                                        QStringLiteral("missing")),
                      QStringLiteral("missing"))
                << test.name;
            store.WriteSetting(korvelApplication, general, QStringLiteral("Lives"),
                               QStringLiteral("8"));
            // The change cannot be saved, so Sync reports failure, and WriteError gives the bare
            // reason without the file name or other text.
            EXPECT_FALSE(store.Sync()) << test.name;
            EXPECT_EQ(store.WriteError(korvelApplication), QLatin1String(test.reason)) << test.name;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // The printed message holds the same reason after a fixed phrase, for example "is not
        // read, it is a named pipe".
        EXPECT_NE(said.find("is not read, " + std::string(test.reason)), std::string::npos) << said;
        const QFileInfo after(FilePath());
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << test.name;
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget()) << test.name;
        EXPECT_EQ(after.isDir(), before.isDir()) << test.name;
        EXPECT_EQ(after.isFile(), before.isFile()) << test.name;
    }
}

TEST_F(SettingsStoreTest, LinkToAFileIsReadAndWrittenThrough) {
    const QString target = FolderPath() + QStringLiteral("/kept elsewhere.ini");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nLives=3\n");
    }
    // No file has been written in this test, so the folder has to be made before a link can be
    // placed in it.
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    ASSERT_TRUE(QFile::link(target, FilePath()));
    {
        SettingsStore store;
        EXPECT_EQ(store.ReadSetting(korvelApplication, general, QStringLiteral("Lives"), {}),
                  QStringLiteral("3"));
        store.WriteSetting(korvelApplication, general, QStringLiteral("Lives"),
                           QStringLiteral("8"));
        ASSERT_TRUE(store.Sync());
    }
    // Replacing the path itself with a new file would turn the link into a regular file and leave
    // the target at its old content. This check and the one on the target's bytes rule that out.
    EXPECT_TRUE(QFileInfo(FilePath()).isSymLink());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[General]\nLives=8\n"));
}

// Two copies of the game on one file, as on a folder shared by two machines.
TEST_F(SettingsStoreTest, EachCopyWritesOnlyWhatItChanged) {
    WriteFile("[General]\nLives=3\nBoard size=5\n");
    SettingsStore first;
    SettingsStore second;
    // This read matters: it makes 3 the value the second store knows for Lives before the first
    // store changes the file to 8.
    EXPECT_EQ(second.ReadSetting(korvelApplication, general, QStringLiteral("Lives"), {}),
              QStringLiteral("3"));
    first.WriteSetting(korvelApplication, general, QStringLiteral("Lives"), QStringLiteral("8"));
    ASSERT_TRUE(first.Sync());
    // The second copy writes back what it read: no change of its own.
    second.WriteSetting(korvelApplication, general, QStringLiteral("Lives"), QStringLiteral("3"));
    second.WriteSetting(korvelApplication, general, QStringLiteral("Board size"),
                        QStringLiteral("6"));
    ASSERT_TRUE(second.Sync());
    // Had the second store counted its 3 as a change, Lives would have gone back from 8 to 3.
    // Board size is its one real change and is merged into the file as the first store left it.
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nLives=8\nBoard size=6\n"));
    // After its Sync the second store also answers with the other copy's value, not with the 3 it
    // read and wrote earlier.
    EXPECT_EQ(second.ReadSetting(korvelApplication, general, QStringLiteral("Lives"), {}),
              QStringLiteral("8"));

    // An update reads what the other copy wrote since.
    first.WriteSetting(korvelApplication, general, QStringLiteral("Level"), QStringLiteral("4"));
    ASSERT_TRUE(first.Sync());
    QString seen;
    // The callback reads through the same store and sees Level=4, although that store has made no
    // Sync since the key was added. It has run by the time Update returns, so seen can be checked
    // right after.
    ASSERT_TRUE(second.Update(korvelApplication, [&] {
        seen = second.ReadSetting(korvelApplication, general, QStringLiteral("Level"), {});
    }));
    EXPECT_EQ(seen, QStringLiteral("4"));
}

// A removal is merged as a write is: another copy's changes made since
// survive, in the section too, and the section goes only when emptied.
TEST_F(SettingsStoreTest, RemovedKeysGoAndAnotherCopysChangesStay) {
    const QString kept = QStringLiteral("Kept game");
    WriteFile("[General]\nLives=3\n");
    SettingsStore first;
    first.WriteSetting(korvelApplication, kept, QStringLiteral("Check"), QStringLiteral("x"));
    first.WriteSetting(korvelApplication, kept, QStringLiteral("Dump"), QStringLiteral("y"));
    ASSERT_TRUE(first.Sync());
    ASSERT_EQ(ReadFile(), QByteArray("[General]\nLives=3\n\n[Kept game]\nCheck=x\nDump=y\n"));

    // The second store changes the file between the first store's write and its removals, so the
    // first store removes keys from a file that is no longer the one it wrote.
    SettingsStore second;
    second.WriteSetting(korvelApplication, general, QStringLiteral("Lives"), QStringLiteral("8"));
    second.WriteSetting(korvelApplication, kept, QStringLiteral("Note"), QStringLiteral("n"));
    ASSERT_TRUE(second.Sync());
    first.RemoveSetting(korvelApplication, kept, QStringLiteral("Check"));
    first.RemoveSetting(korvelApplication, kept, QStringLiteral("Dump"));
    // A removal shows at once in the store that made it, before any Sync.
    EXPECT_EQ(first.ReadSetting(korvelApplication, kept, QStringLiteral("Check"), "missing"),
              QStringLiteral("missing"));
    ASSERT_TRUE(first.Sync());
    // Both keys of the first store are gone, but Note came from the second store and keeps the
    // section alive. Deleting the whole section would have lost it.
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nLives=8\n\n[Kept game]\nNote=n\n"));
    EXPECT_EQ(first.ReadSetting(korvelApplication, kept, QStringLiteral("Dump"), "missing"),
              QStringLiteral("missing"));

    second.RemoveSetting(korvelApplication, kept, QStringLiteral("Note"));
    ASSERT_TRUE(second.Sync());
    // With its last key gone, the section's header goes too, along with the blank line that parted
    // it from General.
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nLives=8\n"));
    // Removing what is not there writes nothing.
    first.RemoveSetting(korvelApplication, kept, QStringLiteral("Note"));
    EXPECT_TRUE(first.Sync());
    EXPECT_EQ(ReadFile(), QByteArray("[General]\nLives=8\n"));
}

TEST_F(SettingsStoreTest, NoUsableHomeFallsBackToTheAccountsHomeFolder) {
    const QByteArray home = qgetenv("HOME");
    // This is worked out while HOME still has its first value, because QDir::homePath follows that
    // variable. The last path check compares against it.
    const QString accountFile = QDir::homePath() + QStringLiteral("/.config/korvel/Korvel 2.0.ini");
    // A set XDG_CONFIG_HOME would name the configuration folder directly, and HOME would not be
    // put to the test.
    qunsetenv("XDG_CONFIG_HOME");
    // An empty home, a relative one and an absolute one that does not exist are all unusable. The
    // checks inside are EXPECT and not ASSERT, so a failure still runs on to the line that
    // restores HOME for the rest of the process.
    for (const char* given : {"", "relative/home", "/no/such/folder"}) {
        qputenv("HOME", given);
        const QString path = SettingsStore::FilePath(korvelApplication);
        EXPECT_TRUE(path.endsWith(QStringLiteral("/.config/korvel/Korvel 2.0.ini"))) << path;
        // A home of "/" joined to "/.config" would start with two slashes.
        EXPECT_FALSE(path.startsWith(QStringLiteral("//"))) << path;
        // Leaving out the last three parts, .config, korvel and the file name, gives the home
        // folder: "/home/a/.config/korvel/Korvel 2.0.ini" becomes "/home/a". That folder must
        // exist, so the given "/no/such/folder" cannot pass.
        EXPECT_TRUE(QFileInfo(path.section(u'/', 0, -4)).isDir()) << path;
    }
    qunsetenv("HOME");
    EXPECT_FALSE(SettingsStore::FilePath(korvelApplication).isEmpty());
    qputenv("HOME", home);
    EXPECT_EQ(SettingsStore::FilePath(korvelApplication), accountFile);
    Reopen();
}

TEST(FileLockTest, OneHolderAtATimeAndNoneAfterTheHolderGoes) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.lock"));
    {
        QFile garbage(path);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The length is given because the text starts with a zero byte, which would end it at once
        // if it were taken as a C string. The 20 bytes are the two control bytes, 17 characters
        // and the closing zero. What an existing file contains must not keep the lock from being
        // taken.
        garbage.write("\0\x01 not a process id", 20);
    }
    // The lock is held through a pointer so that it can be ended in the middle of the test.
    auto holder = std::make_unique<FileLock>(path, std::chrono::milliseconds(0));
    EXPECT_TRUE(holder->locked());
    // The second attempt comes from the same process and must still fail. A lock that one process
    // can take twice, such as a POSIX fcntl record lock, would not pass here.
    EXPECT_FALSE(FileLock(path, std::chrono::milliseconds(0)).locked());
    holder.reset();
    // Destroying the holder must free the lock, even though the path and its file were used
    // before.
    EXPECT_TRUE(FileLock(path, std::chrono::milliseconds(0)).locked());
}

} // namespace
} // namespace korvel
