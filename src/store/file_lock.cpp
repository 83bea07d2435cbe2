// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel {
namespace {

// Often enough that a lock let go is taken soon after, seldom enough to cost
// nothing while waiting.
constexpr std::chrono::milliseconds waitStep(40);

// Runs the thread's events for the time given, or sleeps where there are
// none to run (no application yet or any more, or one that is quitting).
void Pause(std::chrono::milliseconds time) {
    if (QCoreApplication::instance() != nullptr) {
        QEventLoop loop;
        QTimer::singleShot(time, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        if (loop.exec() == 0) {
            return;
        }
    }
    QThread::msleep(static_cast<unsigned long>(time.count()));
}

} // namespace

FileLock::FileLock(const QString& path, std::chrono::milliseconds longestWait) {
    const QByteArray name = QFile::encodeName(path);
    // Never through a link, and never opening a FIFO or a device there.
    const int descriptor =
        ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat status {};
    if (descriptor < 0) {
        error_ = errno;
        if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
            foundKind_ = status.st_mode & S_IFMT;
        }
        return;
    }
    if (::fstat(descriptor, &status) != 0) {
        error_ = errno;
        ::close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        foundKind_ = status.st_mode & S_IFMT;
        ::close(descriptor);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = descriptor;
            heldElsewhere_ = false;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            break;
        }
        heldElsewhere_ = heldElsewhere_ || errno == EWOULDBLOCK;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) {
            break;
        }
        Pause(std::min(left, waitStep));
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
