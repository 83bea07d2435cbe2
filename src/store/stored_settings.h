// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings.h"
#include "settings_store.h"
#include "window_height.h"

namespace korvel {

// The section of the store that holds the game settings.
inline constexpr QLatin1String generalSection{"General"};

// Reads the settings, each key missing or unreadable giving its
// default, every value held to its range; sets the window height last.
Settings LoadSettings(SettingsStore& store, WindowHeight& window);

// Writes the settings and the window's current height to the file.
// False when the file could not be written.
bool SaveSettings(SettingsStore& store, const Settings& settings, const WindowHeight& window);

} // namespace korvel
