// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random_source.h"

#include <random>

namespace korvel {

// The random source of the running program.
class ClockRandom final : public RandomSource {
public:
    void SeedFromClock() override;
    float NextFraction() override;

private:
    std::mt19937 engine_;
};

} // namespace korvel
