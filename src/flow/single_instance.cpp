// SPDX-License-Identifier: GPL-3.0-or-later
#include "single_instance.h"

#include "file_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace korvel {
namespace {

const QByteArray request("forward");
const QByteArray answer("ok\n");
// Far longer than a running copy needs to answer, short enough that a copy
// hung in a long wait only delays the second start's message a little.
constexpr int answerWait = 2000;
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
// the next one's. The socket goes with the server.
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
    if (server_ != nullptr || !lock_ || !lock_->locked()) {
        return server_ != nullptr;
    }
    const QString path = SocketPath();
    // Only the lock's holder ever listens, so a socket found there was left
    // by a copy that ended without closing it.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // A caller that never finishes its line is let go.
            QTimer::singleShot(answerWait, socket, &QLocalSocket::abort);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > longestRequest) {
                        socket->abort();
                    }
                    return;
                }
                const QByteArray line = socket->readLine(longestRequest).trimmed();
                const QList<QByteArray> words = line.split(' ');
                if (words.size() > 2 || words.front() != request ||
                    (words.size() == 2 && !SafeToken(words.back()))) {
                    socket->abort();
                    return;
                }
                emit forwardAsked(words.size() == 2 ? QString::fromLatin1(words.back())
                                                    : QString());
                socket->write(answer);
                socket->disconnectFromServer();
            });
        }
    });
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
    // No window is open yet: the waits block the thread, at no cost.
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(answerWait)) {
        return false;
    }
    socket.write(line);
    QByteArray reply;
    while (reply.size() < answer.size() && socket.waitForReadyRead(answerWait)) {
        reply += socket.read(answer.size() - reply.size());
    }
    return reply == answer;
}

QString SingleInstance::DefaultLockPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("korvel.lock"));
}

} // namespace korvel
