// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace korvel {

// Numbers written as letters in a radix: digit d is the character 65 + d, so
// "A" is 0; most significant digit first, no leading zeros. A radix of at most
// 26 keeps every digit within A..Z. The radix must be at least 2.
QString NumberToLetters(std::uint64_t n, int radix);

// The inverse, digit by digit and unchecked: a character below "A" counts as
// a negative digit. The empty text gives 0.
double LettersToNumber(const QString& text, int radix);

// The sum of the characters' codes, the check value of a score's letters. No
// text that fits in memory can make it overflow.
std::uint64_t CodeSum(QStringView letters);

} // namespace korvel
