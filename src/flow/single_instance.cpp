#include "single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace korvel {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath), lock_(lockPath) {
    // Only a dead owner frees the lock, never its age: a game may stay open for days.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::Acquire() {
    if (path_.isEmpty() || lock_.tryLock(0)) {
        return true;
    }
    return lock_.error() != QLockFile::LockFailedError;
}

QString SingleInstance::DefaultLockPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korvel.lock"));
}

} // namespace korvel
