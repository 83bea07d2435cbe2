// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Failures show texts, not lists of characters.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    PrintTo(text, &out);
    return out;
}

// Every test gets its own XDG config folder, so none reads or writes the real
// home folder.
class TempConfigTest : public testing::Test {
protected:
    void SetUp() override { MoveToNewFolder(false); }

    static QString FilePath() { return korvel::SettingsStore::FilePath(korvel::korvelApplication); }

    // Stores made from now on use a copy of the file in a new folder, so
    // that no store still open can write into what they read.
    void Reopen() { MoveToNewFolder(true); }

    // One text as the next run would read it; stores already made go on
    // using the current folder.
    QString ReadAfresh(const QString& section, const QString& key) {
        const QString current = current_;
        Reopen();
        korvel::SettingsStore store;
        const QString text =
            store.ReadSetting(korvel::korvelApplication, section, key, QStringLiteral("missing"));
        SetFolder(current);
        return text;
    }

    // Replaces the file, read afresh by the next store.
    void WriteFile(const QByteArray& content) {
        MoveToNewFolder(false);
        QDir().mkpath(QFileInfo(FilePath()).absolutePath());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QByteArray ReadFile() {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QString& FolderPath() const { return current_; }

private:
    void MoveToNewFolder(bool keepFile) {
        const QString old = current_.isEmpty() ? QString() : FilePath();
        folders_.push_back(std::make_unique<QTemporaryDir>());
        ASSERT_TRUE(folders_.back()->isValid());
        SetFolder(folders_.back()->path());
        if (keepFile && QFile::exists(old)) {
            QDir().mkpath(QFileInfo(FilePath()).absolutePath());
            ASSERT_TRUE(QFile::copy(old, FilePath()));
        }
    }

    void SetFolder(const QString& path) {
        current_ = path;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));
        qputenv("XDG_STATE_HOME", QFile::encodeName(path + QStringLiteral("/state")));
    }

    std::vector<std::unique_ptr<QTemporaryDir>> folders_;
    QString current_;
};
