// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <sys/types.h>

namespace korvel {

// An exclusive lock on a file beside the one it guards, taken with flock(2)
// on an open file: the system drops it when its holder ends in any way, so
// a copy that crashed never leaves it taken, and two stores of one process
// exclude each other as two programs do.
class FileLock {
public:
    // Waits up to longestWait for another holder to let go. Where the thread
    // runs events the wait runs them, so that a window waiting here keeps
    // answering; the lock is tried again every few dozen milliseconds. Past
    // the wait, or where the lock file cannot be made or locked, the object
    // holds nothing.
    explicit FileLock(const QString& path,
                      std::chrono::milliseconds longestWait = std::chrono::seconds(5));
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool locked() const { return descriptor_ >= 0; }
    // Not locked because another holder kept the lock all the wait long,
    // rather than for want of a lock file.
    bool heldElsewhere() const { return heldElsewhere_; }
    // When not locked for want of a lock file: the type bits of what stands
    // in its place (a folder, a pipe, a link), else 0 and the system's error
    // number in error().
    mode_t foundKind() const { return foundKind_; }
    int error() const { return error_; }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
    mode_t foundKind_ = 0;
    int error_ = 0;
};

} // namespace korvel
