// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random_source.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace korvel {

// Gives the fractions it was told, in order, starting over at the end, so a
// test can say which blocks a deal brings.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> fractions) : fractions_(std::move(fractions)) {}

    void SeedFromClock() override { ++seeds_; }
    float NextFraction() override;

    void Script(std::vector<float> fractions);
    int seeds() const { return seeds_; }
    std::size_t draws() const { return draws_; }

    // Fractions that deal the given letters, one per block, in a timed game with
    // any white chance of the settings (W, R, B) or in a strategy game (R, B).
    static std::vector<float> Dealing(std::string_view letters, bool timedGame);
    // A deal of every colour and mode that is the same every run, for the
    // benchmarks and the pictures that compare builds.
    static std::vector<float> Mixed() { return {0.45f, 0.99f, 0.0f, 0.99f, 0.45f}; }

private:
    std::vector<float> fractions_{0.0f};
    std::size_t next_ = 0;
    std::size_t draws_ = 0;
    int seeds_ = 0;
};

} // namespace korvel
