// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace korvel {

// The codes of the play states; a transition hands the new one to
// SetMenuState and SetToolbarState.
enum class PlayState : std::int16_t {
    Idle = 1,
    Running = 2,
    Paused = 4,
};

} // namespace korvel
