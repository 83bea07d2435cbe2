// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace korvel {

// A random bit generator for the tests and the bot: the 32-bit output of a
// 64-bit linear congruential state, permuted by a shift and a rotation (the
// PCG family's XSH RR). Seeding is two steps, where std::mt19937 writes its
// 624 words of state; the bot seeds once a game, and a game is a dozen moves.
class Pcg32Engine {
public:
    using result_type = std::uint32_t;

    explicit Pcg32Engine(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t seed) {
        state_ = 0;
        (*this)();
        state_ += seed;
        (*this)();
    }

    result_type operator()() {
        const std::uint64_t old = state_;
        state_ = old * multiplier + increment;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

private:
    static constexpr std::uint64_t multiplier = 6364136223846793005ull;
    static constexpr std::uint64_t increment = 1442695040888963407ull;

    std::uint64_t state_ = 0;
};

} // namespace korvel
