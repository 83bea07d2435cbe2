// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>

namespace korvel {

// An exclusive lock on a file beside the one it guards, taken with flock(2)
// on an open file: the system drops it when its holder ends in any way, so
// a copy that crashed never leaves it taken, and two stores of one process
// exclude each other as two programs do.
class FileLock {
public:
    // A holder only ever writes one file, so a wait of a few seconds is
    // ample. Past that, or where the lock file cannot be made, the object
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

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

} // namespace korvel
