// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock_random.h"

#include <chrono>

namespace korvel {

void ClockRandom::SeedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

// Built from the top 24 bits, which a float holds exactly, so the fraction can
// never round up to 1 (std::uniform_real_distribution<float> can return 1.0).
float ClockRandom::NextFraction() {
    return static_cast<float>(engine_() >> 8) * 0x1p-24f;
}

} // namespace korvel
