// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "file_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace korvel {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath) {}

// The file stays when the lock goes: removing it could pull it from under a
// copy starting now, which would then lock a file of its own beside the next
// one's.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire() {
    if ((lock_ && lock_->locked()) || path_.isEmpty()) {
        return true;
    }
    lock_ = std::make_unique<FileLock>(path_, std::chrono::milliseconds(0));
    return lock_->locked() || !lock_->heldElsewhere();
}

QString SingleInstance::DefaultLockPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korvel.lock"));
}

} // namespace korvel
