// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "surface_game_view.h"

namespace korvel {

// The boards' part of the window's view, with no figures, panels or sounds
// around it: for tests and benchmarks of the boards alone. A rig has no timer
// that would end a wait for events, so waiting runs what is pending.
class SurfaceView final : public SurfaceGameView {
public:
    void ShowFreePanel() override {}
    void ShowLivePanel() override {}
    void ShowZapIndicators(int) override {}
    void UpdateScore() override {}
    void EndGame() override {}
    void Beep() override {}
    void LetPendingEventsRun(bool) override { SurfaceGameView::LetPendingEventsRun(false); }
};

} // namespace korvel
