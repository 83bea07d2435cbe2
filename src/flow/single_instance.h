#pragma once

#include <QLockFile>
#include <QString>

namespace korvel {

// The per-user lock that tells a second copy of the program that one is
// already running. It is held until the object goes. A copy that crashed
// leaves a lock file naming a process that no longer exists, and the next
// copy takes it over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());

    // False only while another running copy holds the lock. A lock that
    // cannot be made for any other reason lets the program run unchecked.
    bool Acquire();

    // In the user's runtime folder; empty when there is none.
    static QString DefaultLockPath();

private:
    QString path_;
    QLockFile lock_;
};

} // namespace korvel
