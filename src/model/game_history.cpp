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

bool GameHistory::Undo(Game& game) {
    return Step(undo_, redo_, game);
}

bool GameHistory::Redo(Game& game) {
    return Step(redo_, undo_, game);
}

// The state left is kept before the one taken back is restored, so that
// undo and redo can go back and forth any number of times.
bool GameHistory::Step(std::vector<GameState>& from, std::vector<GameState>& to, Game& game) {
    if (from.empty()) {
        return false;
    }
    to.push_back(game.State());
    game.Restore(from.back());
    from.pop_back();
    Changed();
    return true;
}

void GameHistory::Changed() const {
    if (changed_) {
        changed_();
    }
}

} // namespace korvel
