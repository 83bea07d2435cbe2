// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace korvel {

// The main window's outer height in twips, stored with the settings. The
// window provides it; only the height is kept, the width follows from it.
class WindowHeight {
public:
    virtual ~WindowHeight() = default;

    virtual float Height() const = 0;
    virtual void SetHeight(float twips) = 0;
};

} // namespace korvel
