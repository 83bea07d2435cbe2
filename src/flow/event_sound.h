// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <functional>

struct ca_context;

namespace korvel {

// The game's beep: the desktop's "bell" event sound, played by the sound
// server, so the volume, the sound theme's file and any muting the desktop
// sets for event sounds apply. Where no server answers, the platform bell
// rings instead. The connection is made at the first sound and kept; one the
// server dropped is made anew at the next.
class EventSound {
    Q_DECLARE_TR_FUNCTIONS(korvel::EventSound)

public:
    EventSound();
    // Rings the bell given when the sound server cannot play the sound.
    explicit EventSound(std::function<void()> fallbackBell);
    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;
    ~EventSound();

    // Hands the sound to the server and returns: the server plays it on its
    // own while the game goes on.
    void Ring();

private:
    void Close();

    std::function<void()> fallbackBell_;
    ca_context* context_ = nullptr;
};

} // namespace korvel
