// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random_source.h"

#include <cstdint>
#include <random>

namespace korvel {

// A repeatable random source: "seeding from the clock" moves on to the next
// seed of a fixed series, so a game played twice with the same seed is the same.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}

    void SeedFromClock() override { engine_.seed(seed_ + ++seeds_); }
    float NextFraction() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

private:
    // The draws of std::mt19937, in 32-bit words: std::mt19937 keeps its state
    // in 64-bit words here, and seeding and refilling them, once a game, cost
    // the bot a fifth of its time.
    using Engine =
        std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                     0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;

    std::uint32_t seed_;
    std::uint32_t seeds_ = 0;
    Engine engine_;
};

} // namespace korvel
