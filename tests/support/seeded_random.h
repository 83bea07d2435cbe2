// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pcg32_engine.h"
#include "random_source.h"

#include <cstdint>

namespace korvel {

// A repeatable random source: "seeding from the clock" moves on to the next
// seed of a fixed series, so a game played twice with the same seed is the same.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}

    void SeedFromClock() override { engine_.seed(seed_ + ++seeds_); }
    float NextFraction() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

private:
    std::uint32_t seed_;
    std::uint32_t seeds_ = 0;
    Pcg32Engine engine_;
};

} // namespace korvel
