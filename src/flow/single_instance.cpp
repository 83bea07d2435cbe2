// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "file_lock.h"
#include "local_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace korvel {
namespace {

const QByteArray request("forward");
const QByteArray answer("ok\n");
// Far longer than a running copy needs to answer, short enough that a copy
// hung in a long wait only delays the second start's message a little.
constexpr std::chrono::milliseconds answerWait(2000);
// A request longer than this is no request of ours.
constexpr qsizetype longestRequest = 512;
constexpr qsizetype longestToken = 256;

// Tokens are opaque words; anything else a line may hold is not one.
bool SafeToken(QByteArrayView token) {
    return token.size() <= longestToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath) {}

// The lock file stays when the lock goes: removing it could pull it from
// under a copy starting now, which would then lock a file of its own beside
// the next one's. The socket goes with its listener.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire() {
    if ((lock_ && lock_->locked()) || unchecked_) {
        return true;
    }
    if (!path_.isEmpty()) {
        lock_ = std::make_unique<FileLock>(path_, std::chrono::milliseconds(0));
        if (lock_->locked()) {
            return true;
        }
        if (lock_->heldElsewhere()) {
            return false;
        }
    }
    unchecked_ = true;
    return true;
}

QString SingleInstance::SocketPath() const {
    return path_.isEmpty() ? QString()
                           : QFileInfo(path_).dir().filePath(QStringLiteral("korvel.socket"));
}

bool SingleInstance::Listen() {
    if (requests_ || !lock_ || !lock_->locked()) {
        return requests_ != nullptr;
    }
    // Only the lock's holder ever listens, so a socket found there was left
    // by a copy that ended without closing it.
    auto requests =
        std::make_unique<LocalRequests>(longestRequest, answerWait, [this](const QByteArray& line) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() > 2 || words.front() != request ||
                (words.size() == 2 && !SafeToken(words.back()))) {
                return QByteArray();
            }
            emit forwardAsked(words.size() == 2 ? QString::fromLatin1(words.back()) : QString());
            return answer;
        });
    if (!requests->Listen(SocketPath())) {
        return false;
    }
    requests_ = std::move(requests);
    return true;
}

bool SingleInstance::AskForward(const QString& activationToken) const {
    const QString path = SocketPath();
    if (path.isEmpty()) {
        return false;
    }
    QByteArray line = request;
    const QByteArray token = activationToken.toLatin1();
    if (!token.isEmpty() && SafeToken(token) && QString::fromLatin1(token) == activationToken) {
        line += ' ' + token;
    }
    line += '\n';
    // No window is open yet: the wait blocks the thread, at no cost.
    return LocalRequests::Ask(path, line, answer.size(), answerWait) == answer;
}

QString SingleInstance::DefaultLockPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korvel.lock"));
}

} // namespace korvel
