// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_history.h"

#include "game.h"

namespace korvel {

void GameHistory::Record(const GameState& state) {
    undo_.push_back(state);
    redo_.clear();
    Changed();
}

void GameHistory::Clear() {
    undo_.clear();
    redo_.clear();
    Changed();
}

// The state left is kept before the one taken back is restored, so that
// undo and redo can go back and forth any number of times.
bool GameHistory::Undo(Game& game) {
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(game.State());
    game.Restore(undo_.back());
    undo_.pop_back();
    Changed();
    return true;
}

bool GameHistory::Redo(Game& game) {
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back(game.State());
    game.Restore(redo_.back());
    redo_.pop_back();
    Changed();
    return true;
}

void GameHistory::Changed() const {
    if (changed_) {
        changed_();
    }
}

} // namespace korvel
