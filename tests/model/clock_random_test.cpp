// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock_random.h"

#include <cmath>
#include <gtest/gtest.h>

namespace korvel {
namespace {

// Draws many fractions after seeding from the clock and checks their range, their grid and their
// mean.
TEST(ClockRandomTest, FractionsLieOnA24BitGridBelowOne) {
    ClockRandom random;
    random.SeedFromClock();
    double sum = 0;
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const float r = random.NextFraction();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Scaling by a power of two is exact, so a whole result proves a multiple of 2^-24.
        const float scaled = r * 0x1p24f;
        ASSERT_EQ(scaled, std::floor(scaled)) << r;
        sum += r;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

} // namespace
} // namespace korvel
