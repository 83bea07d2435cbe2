// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace korvel {

class Announcer;
class HighScoreList;
class MainWindow;

// The ten levels of the timed game and the game's progress: the tick period
// of each level, the level buttons of the toolbar, the level rises after a
// fixed number of pieces, the score and pieces in the Statistics frame and
// the board captions, and the record mark once the best stored score is
// passed.
class Levels {
public:
    // Levels count from 0 inside the game, as the settings file keeps them;
    // the player sees them one higher, 1 to 10.
    static constexpr std::int16_t topLevel =
        static_cast<std::int16_t>(settingsTable[LevelSetting].maximum);
    static_assert(settingsTable[LevelSetting].minimum == 0);
    // The pieces placed in a game at which each level rises to the next.
    static constexpr std::array<std::int32_t, topLevel + 1> levelRise{75,  144, 207, 264, 315,
                                                                      360, 399, 432, 459, 480};
    static constexpr std::uint32_t flashMilliseconds = 400;

    // How the title flash passes its time: a wait that handles events.
    using Wait = std::function<void(std::uint32_t milliseconds)>;

    // The record mark is set against the best score of the list.
    Levels(MainWindow& window, const HighScoreList& highScores);

    // Tests pass the flash's waits without waiting.
    void SetFlashWait(Wait wait) { flashWait_ = std::move(wait); }
    // A level rise is told to announcer from now on; none when null.
    void SetAnnouncer(Announcer* announcer) { announcer_ = announcer; }

    // In the timed game, starts the tick with the period of the level, or
    // stops it; in the strategy game the tick is left as it is.
    enum class Arming { Start, Stop };
    void ArmTimer(Arming arming = Arming::Start);
    // Makes newLevel the current level outside a game: all level buttons
    // enabled, its button pressed, the score factor shown for it.
    void SelectLevel(std::int16_t newLevel);
    // Fits the level buttons to a running game, where the level can only
    // rise, and arms the tick for the level unless told to leave it alone.
    void UpdateLevel(bool armTick = true);
    void ShowLevelButtons(bool visible);
    void ClearCaptions();
    // Shows the progress after every piece placed and raises the level of a
    // timed game at the table's piece counts.
    void UpdateScore();
    // The progress and the record mark of UpdateScore, without the level
    // rise: for a game taken up again where it stood.
    void ShowProgress();
    // A level button chosen on the toolbar. During a game the level also
    // becomes the one the game returns to; a paused game keeps its tick
    // stopped until it resumes.
    void ChooseLevel(std::int16_t newLevel, bool paused);

    std::int16_t level() const;
    void SetLevel(std::int16_t newLevel);
    std::int16_t startLevel() const { return startLevel_; }
    void SetStartLevel(std::int16_t newLevel) { startLevel_ = newLevel; }
    // Whether the record mark was set since the score was last below the best score.
    bool recordMarked() const { return recordMarked_; }
    // A new game starts without the mark of the last one.
    void ForgetRecordMark() { recordMarked_ = false; }

    // The tick period of a level in milliseconds.
    static int TickPeriod(std::int16_t level) { return 15000 - 1500 * level; }
    // The toolbar's button of a level, "l0" for level 1 to "l9" for level 10,
    // and back; nothing for a key of no level.
    static QString LevelKey(std::int16_t level) {
        return QStringLiteral("l") + QString::number(level);
    }
    static std::optional<std::int16_t> LevelOfKey(const QString& key);

private:
    // Inverts the colours of the strip under the title bar, four times with
    // three waits between, so that it ends as it was.
    void FlashTitle();

    MainWindow& window_;
    const HighScoreList& highScores_;
    Wait flashWait_;
    Announcer* announcer_ = nullptr;
    std::int16_t startLevel_ = 0;
    bool recordMarked_ = false;
};

} // namespace korvel
