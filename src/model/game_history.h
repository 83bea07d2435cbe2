// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_state.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace korvel {

class Game;

// The moves of one game that can be taken back and made again: the state of
// the game before each move, and the states that undoing left behind. A game
// it is attached to records itself before every move; a new move drops what
// could have been made again.
class GameHistory {
public:
    // Told whenever what can be undone or redone may have changed.
    void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    // The game is about to make a move from state.
    void Record(const GameState& state);
    // Forgets every move: a new game, or one that is over.
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }

    // Brings game back to the state before its last move; false when there
    // was none.
    bool Undo(Game& game);
    // Makes the last undone move again, to the very state it had left; false
    // when there was none.
    bool Redo(Game& game);

private:
    // Restores the last state of from, keeping the state left in to.
    bool Step(std::vector<GameState>& from, std::vector<GameState>& to, Game& game);
    void Changed() const;

    std::vector<GameState> undo_;
    std::vector<GameState> redo_;
    std::function<void()> changed_;
};

} // namespace korvel
