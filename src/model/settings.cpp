// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

template <typename T> T ClampTo(T value, SettingIndex index) {
    const SettingEntry& range = settingsTable[index];
    return std::clamp(value, static_cast<T>(range.minimum), static_cast<T>(range.maximum));
}

} // namespace

// The store reads values unchecked and the game's boards are stored for no
// larger a board than the table allows, so every value is held here, once,
// before the game sees it. A value out of range takes the nearest end of its
// range; a white chance that is not a number takes the default, as a clamp has
// no nearest end for it.
Settings ClampSettings(Settings settings) {
    settings.boardSize = ClampTo(settings.boardSize, BoardSizeSetting);
    settings.lives = ClampTo(settings.lives, LivesSetting);
    settings.renewedLife = std::max(ClampTo(settings.renewedLife, RenewedLifeSetting),
                                    YoungestRenewedLife(settings.lives));
    if (std::isnan(settings.whiteChance)) {
        settings.whiteChance = Settings{}.whiteChance;
    }
    settings.whiteChance = ClampTo(settings.whiteChance, WhiteChanceSetting);
    settings.redChance = RedChanceFor(settings.whiteChance);
    settings.maxZaps = ClampTo(settings.maxZaps, MaxZapsSetting);
    settings.level = ClampTo(settings.level, LevelSetting);
    return settings;
}

} // namespace korvel
