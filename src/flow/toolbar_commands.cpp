// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolbar_commands.h"

#include "board_input.h"
#include "help_service.h"
#include "high_score_list.h"
#include "levels.h"
#include "main_window.h"
#include "play_states.h"

namespace korvel {

// Routes a toolbar click, by the button's key, to the game's settings, the levels, the board
// input, the high scores or the help. Settings are changed on a copy and handed back through
// SetSettings, which holds them to their ranges. The collaborators are kept as references, so they
// must outlive this object.
ToolbarCommands::ToolbarCommands(MainWindow& window, Levels& levels, const PlayStates& playStates,
                                 BoardInput& boardInput, HighScoreList& highScores,
                                 HelpService& help)
    : window_(window), levels_(levels), playStates_(playStates), boardInput_(boardInput),
      highScores_(highScores), help_(help) {}

void ToolbarCommands::ButtonClick(const QString& key) {
    Game& game = window_.game();
    Settings settings = game.settings();
    if (key == QLatin1String("timed") || key == QLatin1String("think")) {
        ChooseMode(key == QLatin1String("timed"));
    } else if (key == QLatin1String("sound")) {
        // The button has turned itself over already; the settings say what it was.
        settings.soundOn = !settings.soundOn;
        game.SetSettings(settings);
    } else if (key == QLatin1String("singleturn") || key == QLatin1String("doubleturn")) {
        // One comparison serves both keys: "doubleturn" stores false.
        settings.singleTurns = key == QLatin1String("singleturn");
        game.SetSettings(settings);
        if (settings.singleTurns) {
            boardInput_.ResetKorvelPointer();
        }
    } else if (const std::optional<std::int16_t> level = Levels::LevelOfKey(key)) {
        // The condition tests whether the key gave a level, not its value, so level 0 would count
        // too.
        levels_.ChooseLevel(*level, playStates_.paused());
    } else if (key == QLatin1String("help")) {
        help_.ShowTopic(helpTopic);
    }
}

void ToolbarCommands::ChooseMode(bool timed) {
    Game& game = window_.game();
    Settings settings = game.settings();
    settings.timedGame = timed;
    // Stored before the factor is updated, because ComputeScoreFactor weighs the modes
    // differently: untimed play simply doubles the sum.
    game.SetSettings(settings);
    levels_.ShowLevelButtons(timed);
    window_.UpdateScoreFactor();
    highScores_.LoadHighScores(timed);
}

} // namespace korvel
