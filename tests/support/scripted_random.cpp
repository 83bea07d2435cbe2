// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_random.h"

#include "quad.h"

#include <stdexcept>
#include <string>

namespace korvel {

float ScriptedRandom::NextFraction() {
    ++draws_;
    const float r = fractions_[next_];
    next_ = (next_ + 1) % fractions_.size();
    return r;
}

void ScriptedRandom::Script(std::vector<float> fractions) {
    if (fractions.empty()) {
        throw std::invalid_argument("a script needs at least one fraction");
    }
    fractions_ = std::move(fractions);
    next_ = 0;
}

std::vector<float> ScriptedRandom::Dealing(std::string_view letters, bool timedGame) {
    // In the timed game red is dealt for w < r <= w + (1 - w) / 2 whatever w in
    // 0..0.3 is in force, late-game chances included; white needs r = 0.
    std::vector<float> fractions;
    for (const char letter : letters) {
        if (letter == White && timedGame) {
            fractions.push_back(0.0f);
        } else if (letter == Red) {
            fractions.push_back(timedGame ? 0.45f : 0.75f);
        } else if (letter == Blue) {
            fractions.push_back(timedGame ? 0.99f : 0.25f);
        } else {
            throw std::invalid_argument(std::string("no deal gives the letter ") + letter);
        }
    }
    return fractions;
}

} // namespace korvel
