#include "settings_store.h"

#include "verbatim_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <cstdio>

namespace korvel {
namespace {

QString ConfigHome() {
    // Only an absolute path counts, as the XDG rules say.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configured)) {
        return configured;
    }
    return QDir::homePath() + QStringLiteral("/.config");
}

// QSettings says only that writing failed; trying the same steps again gives
// the system's reason.
QString WriteFailureReason(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the folder %1").arg(folder);
    }
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        return probe.errorString();
    }
    probe.cancelWriting();
    return QStringLiteral("the data could not be written (is the disk full?)");
}

} // namespace

SettingsStore::~SettingsStore() {
    Sync();
}

QString SettingsStore::FilePath(const QString& application) {
    return ConfigHome() + QStringLiteral("/korvel/") + application + QStringLiteral(".ini");
}

QString SettingsStore::ReadSetting(const QString& application, const QString& section,
                                   const QString& key, const QString& defaultText) {
    return Open(application).values.value(section + u'/' + key, defaultText);
}

void SettingsStore::WriteSetting(const QString& application, const QString& section,
                                 const QString& key, const QString& text) {
    File& file = Open(application);
    const QString path = section + u'/' + key;
    file.values.insert(path, text);
    file.unsaved.insert(path);
}

bool SettingsStore::Sync() {
    bool written = true;
    for (auto& [application, file] : files_) {
        if (file.unsaved.isEmpty()) {
            continue;
        }
        // A fresh QSettings each time: its status, once an error, stays one.
        QSettings settings(file.path, VerbatimIniFormat());
        for (const QString& key : std::as_const(file.unsaved)) {
            settings.setValue(key, file.values.value(key));
        }
        settings.sync();
        if (settings.status() == QSettings::NoError) {
            file.unsaved.clear();
        } else {
            written = false;
            std::fprintf(stderr, "korvel: cannot write the settings file %s: %s\n",
                         qUtf8Printable(file.path), qUtf8Printable(WriteFailureReason(file.path)));
        }
    }
    return written;
}

SettingsStore::File& SettingsStore::Open(const QString& application) {
    auto found = files_.find(application);
    if (found == files_.end()) {
        File file{FilePath(application), {}, {}};
        const QSettings settings(file.path, VerbatimIniFormat());
        for (const QString& key : settings.allKeys()) {
            file.values.insert(key, settings.value(key).toString());
        }
        found = files_.emplace(application, std::move(file)).first;
    }
    return found->second;
}

} // namespace korvel
