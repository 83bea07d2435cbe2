// SPDX-License-Identifier: GPL-3.0-or-later
#include "bot.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts every allocation of the program while armed.
namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace korvel {
namespace {

// The window calls the game on every mouse move and every tick; none of it
// may reach the heap.
TEST(NoAllocationTest, WholeGamesAllocateNothing) {
    for (const bool timed : {true, false}) {
        Bot bot(99);
        Settings s;
        s.boardSize = 8;
        s.timedGame = timed;
        bot.StartGame(s);
        BotGame record;
        allocations = 0;
        armed = true;
        while (bot.Step(record)) {
        }
        armed = false;
        EXPECT_EQ(allocations.load(), 0) << (timed ? "timed" : "strategy");
        EXPECT_GT(record.moves, 0);
        EXPECT_TRUE(record.ended);
    }
}

} // namespace
} // namespace korvel
