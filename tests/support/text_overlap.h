// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QWidget;

namespace korvel {

// A text a window shows, in the window's coordinates: the room its control
// gives it and the rectangle it needs there in the control's font, set where
// its alignment puts it. The width is the text's advance; the height that of
// the pixels its letters cover, or of its lines where it wraps.
struct PlacedText {
    QWidget* control = nullptr;
    QRect room;
    QRect needed;
};

// The place of a control's text that only the control knows, or nothing to
// let labels, option buttons and check boxes be measured the usual way.
using TextPlace = std::function<std::optional<PlacedText>(QWidget& control)>;

// The texts of every visible label, option button and check box in window
// that has a text.
std::vector<PlacedText> PlacedTexts(const QWidget& window, const TextPlace& custom = {});

// Pairs of controls whose texts lie over each other on purpose.
using OverlapsAllowed = std::set<std::pair<const QWidget*, const QWidget*>>;

// Every way a text is cut, one line each: by its own room, by the window's
// edge, by another text or by any other visible control that is neither its
// own nor holds it. Empty when every text is whole.
std::vector<QString> TextCuts(const QWidget& window, const std::vector<PlacedText>& texts,
                              const OverlapsAllowed& allowed = {});

} // namespace korvel
