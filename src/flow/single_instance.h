// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace korvel {

class FileLock;

// The per-user lock that tells a second copy of the program that one is
// already running: an flock on a file in the runtime folder, held from
// Acquire until the object goes. The kernel drops it when its holder ends,
// however it ends, so a file left behind by a copy that was killed never
// keeps the next one out, whatever it holds. Each object opens the file on
// its own, so two objects exclude each other even within one process.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // False only while another running copy holds the lock. A lock that
    // cannot be made for any other reason lets the program run unchecked.
    bool Acquire();

    // In the user's runtime folder; empty when there is none.
    static QString DefaultLockPath();

private:
    QString path_;
    std::unique_ptr<FileLock> lock_;
};

} // namespace korvel
