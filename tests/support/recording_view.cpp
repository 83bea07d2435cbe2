// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_view.h"

#include <utility>

namespace korvel {

namespace {

// Turns the calls a game makes on its view into short texts kept in call order, beside two board
// locks and two counters. The recording flag is tested before any text is built or stored. Locks,
// counters and the pending-events handler work whether or not it is set, so switching it off
// leaves IsBoardEnabled answering the same.
const char* BoardName(Board board) {
    return board == Board::Dump ? "dump" : "korvel";
}

// Any board but Dump gets slot 0, so the result stays inside the two-element lock array.
std::size_t Index(Board board) {
    return board == Board::Dump ? 1 : 0;
}

} // namespace

std::string DrawEntry(Board board, int column, int row, char letter, int age) {
    // The name becomes a std::string first, because adding a char to a const char* would move the
    // pointer instead of joining text.
    return std::string(BoardName(board)) + ' ' + std::to_string(column) + ' ' +
           std::to_string(row) + ' ' + letter + ' ' + std::to_string(age);
}

std::string FrameEntry(int x, int y) {
    return "frame " + std::to_string(x) + ' ' + std::to_string(y);
}

void RecordingView::DrawBlock(int column, int row, char letter, Board board, int age) {
    if (recording_) {
        RecordDraw(column, row, letter, board, age);
    }
}

void RecordingView::FrameBoardKorvel(int AtX, int AtY, Board InBoard) {
    if (recording_) {
        RecordFrame(AtX, AtY, InBoard);
    }
}

void RecordingView::ShowPiece() {
    Record("piece");
}

void RecordingView::ShowFreePanel() {
    Record("free");
}

void RecordingView::ShowLivePanel() {
    Record("live");
}

void RecordingView::ShowZapIndicators(int zaps) {
    if (recording_) {
        RecordZaps(zaps);
    }
}

void RecordingView::UpdateScore() {
    Record("score");
}

void RecordingView::EndGame() {
    ++endGames_;
    Record("end");
}

void RecordingView::Beep() {
    ++beeps_;
    Record("beep");
}

void RecordingView::SetBoardEnabled(Board board, bool enabled) {
    enabled_[Index(board)] = enabled;
    if (recording_) {
        RecordLock(board, enabled);
    }
}

bool RecordingView::IsBoardEnabled(Board board) const {
    return enabled_[Index(board)];
}

void RecordingView::LetPendingEventsRun(bool waitForMore) {
    // Recorded before the handler runs, so entries the handler causes come after this one.
    Record(waitForMore ? "events wait" : "events");
    if (onEvents_) {
        onEvents_(waitForMore);
    }
}

std::vector<std::string> RecordingView::Take() {
    // The exchange leaves entries_ definitely empty, which a plain move would not promise; the
    // counters and locks stay as they are.
    return std::exchange(entries_, {});
}

void RecordingView::Record(const char* entry) {
    if (recording_) {
        entries_.emplace_back(entry);
    }
}

// The texts are built out of line, so that a view that does not record costs
// no more than a test of the flag: the bot and the benchmarks use it that way.
void RecordingView::RecordDraw(int column, int row, char letter, Board board, int age) {
    entries_.push_back(DrawEntry(board, column, row, letter, age));
}

void RecordingView::RecordFrame(int x, int y, Board board) {
    // Only the Dump is named: (1, 1) gives "frame 1 1" on the Korvel and "dump frame 1 1" on the
    // Dump.
    entries_.push_back(board == Board::Korvel ? FrameEntry(x, y) : "dump " + FrameEntry(x, y));
}

void RecordingView::RecordZaps(int zaps) {
    entries_.push_back("zaps " + std::to_string(zaps));
}

void RecordingView::RecordLock(Board board, bool enabled) {
    entries_.push_back(std::string(BoardName(board)) + (enabled ? " on" : " off"));
}

} // namespace korvel
