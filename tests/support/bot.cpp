// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot.h"

#include <optional>

namespace korvel {

// Plays whole games by chance, with nobody at the window, and counts what happened in a BotGame.
// PlayGame sets the game up, then repeats Step until the game ends, an untimed game has no move
// left, or the operation limit is reached. A step is either a tick that ages the board or a move:
// perhaps choose a group, turn it or zap a block, then lay the piece. The bot's choices and the
// game's own draws come from separate generators, both derived from the one seed.
Bot::Bot(std::uint32_t seed) : choices_(seed), random_(seed ^ 0x9e3779b9u), game_(view_, random_) {
    view_.SetRecording(false);
}

BotGame Bot::PlayGame(const Settings& settings, InvariantChecker* checker) {
    // Borrowed for this one game and cleared at the end, so no pointer to the caller's checker
    // outlives the call. Null means no checks.
    checker_ = checker;
    StartGame(settings);
    BotGame record;
    while (Step(record)) {
    }
    record.score = game_.score();
    checker_ = nullptr;
    return record;
}

void Bot::StartGame(const Settings& settings) {
    game_.SetSettings(settings);
    game_.ResetCounters();
    game_.ResetBoardData();
    // Worked out from the settings the game now holds, so SetSettings has to come first.
    game_.SetScoreFactor(ComputeScoreFactor(game_.settings()));
    game_.FillKorvel();
    view_.SetBoardEnabled(Board::Korvel, true);
    view_.SetBoardEnabled(Board::Dump, true);
    operations_ = 0;
    // The view's count runs on from game to game; Step finds an end by comparing with this
    // starting value.
    endsSeen_ = view_.endGames();
    if (checker_ != nullptr) {
        checker_->StartGame();
        Checked();
    }
}

// Returns whether to go on. False without record.ended set means the limit was reached or an
// untimed game was stuck.
bool Bot::Step(BotGame& record) {
    if (++operations_ > operationLimit) {
        return false;
    }
    const bool timed = game_.settings().timedGame;
    // With movesPerTick_ at 4, one step in five is a tick, about four moves to each. An untimed
    // game makes no draw here.
    if (timed && Below(static_cast<std::uint32_t>(movesPerTick_) + 1) == 0) {
        game_.AgeKorvel();
        ++record.ticks;
        Checked();
        record.ended = game_.CheckGameOver();
        return !record.ended;
    }
    if (!TryMove(record)) {
        if (!timed) {
            return false;
        }
        // Nothing fits: only the tick moves the game on.
        game_.AgeKorvel();
        ++record.ticks;
        Checked();
        record.ended = game_.CheckGameOver();
        return !record.ended;
    }
    record.ended = view_.endGames() != endsSeen_;
    return !record.ended;
}

// On false, a turn or zap already made stays made and counted; only the move is missing.
bool Bot::TryMove(BotGame& record) {
    if (Contains(game_.currentPiece(), Dead) || Below(3) == 0) {
        if (!SelectLiveGroup()) {
            return false;
        }
    }
    if (Below(5) == 0) {
        const auto extra = static_cast<int>(Below(3));
        int turns = 1 + extra;
        game_.TurnPieceN(game_.pickX(), game_.pickY(), turns, game_.currentPiece());
        game_.RefreshPiece();
        ++record.turns;
        Checked();
    }
    if (game_.zaps() > 0 && Below(3) == 0) {
        // Mostly on the piece about to be laid, to renew its oldest block.
        const auto n = static_cast<std::uint32_t>(game_.settings().boardSize);
        // Three times in four the target is one of the piece's 2 x 2 cells, otherwise any cell of
        // the board.
        const bool inPiece = Below(4) != 0;
        const auto x = static_cast<int>(inPiece ? game_.pickX() + Below(2) : 1 + Below(n));
        const auto y = static_cast<int>(inPiece ? game_.pickY() + Below(2) : 1 + Below(n));
        const int before = game_.zaps();
        game_.ZapBlock(x, y);
        game_.RefreshPiece();
        // Counts the zaps really spent, which may be none.
        record.zapsUsed += before - game_.zaps();
        Checked();
    }
    if (!PlaceSomewhere()) {
        return false;
    }
    ++record.moves;
    return true;
}

// Of a few live groups looked at, takes the one whose blocks are oldest, as a
// player saves the blocks closest to death; without any, the first live one.
bool Bot::SelectLiveGroup() {
    // A 2 x 2 group starts in any row or column but the last: size 5 gives 4 each way, 16 in all.
    const auto groups = static_cast<std::uint32_t>(game_.settings().boardSize - 1);
    const std::uint32_t count = groups * groups;
    const std::uint32_t start = Below(count);
    int bestAge = -1;
    int bestX = 0;
    int bestY = 0;
    // Goes round once from a random start. Dead groups are passed over without using up the four
    // looks.
    for (std::uint32_t i = 0, looked = 0; i < count && looked < 4; ++i) {
        const std::uint32_t g = (start + i) % count;
        // With 4 groups a row, g = 6 gives x = 3 and y = 2.
        const auto x = static_cast<int>(1 + g % groups);
        const auto y = static_cast<int>(1 + g / groups);
        if (Contains(game_.QuadAt(Board::Korvel, x, y), Dead)) {
            continue;
        }
        ++looked;
        const int age = game_.Age(Board::Korvel, x, y) + game_.Age(Board::Korvel, x + 1, y) +
                        game_.Age(Board::Korvel, x, y + 1) + game_.Age(Board::Korvel, x + 1, y + 1);
        // The first live group beats the -1 even at age 0, and on a tie the earlier one stays.
        if (age > bestAge) {
            bestAge = age;
            bestX = x;
            bestY = y;
        }
    }
    if (bestAge < 0) {
        return false;
    }
    game_.SelectGroup(bestX, bestY);
    game_.RefreshPiece();
    Checked();
    return true;
}

// Lays the piece where it makes no purple if such a place turns up among the
// first few that take it; otherwise where it first fits.
bool Bot::PlaceSomewhere() {
    const auto groups = static_cast<std::uint32_t>(game_.settings().boardSize - 1);
    const std::uint32_t count = groups * groups;
    const std::uint32_t start = Below(count);
    std::optional<Quad> chosen;
    int chosenX = 0;
    int chosenY = 0;
    for (std::uint32_t i = 0, fits = 0; i < count && fits < 4; ++i) {
        const std::uint32_t g = (start + i) % count;
        const auto x = static_cast<int>(1 + g % groups);
        const auto y = static_cast<int>(1 + g / groups);
        const auto result = game_.DropResult(x, y);
        if (!result) {
            continue;
        }
        ++fits;
        // The first fit is kept as a fallback, replaced only if it makes purple and the new one
        // does not.
        if (!chosen || (Contains(*chosen, Purple) && !Contains(*result, Purple))) {
            chosen = result;
            chosenX = x;
            chosenY = y;
        }
        if (!Contains(*chosen, Purple)) {
            break;
        }
    }
    if (!chosen) {
        return false;
    }
    game_.PlacePiece(chosenX, chosenY, *chosen);
    Checked();
    return true;
}

// Called after each change to the game, so a broken rule is found at the operation that broke it.
void Bot::Checked() {
    if (checker_ != nullptr) {
        checker_->Check(game_, view_);
    }
}

} // namespace korvel
