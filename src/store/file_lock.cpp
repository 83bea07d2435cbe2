// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {
namespace {

constexpr std::chrono::milliseconds waitStep(10);

} // namespace

FileLock::FileLock(const QString& path, std::chrono::milliseconds longestWait) {
    // Never through a link, and never opening a FIFO or a device there.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return;
    }
    for (std::chrono::milliseconds waited(0);; waited += waitStep) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            return;
        }
        heldElsewhere_ = errno == EWOULDBLOCK;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= longestWait) {
            break;
        }
        QThread::msleep(waitStep.count());
    }
    ::close(descriptor);
}

FileLock::~FileLock() {
    if (descriptor_ >= 0) {
        // Closing the last descriptor of the open file drops the lock.
        ::close(descriptor_);
    }
}

} // namespace korvel
