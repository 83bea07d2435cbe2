// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace korvel {

// The dialogs' controls have fixed places in twips, made for a narrower font
// than most desktops use. These tell whether texts fit their places in the
// fonts the controls have now, and make a text fit.

// For labels, option buttons and captioned check boxes; true for any other control.
bool TextFits(const QWidget& control);
// For every control inside window.
bool AllTextsFit(const QWidget& window);

// Lowers the control's font a quarter point at a time, no lower than
// floorPoints, until its text fits.
void ShrinkFontToFit(QWidget& control, double floorPoints);

} // namespace korvel
