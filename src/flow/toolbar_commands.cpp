// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolbar_commands.h"

#include "board_input.h"
#include "help_service.h"
#include "high_score_list.h"
#include "levels.h"
#include "main_window.h"
#include "play_states.h"
#include "toolbar.h"

#include <QAction>

namespace korvel {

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
        settings.soundOn = window_.controls().tbView->Button(key)->isChecked();
        game.SetSettings(settings);
    } else if (key == QLatin1String("singleturn") || key == QLatin1String("doubleturn")) {
        settings.singleTurns = key == QLatin1String("singleturn");
        game.SetSettings(settings);
        if (settings.singleTurns) {
            boardInput_.ResetKorvelPointer();
        }
    } else if (key.size() == 2 && key[0] == u'l' && key[1] >= u'0' && key[1] <= u'9') {
        levels_.ChooseLevel(static_cast<std::int16_t>(key[1].unicode() - u'0'),
                            playStates_.paused());
    } else if (key == QLatin1String("help")) {
        help_.ShowTopic(helpTopic);
    }
}

void ToolbarCommands::ChooseMode(bool timed) {
    Game& game = window_.game();
    Settings settings = game.settings();
    settings.timedGame = timed;
    game.SetSettings(settings);
    levels_.ShowLevelButtons(timed);
    game.SetScoreFactor(ComputeScoreFactor(game.settings()));
    window_.ShowFactorPanel();
    window_.SetBestScore(highScores_.LoadHighScores(timed));
    window_.ShowBestPanel();
}

} // namespace korvel
