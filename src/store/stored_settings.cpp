// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_settings.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// Moves the game settings between typed fields and the texts a SettingsStore keeps, each found by
// its index in settingsTable. Loading turns the texts into numbers and truth values, holds numbers
// to the table's range and passes the result through ClampSettings. Saving turns each field back
// into text, hands it to the store and ends with one Sync, which takes the changes to the file.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Read(SettingsStore& store, SettingIndex index) {
    const SettingEntry& setting = settingsTable[index];
    return store.ReadSetting(korvelApplication, generalSection, Text(setting.key),
                             Text(setting.defaultText));
}

// A missing key reads as empty here, never as its default.
bool Holds(SettingsStore& store, SettingIndex index) {
    return !store.ReadSetting(korvelApplication, generalSection, Text(settingsTable[index].key), {})
                .isEmpty();
}

// A setting marked writtenOnlyWhenSet is skipped while its value is the default and the store
// holds no text for it, so saving does not add the key. Once a text is held the default is written
// too, or the old value would be read back next time.
void Write(SettingsStore& store, SettingIndex index, const QString& text) {
    const SettingEntry& setting = settingsTable[index];
    if (setting.writtenOnlyWhenSet && text == Text(setting.defaultText) && !Holds(store, index)) {
        return;
    }
    store.WriteSetting(korvelApplication, generalSection, Text(setting.key), text);
}

// Held to the range before it is narrowed, so no stored text can overflow
// the variable.
double ReadNumber(SettingsStore& store, SettingIndex index) {
    const SettingEntry& setting = settingsTable[index];
    double value = LeadingNumber(Read(store, index));
    // std::clamp would let a NaN through, so the table's default takes its place before rounding
    // and clamping.
    if (!std::isfinite(value)) {
        value = LeadingNumber(Text(setting.defaultText));
    }
    if (setting.kind == SettingKind::Integer) {
        // The default rounding mode takes halves to the even neighbour.
        value = std::nearbyint(value);
    }
    // Clamping after rounding gives the limits the last word: with a range of 1 to 9, say, an
    // integer setting stored as 2.5 gives 2 and one stored as 40 gives 9.
    return std::clamp(value, setting.minimum, setting.maximum);
}

// The cast checks nothing itself, so the table's range for an integer setting must fit in 16 bits.
std::int16_t ReadInteger(SettingsStore& store, SettingIndex index) {
    return static_cast<std::int16_t>(ReadNumber(store, index));
}

float ReadFraction(SettingsStore& store, SettingIndex index) {
    return static_cast<float>(ReadNumber(store, index));
}

} // namespace

Settings LoadSettings(SettingsStore& store, WindowHeight& window) {
    Settings settings;
    settings.boardSize = ReadInteger(store, BoardSizeSetting);
    settings.lives = ReadInteger(store, LivesSetting);
    settings.renewedLife = ReadInteger(store, RenewedLifeSetting);
    settings.whiteChance = ReadFraction(store, WhiteChanceSetting);
    settings.maxZaps = ReadInteger(store, MaxZapsSetting);
    settings.level = ReadInteger(store, LevelSetting);
    settings.soundOn = Read(store, SoundSetting) == trueText;
    settings.singleTurns = Read(store, SingleTurnsSetting) == trueText;
    // Stored the other way round: only trueText turns the timed game off, and SaveSettings negates
    // the field to match.
    settings.timedGame = Read(store, StrategyVersionSetting) != trueText;
    // A text that is neither truth value reads as on here, but as off where the test is for
    // equality with trueText.
    settings.swapBoards = Read(store, SwapBoardsSetting) != falseText;
    settings.shapesOnBlocks = Read(store, ShapesOnBlocksSetting) == trueText;
    settings.pauseWhenInactive = Read(store, PauseWhenInactiveSetting) == trueText;
    settings.keepUnfinishedGame = Read(store, KeepUnfinishedGameSetting) == trueText;
    const float height = ReadFraction(store, FormHeightSetting);
    // Keeps the renewed life within the lives and derives the red chance.
    settings = ClampSettings(settings);
    window.SetHeight(height);
    return settings;
}

bool SaveSettings(SettingsStore& store, const Settings& settings, const WindowHeight& window) {
    Write(store, BoardSizeSetting, QString::number(settings.boardSize));
    Write(store, LivesSetting, QString::number(settings.lives));
    Write(store, RenewedLifeSetting, QString::number(settings.renewedLife));
    Write(store, WhiteChanceSetting, ShortestFloatText(settings.whiteChance));
    Write(store, MaxZapsSetting, QString::number(settings.maxZaps));
    Write(store, LevelSetting, QString::number(settings.level));
    Write(store, SoundSetting, TruthText(settings.soundOn));
    Write(store, SingleTurnsSetting, TruthText(settings.singleTurns));
    Write(store, StrategyVersionSetting, TruthText(!settings.timedGame));
    Write(store, SwapBoardsSetting, TruthText(settings.swapBoards));
    Write(store, FormHeightSetting, ShortestFloatText(window.Height()));
    Write(store, ShapesOnBlocksSetting, TruthText(settings.shapesOnBlocks));
    Write(store, PauseWhenInactiveSetting, TruthText(settings.pauseWhenInactive));
    Write(store, KeepUnfinishedGameSetting, TruthText(settings.keepUnfinishedGame));
    return store.Sync();
}

} // namespace korvel
