// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>
#include <csignal>

namespace korvel {

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, Ctrl+C in the terminal, a
// closed terminal) into the Qt signal received, sent from the event loop.
// The handler itself only writes the signal's number into a pipe that a
// socket notifier watches: next to nothing is safe inside a handler. Once
// one has come, the next one ends the program at once by its default
// action, so that a close that hangs can still be cut short. A signal the
// program was started with ignored (nohup, a background job) stays ignored.
// One object at a time; it puts back the earlier actions when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void ReadPipe();

    static constexpr std::array<int, 3> watched{SIGTERM, SIGINT, SIGHUP};

    int readEnd_ = -1;
    std::array<bool, watched.size()> installed_{};
    std::array<struct sigaction, watched.size()> previous_{};
};

} // namespace korvel
