// SPDX-License-Identifier: GPL-3.0-or-later
#include "local_requests.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace korvel {
namespace {

// The socket's address, where the path fits one.
std::optional<sockaddr_un> AddressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// A few bytes on a fresh connection: the socket's buffer takes them whole.
bool SendAll(int descriptor, const QByteArray& bytes) {
    const ssize_t sent =
        send(descriptor, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(bytes.size());
}

} // namespace

LocalRequests::LocalRequests(qsizetype longestLine, std::chrono::milliseconds callerWait,
                             Answerer answerer, QObject* parent)
    : QObject(parent), longestLine_(longestLine), callerWait_(callerWait),
      answerer_(std::move(answerer)) {}

LocalRequests::~LocalRequests() {
    while (!callers_.empty()) {
        Drop(callers_.begin()->first);
    }
    if (listening_ >= 0) {
        acceptable_.reset();
        close(listening_);
        unlink(path_.constData());
    }
}

bool LocalRequests::Listen(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    const std::optional<sockaddr_un> address = AddressOf(encoded);
    if (listening_ >= 0 || !address) {
        return false;
    }
    struct stat found {};
    if (lstat(encoded.constData(), &found) == 0 && S_ISSOCK(found.st_mode)) {
        unlink(encoded.constData());
    }
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return false;
    }
    // The runtime folder is the user's alone; the socket is made so as well.
    if (bind(descriptor, Generic(*address), sizeof *address) != 0 ||
        chmod(encoded.constData(), S_IRUSR | S_IWUSR) != 0 || listen(descriptor, 8) != 0) {
        close(descriptor);
        return false;
    }
    listening_ = descriptor;
    path_ = encoded;
    acceptable_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(acceptable_.get(), &QSocketNotifier::activated, this, &LocalRequests::Accept);
    return true;
}

void LocalRequests::Accept() {
    for (;;) {
        const int connection = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            return;
        }
        Caller& caller = callers_[connection];
        caller.readable = std::make_unique<QSocketNotifier>(connection, QSocketNotifier::Read);
        connect(caller.readable.get(), &QSocketNotifier::activated, this,
                [this, connection] { Read(connection); });
        // A caller that never finishes its line is let go; the timer goes
        // with the notifier should the caller be done before.
        QTimer::singleShot(callerWait_, caller.readable.get(),
                           [this, connection] { Drop(connection); });
    }
}

void LocalRequests::Read(int connection) {
    Caller& caller = callers_.at(connection);
    char bytes[256];
    ssize_t got = 0;
    while ((got = recv(connection, bytes, sizeof bytes, 0)) > 0) {
        caller.received.append(bytes, got);
        if (caller.received.size() > longestLine_ + 1) {
            Drop(connection);
            return;
        }
    }
    const qsizetype end = caller.received.indexOf('\n');
    if (end >= 0) {
        const QByteArray answer = answerer_(caller.received.left(end));
        if (!answer.isEmpty()) {
            SendAll(connection, answer);
        }
        Drop(connection);
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        Drop(connection);
    }
}

void LocalRequests::Drop(int connection) {
    const auto found = callers_.find(connection);
    if (found == callers_.end()) {
        return;
    }
    // The notifier, and the caller's timer with it, goes before the
    // descriptor, which the system may then hand to the next caller. The
    // toolkit allows a notifier to go while it tells of its descriptor.
    callers_.erase(found);
    close(connection);
}

QByteArray LocalRequests::Ask(const QString& path, const QByteArray& line, qsizetype answerSize,
                              std::chrono::milliseconds wait) {
    const std::optional<sockaddr_un> address = AddressOf(QFile::encodeName(path));
    if (!address) {
        return {};
    }
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return {};
    }
    QByteArray answer;
    // A local connection is made at once or refused, never pending: a holder
    // whose queue is full is treated as one that does not answer.
    if (::connect(descriptor, Generic(*address), sizeof *address) == 0 &&
        SendAll(descriptor, line)) {
        const auto giveUp = std::chrono::steady_clock::now() + wait;
        while (answer.size() < answerSize) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUp - std::chrono::steady_clock::now());
            pollfd readable{descriptor, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char bytes[64];
            const auto wanted = std::min<qsizetype>(answerSize - answer.size(), sizeof bytes);
            const ssize_t got = recv(descriptor, bytes, static_cast<size_t>(wanted), 0);
            if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) {
                break;
            }
            answer.append(bytes, std::max<ssize_t>(got, 0));
        }
    }
    close(descriptor);
    return answer;
}

} // namespace korvel
