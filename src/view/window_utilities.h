// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

class QGroupBox;
class QString;
class QWidget;

namespace korvel {

// Milliseconds since an arbitrary moment, in 32 bits: the count wraps after
// about 49.7 days.
std::uint32_t TickCount();

using TickSource = std::function<std::uint32_t()>;
// Sleeps for the milliseconds given, handling events meanwhile when asked.
using TickPause = std::function<void(std::uint32_t milliseconds, bool withEvents)>;

// Waits the milliseconds given without using the processor; with events the
// program keeps handling its events meanwhile, without them it does not
// respond. A wait of 0 makes a single pass.
void WaitTicks(std::uint32_t milliseconds, bool withEvents = false);
// The same wait on a clock and a pause of the caller's.
void WaitTicks(std::uint32_t milliseconds, bool withEvents, const TickSource& tickCount,
               const TickPause& pause);

// Centres form on its screen, or over owner when one is given, without
// changing its size. Over an owner nothing is clamped: a form larger than its
// owner gets a negative offset. On the screen the form is kept on the free
// area, its top-left corner first when it is larger. Frames count: one not
// drawn yet is taken to be as large as the owner's.
void PositionForm(QWidget& form, const QWidget* owner = nullptr);

// Whether the program runs under a Wayland compositor. The compositor, not
// the program, places the windows there and decides which comes to the
// front (a window can be shown over another one only as its child), sets
// the size of a maximised or full-screen window, and never tells a window
// that it was minimised.
bool UnderWaylandCompositor();

// Sets a frame's caption and repaints only the strip the caption lies in:
// QGroupBox::setTitle repaints the whole frame, and the window then sends the
// whole frame, the unchanged board inside it too, to the screen again.
void SetFrameCaption(QGroupBox& frame, const QString& caption);

// The hourglass over every window of the program while busy, the default
// pointer otherwise.
void SetBusy(bool busy);

} // namespace korvel
