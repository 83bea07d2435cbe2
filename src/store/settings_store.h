#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <map>

namespace korvel {

inline constexpr QLatin1String korvelApplication{"Korvel 2.0"};

// The per-user store of texts by application, section and key: one plain
// file per application, $XDG_CONFIG_HOME/korvel/<application>.ini (by default
// under ~/.config). A file is read when its application is first used; writes
// reach it at Sync, which replaces it whole, so an interrupted write leaves the
// old file or the new one, never a torn one.
class SettingsStore {
public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Writes what Sync has not written yet.
    ~SettingsStore();

    // Taken from the environment when an application is first used.
    static QString FilePath(const QString& application);

    // The text under the key, or defaultText when the key does not exist.
    QString ReadSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultText);
    void WriteSetting(const QString& application, const QString& section, const QString& key,
                      const QString& text);

    // Writes pending changes to the files. A file that cannot be written costs
    // one line on standard error; the values stay readable here and a later
    // Sync tries again. True when everything was written.
    bool Sync();

private:
    struct File {
        QString path;
        QMap<QString, QString> values;
        // Keys written here but not yet in the file.
        QSet<QString> unsaved;
    };

    File& Open(const QString& application);

    std::map<QString, File> files_;
};

} // namespace korvel
