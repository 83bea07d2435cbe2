// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "play_state.h"

#include <QCoreApplication>
#include <cstdint>

namespace korvel {

class Announcer;
class HighScoreList;
class Levels;
class MainWindow;
class Prompts;

// The play states of the main window: whether a game is absent, running or
// paused, what the menus, the toolbar and the board views allow in each, the
// tick that ages the Korvel of the timed game, and what becomes of the score
// when a game ends.
class PlayStates {
    Q_DECLARE_TR_FUNCTIONS(korvel::PlayStates)

public:
    PlayStates(MainWindow& window, Levels& levels, HighScoreList& highScores, Prompts& prompts);

    // The pause, the resume, the end of the game and what a tick does under
    // the keyboard cursor are told to announcer from now on; none when null.
    void SetAnnouncer(Announcer* announcer) { announcer_ = announcer; }

    void Start();
    // Takes up a game kept from an earlier run where it stood, with the
    // level it started at; a timed game waits paused for the player.
    void Continue(const Game::Position& position, std::int16_t startLevel);
    // Also runs when the window is minimised during a game.
    void Pause();
    void Resume();
    // The player has left the window for another program's: a running timed
    // game pauses as from the menu. Resuming is the player's choice.
    void PlayerLeft();
    void Stop();
    // The game is over: by the tick, or by a move of the strategy game.
    void EndGame();
    // The Timer event of tmr.
    void Tick();
    // Takes back the last move of a running strategy game, or makes the last
    // one taken back again; refused while a move holds a board.
    void Undo();
    void Redo();

    void SetMenuState(PlayState state);
    void SetToolbarState(PlayState state);

    bool paused() const;
    // The window unloads: the tick stops, and one waiting for the Korvel gives up.
    void Halt();

private:
    // Offers the score to the high-score list when it beats the tenth best;
    // true when it was entered.
    bool OfferScore();
    // A new game's number, its history, the running menus and controls, and
    // new boards, which the game then deals or takes up.
    void BeginGame();
    // The game dealt or taken up runs from startLevel.
    void GoLive(std::int16_t startLevel);
    // The history is kept for a strategy game only, from its deal to its end.
    void KeepHistory(bool keep);
    bool MayRewrite() const;

    MainWindow& window_;
    Levels& levels_;
    HighScoreList& highScores_;
    Prompts& prompts_;
    Announcer* announcer_ = nullptr;
    // Counts the games started, so that a tick can tell that the game it came
    // for has ended while it waited.
    std::uint32_t gameNumber_ = 0;
    // As SetMenuState last showed it.
    PlayState state_ = PlayState::Idle;
};

} // namespace korvel
