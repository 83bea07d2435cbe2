// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath) {}

SingleInstance::~SingleInstance() {
    // The file stays: removing it could pull it from under a copy starting now,
    // which would then lock a file of its own beside the next one's.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool SingleInstance::Acquire() {
    if (descriptor_ >= 0 || path_.isEmpty()) {
        return true;
    }
    // Never through a symlink, and never waiting on a FIFO: only a file of our
    // own is worth locking. Its contents never matter.
    const int descriptor =
        ::open(QFile::encodeName(path_).constData(),
               O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return true;
    }
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
        ::close(descriptor);
        return true;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        descriptor_ = descriptor;
        return true;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(descriptor);
    return !heldElsewhere;
}

QString SingleInstance::DefaultLockPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korvel.lock"));
}

} // namespace korvel
