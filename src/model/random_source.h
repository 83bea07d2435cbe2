// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvel {

// The program's one source of chance. Dealing and the About box draw from it;
// tests script it so that a sequence of draws gives a known board.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    // A uniformly distributed fraction r with 0 <= r < 1.
    virtual float NextFraction() = 0;
};

} // namespace korvel
