// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace korvel {

class FileLock;
class LocalRequests;

// The per-user lock that tells a second copy of the program that one is
// already running: an flock on a file in the runtime folder, held from
// Acquire until the object goes. The kernel drops it when its holder ends,
// however it ends, so a file left behind by a copy that was killed never
// keeps the next one out, whatever it holds. Each object opens the file on
// its own, so two objects exclude each other even within one process.
//
// Beside the lock the holder listens on a local socket, through which a
// second copy asks it to bring its window forward. A socket in the runtime
// folder needs nothing but that folder, which is the user's own, while a
// session bus is missing from many sessions the game runs in.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& lockPath = DefaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() override;

    // False only while another running copy holds the lock. A lock that
    // cannot be made for any other reason lets the program run unchecked.
    bool Acquire();
    // Acquire let the program in without a lock of its own.
    bool unchecked() const { return unchecked_; }
    // Empty when there is no runtime folder.
    const QString& lockPath() const { return path_; }

    // For the holder: answers a second copy's requests from now on, through
    // forwardAsked. False where no socket could be opened.
    bool Listen();
    // For a second copy: asks the holder to bring its window forward, with
    // the desktop's activation token when one was given. True once the
    // holder has answered; false at once where nobody listens, and after a
    // short wait for a holder that does not answer.
    bool AskForward(const QString& activationToken = QString()) const;

    // In the user's runtime folder; empty when there is none.
    static QString DefaultLockPath();

signals:
    // A second copy was started; the token is empty or safe to hand on.
    void forwardAsked(const QString& activationToken);

private:
    QString SocketPath() const;

    QString path_;
    std::unique_ptr<FileLock> lock_;
    bool unchecked_ = false;
    std::unique_ptr<LocalRequests> requests_;
};

} // namespace korvel
