// SPDX-License-Identifier: GPL-3.0-or-later
#include "play_states.h"

#include "announcer.h"
#include "high_score_list.h"
#include "levels.h"
#include "main_window.h"
#include "prompts.h"

namespace korvel {

// Moves the main window between no game, a running one and a paused one, and drives the timed
// game's tick. Start and Continue both pass through BeginGame, which numbers the game and empties
// the boards, then fill in the contents and call GoLive. Stop and EndGame mark the game inactive
// before they offer the score and return to Idle. state_ changes only in SetMenuState, which the
// transitions pair with SetToolbarState. gameNumber_ and the window's active flag together let a
// waiting tick notice that its game is gone.
PlayStates::PlayStates(MainWindow& window, Levels& levels, HighScoreList& highScores,
                       Prompts& prompts)
    : window_(window), levels_(levels), highScores_(highScores), prompts_(prompts) {}

void PlayStates::Start() {
    BeginGame();
    Game& game = window_.game();
    game.ResetCounters();
    game.FillKorvel();
    GoLive(levels_.level());
}

void PlayStates::Continue(const Game::Position& position, std::int16_t startLevel) {
    BeginGame();
    Game& game = window_.game();
    // The position goes in after BeginGame, whose NewBoards resets the game's boards and would
    // wipe it.
    game.RestorePosition(position);
    GoLive(startLevel);
    window_.ShowFreePanel();
    window_.ShowLivePanel();
    game.ShowZaps();
    levels_.ShowProgress();
    // The boards are drawn from the game's data by the layout pass.
    window_.LayOutWindow();
    if (game.settings().timedGame) {
        // Pausing comes last because BeginGame has set the Running state, which would otherwise
        // replace Paused.
        Pause();
    }
}

void PlayStates::Pause() {
    levels_.ArmTimer(Levels::Arming::Stop);
    SetMenuState(PlayState::Paused);
    SetToolbarState(PlayState::Paused);
    if (announcer_ != nullptr) {
        announcer_->Paused();
    }
}

void PlayStates::Resume() {
    levels_.ArmTimer();
    SetMenuState(PlayState::Running);
    SetToolbarState(PlayState::Running);
    if (announcer_ != nullptr) {
        announcer_->Resumed();
    }
}

// Leaving a strategy game costs nothing, as nothing ages until the next move;
// a pause there on every turn to another window would only be in the way.
void PlayStates::PlayerLeft() {
    if (window_.gameActive() && state_ == PlayState::Running &&
        window_.game().settings().timedGame) {
        Pause();
    }
}

bool PlayStates::OfferScore() {
    const std::int32_t score = window_.game().score();
    // A tie does not enter the list: with a tenth score of 500, 500 is turned down and 501 goes
    // in.
    if (score <= highScores_.tenthScore()) {
        return false;
    }
    highScores_.EnterHighScore(score);
    return true;
}

void PlayStates::Stop() {
    KeepHistory(false);
    // From here on MayRewrite refuses Undo and Redo, and a tick still waiting sees its game as
    // ended.
    window_.SetGameActive(false);
    levels_.ArmTimer(Levels::Arming::Stop);
    const bool entered = OfferScore();
    SetMenuState(PlayState::Idle);
    SetToolbarState(PlayState::Idle);
    window_.NewBoards();
    levels_.SelectLevel(levels_.startLevel());
    if (!entered) {
        prompts_.Information(tr("Korvel"), tr("Game stopped"));
    }
}

void PlayStates::EndGame() {
    KeepHistory(false);
    window_.SetGameActive(false);
    levels_.ArmTimer(Levels::Arming::Stop);
    if (announcer_ != nullptr) {
        announcer_->GameOver(window_.game().score());
    }
    if (!OfferScore()) {
        prompts_.Information(tr("Game over"), tr("You scored %1").arg(window_.game().score()));
    }
    SetMenuState(PlayState::Idle);
    SetToolbarState(PlayState::Idle);
    window_.NewBoards();
    levels_.SelectLevel(levels_.startLevel());
}

void PlayStates::Tick() {
    Game& game = window_.game();
    if (!game.settings().timedGame || window_.resizing()) {
        return;
    }
    // The wait for the Korvel lets other handlers run; should they end this
    // game, and perhaps start the next, the tick has nothing left to age.
    const std::uint32_t number = gameNumber_;
    // The active flag alone is not enough: if game 3 is stopped and game 4 started during the
    // wait, the flag is true again, but the number no longer matches.
    const auto sameGame = [&] { return gameNumber_ == number && window_.gameActive(); };
    if (announcer_ != nullptr) {
        announcer_->TickBegins();
    }
    if (!game.AgeKorvel(sameGame)) {
        return;
    }
    if (announcer_ != nullptr) {
        announcer_->TickEnded();
    }
    if (game.CheckGameOver()) {
        EndGame();
    }
}

void PlayStates::BeginGame() {
    ++gameNumber_;
    KeepHistory(!window_.game().settings().timedGame);
    levels_.ForgetRecordMark();
    SetMenuState(PlayState::Running);
    SetToolbarState(PlayState::Running);
    window_.NewBoards();
}

void PlayStates::GoLive(std::int16_t startLevel) {
    window_.SetGameActive(true);
    levels_.SetStartLevel(startLevel);
    levels_.UpdateLevel();
}

void PlayStates::KeepHistory(bool keep) {
    // The moves are dropped in both cases, so a new game cannot take back moves of the one before.
    window_.history().Clear();
    window_.game().SetHistory(keep ? &window_.history() : nullptr);
}

bool PlayStates::MayRewrite() const {
    return window_.gameActive() && state_ == PlayState::Running &&
           !window_.game().settings().timedGame && window_.IsBoardEnabled(Board::Dump) &&
           window_.IsBoardEnabled(Board::Korvel);
}

void PlayStates::Undo() {
    // MayRewrite is tested first, so a refused undo leaves the history untouched.
    if (!MayRewrite() || !window_.history().Undo(window_.game())) {
        return;
    }
    // The record passed is taken back with the score; a redo passes it again.
    if (window_.game().score() <= highScores_.bestScore()) {
        // With a best score of 1000, going back from 1040 to 1000 removes the mark, while going
        // back to 1010 keeps it.
        window_.ShowRecordMark(false);
        levels_.ForgetRecordMark();
    }
}

void PlayStates::Redo() {
    if (MayRewrite()) {
        window_.history().Redo(window_.game());
    }
}

void PlayStates::SetMenuState(PlayState state) {
    state_ = state;
    window_.ShowMenus(state);
}

void PlayStates::SetToolbarState(PlayState state) {
    window_.ShowControls(state);
    if (state == PlayState::Idle) {
        levels_.ClearCaptions();
    }
}

bool PlayStates::paused() const {
    return window_.gameActive() && state_ == PlayState::Paused;
}

void PlayStates::Halt() {
    // A new number makes a waiting tick's sameGame false even though the game is still marked
    // active.
    ++gameNumber_;
    window_.StopTick();
}

} // namespace korvel
