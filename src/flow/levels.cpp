// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels.h"

#include "announcer.h"
#include "high_score_list.h"
#include "main_window.h"
#include "window_utilities.h"

#include <QPalette>

namespace korvel {

namespace {

// Ties the level and score of the running game to what the window shows and to how fast it ticks.
// The level itself lives in the game's settings, so SetLevel has to come before UpdateLevel, which
// reads it back to fit the buttons and the tick. UpdateScore drives the rest after each piece: it
// shows the progress and, when a timed game reaches the piece count of its level, raises the
// level, announces it and flashes the title strip in inverted colours.
QPalette Inverted(const QPalette& palette) {
    QPalette inverted = palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            const QColor colour = palette.color(g, r);
            inverted.setColor(g, r,
                              QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue(),
                                     colour.alpha()));
        }
    }
    return inverted;
}

} // namespace

Levels::Levels(MainWindow& window, const HighScoreList& highScores)
    : window_(window), highScores_(highScores),
      flashWait_([](std::uint32_t milliseconds) { WaitTicks(milliseconds, true); }) {}

std::int16_t Levels::level() const {
    return window_.game().settings().level;
}

void Levels::SetLevel(std::int16_t newLevel) {
    // Changes a copy and hands it back whole, so the other settings keep their values.
    Settings settings = window_.game().settings();
    settings.level = newLevel;
    window_.game().SetSettings(settings);
}

void Levels::ArmTimer(Arming arming) {
    if (!window_.game().settings().timedGame) {
        return;
    }
    if (arming == Arming::Stop) {
        window_.StopTick();
    } else {
        // Level 0 ticks every 15000 ms, level 9 every 1500 ms.
        window_.StartTick(TickPeriod(level()));
    }
}

void Levels::SelectLevel(std::int16_t newLevel) {
    window_.ShowLevel(newLevel, MainWindow::LevelsOpen::All);
    SetLevel(newLevel);
    window_.UpdateScoreFactor();
}

void Levels::UpdateLevel(bool armTick) {
    window_.ShowLevel(level(), MainWindow::LevelsOpen::OnlyHigher);
    if (armTick) {
        ArmTimer();
    }
    window_.UpdateScoreFactor();
}

void Levels::ShowLevelButtons(bool visible) {
    window_.ShowLevelButtons(visible);
}

void Levels::ClearCaptions() {
    window_.ClearProgress();
}

void Levels::ShowProgress() {
    const Game& game = window_.game();
    const std::int32_t score = game.score();
    window_.ShowProgress(score, game.piecesPlaced());
    const std::int32_t best = highScores_.bestScore();
    // With a best score of 500, reaching 501 sets the mark once, and later points do not set it
    // again. Falling to 499 allows it anew; exactly 500 changes nothing.
    if (score < best) {
        recordMarked_ = false;
    }
    if (score > best && !recordMarked_) {
        window_.ShowRecordMark(true);
        recordMarked_ = true;
    }
}

void Levels::UpdateScore() {
    ShowProgress();
    const Game& game = window_.game();
    const std::int32_t pieces = game.piecesPlaced();
    if (!game.settings().timedGame) {
        return;
    }
    const std::int16_t current = level();
    // Compared for equality, so a rise happens once: at 75 pieces level 0 becomes 1, which then
    // waits for 144.
    if (pieces != levelRise[static_cast<std::size_t>(current)] || current == topLevel) {
        return;
    }
    SetLevel(static_cast<std::int16_t>(current + 1));
    UpdateLevel();
    if (announcer_ != nullptr) {
        announcer_->LevelRose(level());
    }
    if (game.settings().soundOn) {
        window_.Beep();
    }
    // Comes last because the flash waits three times 400 ms while events are handled; the new
    // level and tick are in place by then.
    FlashTitle();
}

void Levels::ChooseLevel(std::int16_t newLevel, bool paused) {
    SetLevel(newLevel);
    if (window_.gameActive()) {
        startLevel_ = newLevel;
        UpdateLevel(!paused);
    } else {
        window_.UpdateScoreFactor();
    }
}

void Levels::FlashTitle() {
    QWidget* strip = &window_.TitleStrip();
    // Asked before the first inversion, since setting a palette sets this attribute.
    const bool ownPalette = strip->testAttribute(Qt::WA_SetPalette);
    const QPalette original = strip->palette();
    const auto invert = [&](bool inverted) {
        if (inverted) {
            strip->setPalette(Inverted(original));
        } else {
            // An inherited palette is inherited again, so later theme changes still reach it.
            strip->setPalette(ownPalette ? original : QPalette());
        }
    };
    invert(true);
    // Inverted above, then original, inverted, original: an odd number of steps ends on the
    // strip's own colours.
    for (int i = 1; i <= 3; ++i) {
        flashWait_(flashMilliseconds);
        invert(i % 2 == 0);
    }
}

std::optional<std::int16_t> Levels::LevelOfKey(const QString& key) {
    for (std::int16_t level = 0; level <= topLevel; ++level) {
        // The whole key must match, so "l07" names no level.
        if (key == LevelKey(level)) {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace korvel
