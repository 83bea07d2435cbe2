// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace korvel {

// A socket in the file system through which another process of the user asks
// this one for something: one line, answered with a few bytes or refused by
// closing the connection. Written on the system's own sockets, served by the
// event loop: the toolkit's network module would cost the program more than a
// megabyte of memory, Kerberos and proxy libraries with it, for these bytes.
class LocalRequests : public QObject {
    Q_OBJECT

public:
    // What a request's line is answered with; empty refuses it.
    using Answerer = std::function<QByteArray(const QByteArray& line)>;

    // Lines longer than longestLine are refused, and a caller that has not
    // sent its line within callerWait is let go.
    LocalRequests(qsizetype longestLine, std::chrono::milliseconds callerWait, Answerer answerer,
                  QObject* parent = nullptr);
    LocalRequests(const LocalRequests&) = delete;
    LocalRequests& operator=(const LocalRequests&) = delete;
    // Closes the socket and removes its file.
    ~LocalRequests() override;

    // Listens at path, for the user alone. A socket file found there, left by
    // a process that ended, is replaced; anything else there is left alone
    // and nothing listens.
    bool Listen(const QString& path);

    // Sends line to whoever listens at path and gives back the first
    // answerSize bytes of the answer, or fewer where the answer ends sooner;
    // empty at once where nobody listens, and after wait where nobody answers.
    static QByteArray Ask(const QString& path, const QByteArray& line, qsizetype answerSize,
                          std::chrono::milliseconds wait);

private:
    struct Caller {
        std::unique_ptr<QSocketNotifier> readable;
        QByteArray received;
    };

    void Accept();
    void Read(int connection);
    void Drop(int connection);

    const qsizetype longestLine_;
    const std::chrono::milliseconds callerWait_;
    const Answerer answerer_;
    int listening_ = -1;
    QByteArray path_;
    std::unique_ptr<QSocketNotifier> acceptable_;
    std::map<int, Caller> callers_;
};

} // namespace korvel
