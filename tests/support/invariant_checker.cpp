// SPDX-License-Identifier: GPL-3.0-or-later
#include "invariant_checker.h"

#include <string_view>

namespace korvel {

namespace {

// Recounts a game's state from its quads and ages and compares it with what the game reports.
// Check goes through the cells of both boards first, then the counts, the selection, the zaps, the
// locks and the score, and stops at the first broken rule. Each failure goes through Fail, which
// returns false for Check to pass on. The last score is carried from one call to the next, so it
// has to be reset between games, while the violations add up across them.
std::string Cell(Board board, int x, int y) {
    return std::string(board == Board::Dump ? "dump" : "korvel") + " cell (" + std::to_string(x) +
           ", " + std::to_string(y) + ")";
}

} // namespace

bool InvariantChecker::Check(const Game& game, const GameView& view) {
    const Settings& s = game.settings();
    const int n = s.boardSize;
    const auto quad = [&](Board board, int x, int y) -> const Quad& {
        return board == Board::Dump ? game.dumpQuad()[y][x] : game.korvelQuad()[y][x];
    };
    const auto ageOf = [&](Board board, int x, int y) {
        return board == Board::Dump ? game.dumpAge()[y][x] : game.korvelAge()[y][x];
    };

    int live = 0;
    for (const Board board : {Board::Korvel, Board::Dump}) {
        const std::string_view letters = board == Board::Dump ? "WRBSD"
                                         : s.timedGame        ? "WRBD"
                                                              : "RBD";
        // Runs one cell past the board on each side: the cells of that border must keep age 0, and
        // their letters are not looked at.
        for (int x = 0; x <= n + 1; ++x) {
            for (int y = 0; y <= n + 1; ++y) {
                const std::int16_t age = ageOf(board, x, y);
                if (x == 0 || y == 0 || x == n + 1 || y == n + 1) {
                    if (age != 0) {
                        return Fail(Cell(board, x, y) + " off the board has age " +
                                    std::to_string(age));
                    }
                    continue;
                }
                const char letter = quad(board, x, y)[0];
                // A cell belongs to four overlapping quads. Cell (3, 2) is entry 0 of quad (3, 2),
                // entry 1 of (2, 2), entry 2 of (3, 1) and entry 3 of (2, 1), and all four must
                // agree.
                if (quad(board, x - 1, y)[1] != letter || quad(board, x, y - 1)[2] != letter ||
                    quad(board, x - 1, y - 1)[3] != letter) {
                    return Fail(Cell(board, x, y) + " differs between its quads");
                }
                if (letters.find(letter) == std::string_view::npos) {
                    return Fail(Cell(board, x, y) + " holds the letter '" + letter + "'");
                }
                // Dead and the full age go together in both directions: with 3 lives, a cell of
                // age 3 must be Dead and one of age 2 must not be.
                if (age < 0 || age > s.lives || (age == s.lives) != (letter == Dead)) {
                    return Fail(Cell(board, x, y) + " has letter " + letter + " at age " +
                                std::to_string(age));
                }
                if (board == Board::Korvel && letter != Dead) {
                    ++live;
                }
            }
        }
    }
    if (live != game.liveBlocks()) {
        return Fail("liveBlocks is " + std::to_string(game.liveBlocks()) + ", the Korvel has " +
                    std::to_string(live));
    }

    int free = 0;
    // A quad reaches one cell right and down from its own, so positions end at n - 1: a board of
    // size 8 has 7 * 7 = 49. Outside the timed game a Purple cell rules a position out as well as
    // a Dead one.
    for (int x = 1; x < n; ++x) {
        for (int y = 1; y < n; ++y) {
            const Quad& q = quad(Board::Dump, x, y);
            free += !Contains(q, Dead) && (s.timedGame || !Contains(q, Purple));
        }
    }
    if (free != game.freeSpace()) {
        return Fail("freeSpace is " + std::to_string(game.freeSpace()) + ", the Dump has " +
                    std::to_string(free));
    }

    if (game.pickX() < 1 || game.pickY() < 1 || game.pickX() >= n || game.pickY() >= n) {
        return Fail("the selected group (" + std::to_string(game.pickX()) + ", " +
                    std::to_string(game.pickY()) + ") is not a group");
    }
    if (game.currentPiece() != quad(Board::Korvel, game.pickX(), game.pickY())) {
        return Fail("currentPiece " + std::string(ToText(game.currentPiece())) +
                    " is not the selected quad " +
                    std::string(ToText(quad(Board::Korvel, game.pickX(), game.pickY()))));
    }
    if (game.zaps() < 0 || game.zaps() > s.maxZaps || (!s.timedGame && game.zaps() != 0)) {
        return Fail("zaps is " + std::to_string(game.zaps()));
    }
    if (!view.IsBoardEnabled(Board::Korvel) || !view.IsBoardEnabled(Board::Dump)) {
        return Fail("a board was left locked");
    }
    // An unchanged score passes. lastScore_ moves on only when every rule has held, so after a
    // failure the comparison is still with the last good check.
    if (game.score() < lastScore_) {
        return Fail("the score fell from " + std::to_string(lastScore_) + " to " +
                    std::to_string(game.score()));
    }
    lastScore_ = game.score();
    return true;
}

bool InvariantChecker::Fail(const std::string& what) {
    // The old count is tested, so only the first violation stores its text and later ones merely
    // count.
    if (violations_++ == 0) {
        first_ = what;
    }
    return false;
}

} // namespace korvel
