// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination_signals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace korvel {

namespace {

// Shared with the handler, which may run on any thread, even on two at once
// when two signals come together: lock-free atomics are safe in a handler.
std::atomic<int> pipeWriteEnd{-1};
std::atomic<bool> signalSeen{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void OnTerminationSignal(int number) {
    if (signalSeen.exchange(true)) {
        // Blocked while the handler runs: delivered, now by default, as it returns.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // The pipe never fills: only the first signal writes into it.
    [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        // No pipe, no handler: the signals end the program as they always did.
        return;
    }
    readEnd_ = ends[0];
    pipeWriteEnd = ends[1];
    signalSeen = false;
    auto* notifier = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    // One handler at a time, whichever of the signals comes.
    sigemptyset(&action.sa_mask);
    for (const int number : watched) {
        sigaddset(&action.sa_mask, number);
    }
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (::sigaction(watched[i], nullptr, &previous_[i]) == 0 &&
            previous_[i].sa_handler != SIG_IGN) {
            installed_[i] = ::sigaction(watched[i], &action, nullptr) == 0;
        }
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (installed_[i]) {
            ::sigaction(watched[i], &previous_[i], nullptr);
        }
    }
    if (readEnd_ >= 0) {
        const int writeEnd = pipeWriteEnd;
        pipeWriteEnd = -1;
        ::close(writeEnd);
        ::close(readEnd_);
    }
}

void TerminationSignals::ReadPipe() {
    unsigned char number = 0;
    while (::read(readEnd_, &number, 1) == 1) {
        emit received(number);
    }
}

} // namespace korvel
