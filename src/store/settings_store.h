// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ini_document.h"

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace korvel {

inline constexpr QLatin1String korvelApplication{"Korvel 2.0"};

// The per-user store of texts by application, section and key: one plain
// file per application, $XDG_CONFIG_HOME/korvel/<application>.ini (by default
// under ~/.config). A file is read when its application is first used, and
// only when it is a regular file. Writes reach it at Sync, which merges the
// keys this copy changed over the file as it is on disk then, under the
// file's lock, and replaces it whole: another copy's changes and every line
// the game does not own survive, and an interrupted write leaves the old
// file or the new one, never a torn one. Nothing is written without the
// lock: a write that cannot have it, in the wait it is given, fails as a
// full disk does, and the changes stay here for the next one.
class SettingsStore {
    Q_DECLARE_TR_FUNCTIONS(korvel::SettingsStore)

public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Writes what Sync has not written yet, if the lock is free at once.
    ~SettingsStore();

    // Taken from the environment when an application is first used; empty
    // when there is no home folder to keep it in.
    static QString FilePath(const QString& application);

    // The text under the key, or defaultText when the key does not exist.
    QString ReadSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultText);
    void WriteSetting(const QString& application, const QString& section, const QString& key,
                      const QString& text);
    // Takes the key out of the file at the next write, and its section when
    // nothing else is left in it; until then it reads as missing.
    void RemoveSetting(const QString& application, const QString& section, const QString& key);

    // Writes pending changes to the files. A file that cannot be written costs
    // one line on standard error; the values stay readable here and a later
    // Sync tries again. True when everything was written.
    bool Sync();
    // Reads the file again, lets `change` read and write it, and writes what
    // it changed, all under the file's lock: no other copy's write can fall
    // between what `change` read and what it wrote. True when written.
    bool Update(const QString& application, const std::function<void()>& change);

    // How long a write waits for another holder of the file's lock; the
    // window goes on answering meanwhile.
    static constexpr std::chrono::milliseconds lockWait{2000};
    // The wait of the last write, as the game closes.
    static constexpr std::chrono::milliseconds closingLockWait{10000};
    void SetLockWait(std::chrono::milliseconds longestWait);

    // Why the last write of the application's file failed; empty once one
    // has worked.
    QString WriteError(const QString& application) const;

    // Notes why the last write of the application's file failed, for the
    // next run to tell: for a write that failed where no box could tell the
    // player, as a log-out ends the game. The note is kept in the user's
    // state folder, beside no settings file whose disk may be full; without
    // room even for it, standard error alone says it.
    void NoteUnsaved(const QString& application) const;
    // The reason an earlier run noted, once: the note goes as it is read.
    static std::optional<QString> TakeUnsavedNote(const QString& application);

private:
    struct File {
        QString path;
        IniDocument document;
        // Texts this copy wrote to the file since the document was read, and
        // keys it removed.
        IniDocument::Values written;
        // Texts this copy changed, and keys it removed, that the file does
        // not show yet.
        IniDocument::Values unsaved;
        QString writeError;
    };

    File& Open(const QString& application);
    // Nothing removes the key.
    void Change(const QString& application, const IniDocument::Values::key_type& place,
                const std::optional<QString>& text);
    static std::optional<QString> Known(const File& file,
                                        const IniDocument::Values::key_type& place);
    // Under the file's lock: reads the file, lets `change` (when given) make
    // its changes, and writes them merged over what was read.
    bool Write(File& file, const std::function<void()>& change);

    std::map<QString, File> files_;
    std::chrono::milliseconds lockWait_ = lockWait;
};

} // namespace korvel
