// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "recording_view.h"
#include "scripted_random.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

inline Settings Timed(std::int16_t boardSize = 5) {
    Settings s;
    s.boardSize = boardSize;
    return s;
}

inline Settings Strategy(std::int16_t boardSize = 5) {
    Settings s;
    s.boardSize = boardSize;
    s.timedGame = false;
    return s;
}

// A game with a recording window and scripted draws; boards are written and
// read as rows of letters, top row first, and ages as rows of digits.
class GameFixture : public ::testing::Test {
protected:
    // Starts a game the way the window's Start does, dealing the Korvel given
    // by its rows, and forgets the notifications of the start.
    void Start(const Settings& settings, const std::vector<std::string>& korvel) {
        game.SetSettings(settings);
        game.ResetCounters();
        game.ResetBoardData();
        game.SetScoreFactor(ComputeScoreFactor(game.settings()));
        std::string drawOrder;
        for (std::size_t x = 0; x < korvel.size(); ++x) {
            for (const std::string& row : korvel) {
                drawOrder += row[x];
            }
        }
        random.Script(ScriptedRandom::Dealing(drawOrder, settings.timedGame));
        game.FillKorvel();
        view.SetBoardEnabled(Board::Korvel, true);
        view.SetBoardEnabled(Board::Dump, true);
        view.Take();
    }

    // The letters the next refills deal, in the order they are drawn.
    void Refills(std::string_view letters) {
        random.Script(ScriptedRandom::Dealing(letters, game.settings().timedGame));
    }

    // Writes the Dump's letters through InsertPiece, rows top first.
    void SetDump(const std::vector<std::string>& rows) {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                game.InsertPiece(x + 1, y + 1, rows[y][x], Board::Dump);
            }
        }
    }

    // Lays the current piece at Dump vertex (x, y), which must take it.
    void Move(int x, int y) {
        const auto result = game.DropResult(x, y);
        ASSERT_TRUE(result) << "the piece " << ToText(game.currentPiece()) << " is refused at ("
                            << x << ", " << y << ")";
        game.PlacePiece(x, y, *result);
    }

    void Select(int x, int y) {
        game.SelectGroup(x, y);
        game.RefreshPiece();
    }

    std::vector<std::string> Rows(Board board) const {
        std::vector<std::string> rows;
        const int n = game.settings().boardSize;
        for (int y = 1; y <= n; ++y) {
            std::string row;
            for (int x = 1; x <= n; ++x) {
                row += game.Letter(board, x, y);
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::string> Ages(Board board) const {
        std::vector<std::string> rows;
        const int n = game.settings().boardSize;
        for (int y = 1; y <= n; ++y) {
            std::string row;
            for (int x = 1; x <= n; ++x) {
                row += std::to_string(game.Age(board, x, y));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The DrawBlock entries of a whole board, columns outer and rows inner.
    static std::vector<std::string> BoardDraws(Board board, const std::vector<std::string>& letters,
                                               const std::vector<std::string>& ages) {
        std::vector<std::string> entries;
        for (std::size_t x = 0; x < letters.size(); ++x) {
            for (std::size_t y = 0; y < letters.size(); ++y) {
                entries.push_back(DrawEntry(board, static_cast<int>(x + 1), static_cast<int>(y + 1),
                                            letters[y][x], ages[y][x] - '0'));
            }
        }
        return entries;
    }

    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
};

inline std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace korvel
