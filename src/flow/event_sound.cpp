// SPDX-License-Identifier: GPL-3.0-or-later
#include "event_sound.h"

#include <QApplication>
#include <canberra.h>
#include <utility>

namespace korvel {

EventSound::EventSound() : EventSound([] { QApplication::beep(); }) {}

EventSound::EventSound(std::function<void()> fallbackBell)
    : fallbackBell_(std::move(fallbackBell)) {}

EventSound::~EventSound() {
    Close();
}

void EventSound::Ring() {
    if (context_ == nullptr) {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
        } else {
            // Who is sounding, for the desktop's mixer and its per-application volume.
            ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Korvel",
                                    CA_PROP_APPLICATION_ID, "org.korvel.Korvel",
                                    CA_PROP_APPLICATION_ICON_NAME, "org.korvel.Korvel", nullptr);
        }
    }
    // Kept in the server's sample cache after the first time, so each later
    // beep is one short request rather than a file decoded and streamed: a
    // tick of the timed game beeps three times.
    if (context_ != nullptr &&
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                        tr("A move, a zap, an ageing Korvel or a new level").toUtf8().constData(),
                        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS) {
        return;
    }
    // A context whose server has gone stays without one: the next beep tries
    // a new connection, to a server that may have come back.
    Close();
    fallbackBell_();
}

void EventSound::Close() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
        context_ = nullptr;
    }
}

} // namespace korvel
