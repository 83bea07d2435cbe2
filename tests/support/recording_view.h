// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_view.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvel {

// A window for tests: keeps the two board locks and, while recording, writes
// every notification as one short text, in order, so that a test can compare
// whole sequences:
//   "korvel 3 2 R 0"  DrawBlock of cell (3, 2) with letter and age ("dump ..." for the Dump)
//   "frame 1 1"       FrameBoardKorvel
//   "piece" "free" "live" "score" "end" "beep"
//   "zaps 2"          ShowZapIndicators
//   "korvel off" "dump on" ...  SetBoardEnabled
//   "events" "events wait"      LetPendingEventsRun
class RecordingView final : public GameView {
public:
    void DrawBlock(int column, int row, char letter, Board board, int age) override;
    void FrameBoardKorvel(int AtX, int AtY, Board InBoard) override;
    void ShowPiece() override;
    void ShowFreePanel() override;
    void ShowLivePanel() override;
    void ShowZapIndicators(int zaps) override;
    void UpdateScore() override;
    void EndGame() override;
    void Beep() override;
    void SetBoardEnabled(Board board, bool enabled) override;
    bool IsBoardEnabled(Board board) const override;
    void LetPendingEventsRun(bool waitForMore) override;

    // Off, the view only keeps the locks and the counters: cheap enough for the bot.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<std::string>& entries() const { return entries_; }
    // Hands the entries over and starts a fresh record.
    std::vector<std::string> Take();

    // Runs inside LetPendingEventsRun, standing in for the window's other handlers.
    void OnPendingEvents(std::function<void(bool waitForMore)> handler) {
        onEvents_ = std::move(handler);
    }

    int endGames() const { return endGames_; }
    int beeps() const { return beeps_; }

private:
    void Record(const char* entry);
    [[gnu::noinline]] void RecordDraw(int column, int row, char letter, Board board, int age);
    [[gnu::noinline]] void RecordFrame(int x, int y, Board board);
    [[gnu::noinline]] void RecordZaps(int zaps);
    [[gnu::noinline]] void RecordLock(Board board, bool enabled);

    bool recording_ = true;
    std::vector<std::string> entries_;
    std::array<bool, 2> enabled_{true, true};
    std::function<void(bool)> onEvents_;
    int endGames_ = 0;
    int beeps_ = 0;
};

// The entry RecordingView writes for a DrawBlock.
std::string DrawEntry(Board board, int column, int row, char letter, int age);
std::string FrameEntry(int x, int y);

} // namespace korvel
