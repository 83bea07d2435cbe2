// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace korvel {

class BoardInput;
class HelpService;
class HighScoreList;
class Levels;
class MainWindow;
class PlayStates;

// What a click on each button of the main window's toolbar does: the game's
// mode with its own high-score list, the level, the Korvel's turning mode,
// the sound and the help.
class ToolbarCommands {
public:
    static constexpr int helpTopic = 90;

    ToolbarCommands(MainWindow& window, Levels& levels, const PlayStates& playStates,
                    BoardInput& boardInput, HighScoreList& highScores, HelpService& help);

    // The ButtonClick of tbView, by the clicked button's key; an unknown key does nothing.
    void ButtonClick(const QString& key);

private:
    void ChooseMode(bool timed);

    MainWindow& window_;
    Levels& levels_;
    const PlayStates& playStates_;
    BoardInput& boardInput_;
    HighScoreList& highScores_;
    HelpService& help_;
};

} // namespace korvel
