// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace korvel {

// The number at the start of a stored text: leading blanks, an optional sign,
// digits with at most one ".", and an exponent; reading stops at the first
// character that cannot continue it. No number gives 0. "nan", "inf" and
// numbers too large for a double give a value that is not finite.
double LeadingNumber(const QString& text);

// The shortest decimal text that reads back as the same float, with no
// exponent: "0.2", "0.07", "4875".
QString ShortestFloatText(float value);

// A number as the player's locale writes it, with no group separator: the
// status bar's and the Options dialog's figures.
QString LocalNumberText(double value, int decimals);

// A truth value as the settings file holds it.
inline constexpr QLatin1String trueText{"True"};
inline constexpr QLatin1String falseText{"False"};
inline QLatin1String TruthText(bool value) {
    return value ? trueText : falseText;
}

} // namespace korvel
