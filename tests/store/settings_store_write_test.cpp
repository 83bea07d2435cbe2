// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that cannot finish: a file system that refuses the bytes, a lock
// another program holds, a lock file that cannot be locked.
#include "file_lock.h"
#include "settings_store.h"
#include "temp_config.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {
namespace {

using SettingsStoreWriteTest = TempConfigTest;

const QString general = QStringLiteral("General");
const QString sound = QStringLiteral("Sound");

// A file of `size` bytes: a setting and lines of the player's own.
QByteArray FileOfSize(qsizetype size) {
    QByteArray bytes("[General]\nSound=True\n[Notes]\n");
    while (bytes.size() < size) {
        bytes += "; a line of the player's own\n";
    }
    return bytes;
}

// Files may grow to no more than `limit` bytes while it lives: the system
// then refuses a write past it, as a full disk refuses one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // The refusal is an error of the write, not a signal that ends the program.
        previousAction_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit next{limit, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &next);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousAction_);
    }

private:
    rlimit previous_{};
    void (*previousAction_)(int) = nullptr;
};

// Below and above the toolkit's 16 KiB write buffer, replaced or, with a
// second hard link, written in place: a write that cannot finish leaves
// every byte of the old file, says why, and keeps the change for later.
TEST_F(SettingsStoreWriteTest, RefusedWriteLeavesTheOldFileAndKeepsTheChange) {
    for (const qsizetype size : {600, 3000, 12000, 40000}) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, linked " << linked);
            const QByteArray old = FileOfSize(size);
            WriteFile(old);
            const QString link = FolderPath() + QStringLiteral("/link.ini");
            if (linked) {
                ASSERT_EQ(::link(QFile::encodeName(FilePath()), QFile::encodeName(link)), 0);
            }
            SettingsStore store;
            store.WriteSetting(korvelApplication, general, sound, QStringLiteral("False"));
            {
                const FileSizeLimit limit(rlim_t(size + 1));
                EXPECT_FALSE(store.Sync());
            }
            EXPECT_EQ(ReadFile(), old);
            EXPECT_FALSE(store.WriteError(korvelApplication).isEmpty());
            EXPECT_EQ(store.ReadSetting(korvelApplication, general, sound, {}),
                      QStringLiteral("False"));
            // No half-written copy left beside the file.
            EXPECT_EQ(QDir(QFileInfo(FilePath()).absolutePath())
                          .entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      QStringList({QStringLiteral("Korvel 2.0.ini"),
                                   QStringLiteral("Korvel 2.0.ini.lock")}));

            // Room again: the change kept is written.
            EXPECT_TRUE(store.Sync());
            QByteArray expected = old;
            expected.replace("Sound=True", "Sound=False");
            EXPECT_EQ(ReadFile(), expected);
            EXPECT_TRUE(store.WriteError(korvelApplication).isEmpty());
            if (linked) {
                QFile other(link);
                ASSERT_TRUE(other.open(QIODevice::ReadOnly));
                EXPECT_EQ(other.readAll(), expected);
            }
        }
    }
}

TEST_F(SettingsStoreWriteTest, AHardLinkKeepsSeeingTheFile) {
    WriteFile(FileOfSize(100));
    const QString link = FolderPath() + QStringLiteral("/link.ini");
    ASSERT_EQ(::link(QFile::encodeName(FilePath()), QFile::encodeName(link)), 0);
    SettingsStore store;
    // Longer, then shorter than the file was.
    for (const QString& text : {QStringLiteral("a longer text than before"), QStringLiteral("x")}) {
        store.WriteSetting(korvelApplication, general, sound, text);
        ASSERT_TRUE(store.Sync());
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(link).constData(), &status), 0);
        EXPECT_EQ(status.st_nlink, 2u);
        QFile other(link);
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), ReadFile());
        EXPECT_TRUE(ReadFile().contains("Sound=" + text.toUtf8() + "\n[Notes]"));
    }
}

// A lock file that no lock can be taken on is as good as a lock held: the
// file is left as it is and the reason told.
TEST_F(SettingsStoreWriteTest, ALockFileThatCannotBeLockedStopsTheWrite) {
    const struct {
        const char* kind;
        std::function<bool(const QByteArray&)> make;
    } cases[] = {
        {"a folder", [](const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0; }},
        {"a named pipe",
         [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; }},
        {"a link",
         [](const QByteArray& path) { return ::symlink("elsewhere", path.constData()) == 0; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        const QByteArray old = FileOfSize(100);
        WriteFile(old);
        ASSERT_TRUE(test.make(QFile::encodeName(FilePath() + QStringLiteral(".lock"))));
        SettingsStore store;
        store.WriteSetting(korvelApplication, general, sound, QStringLiteral("False"));
        EXPECT_FALSE(store.Sync());
        EXPECT_EQ(ReadFile(), old);
        EXPECT_TRUE(store.WriteError(korvelApplication).contains(QStringLiteral(".ini.lock")))
            << store.WriteError(korvelApplication);
        EXPECT_EQ(store.ReadSetting(korvelApplication, general, sound, {}),
                  QStringLiteral("False"));
    }
}

// Another program holding the lock, started with `flock`: it keeps the lock
// until a line comes on its input, then writes its own change and lets go.
class LockHolder {
public:
    LockHolder(const QString& lockPath, const QString& filePath) {
        process_.start(
            QStringLiteral("flock"),
            {lockPath, QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("echo locked; read line; sed -i 's/^Level=.*/Level=7/' \"$0\""),
             filePath});
        EXPECT_TRUE(process_.waitForReadyRead(10000));
        EXPECT_EQ(process_.readLine(), "locked\n");
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { Release(); }

    void Release() {
        if (process_.state() != QProcess::NotRunning) {
            process_.write("go\n");
            process_.closeWriteChannel();
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
};

TEST_F(SettingsStoreWriteTest, AHeldLockIsWaitedForWithEventsRunningAndNothingIsLost) {
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty()) {
        GTEST_SKIP() << "flock is not installed";
    }
    int argc = 1;
    char name[] = "store_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    WriteFile("[General]\nLevel=2\nSound=True\n");
    QString lockPath = FilePath() + QStringLiteral(".lock");

    // Let go during the wait: the other program's change and this copy's
    // both reach the file, and the events ran while waiting.
    {
        LockHolder holder(lockPath, FilePath());
        SettingsStore store;
        store.SetLockWait(std::chrono::seconds(30));
        store.WriteSetting(korvelApplication, general, sound, QStringLiteral("False"));
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            holder.Release();
        });
        EXPECT_TRUE(store.Sync());
        EXPECT_TRUE(ran);
        EXPECT_EQ(ReadFile(), "[General]\nLevel=7\nSound=False\n");
    }

    // Held all the wait long: nothing written, the change kept for a later
    // write, which finds the other program's change and keeps it.
    WriteFile("[General]\nLevel=2\nSound=True\n");
    lockPath = FilePath() + QStringLiteral(".lock");
    LockHolder holder(lockPath, FilePath());
    SettingsStore store;
    store.SetLockWait(std::chrono::milliseconds(100));
    store.WriteSetting(korvelApplication, general, sound, QStringLiteral("False"));
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(ReadFile(), "[General]\nLevel=2\nSound=True\n");
    EXPECT_TRUE(store.WriteError(korvelApplication).contains(lockPath))
        << store.WriteError(korvelApplication);
    holder.Release();
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(ReadFile(), "[General]\nLevel=7\nSound=False\n");
}

} // namespace
} // namespace korvel
