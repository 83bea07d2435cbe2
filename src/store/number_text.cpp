// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <QLocale>
#include <charconv>
#include <limits>

namespace korvel {
namespace {

// Converts numbers to and from text: stored text reads and writes the same under any locale, while
// displayed text follows the player's. LeadingNumber moves an index over the text with helpers
// that test the bounds, then converts only the span it recognised.
bool IsDigit(const QString& text, qsizetype at) {
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

bool IsOneOf(const QString& text, qsizetype at, QStringView characters) {
    return at < text.size() && characters.contains(text[at]);
}

qsizetype SkipDigits(const QString& text, qsizetype at) {
    while (IsDigit(text, at)) {
        ++at;
    }
    return at;
}

} // namespace

double LeadingNumber(const QString& text) {
    qsizetype begin = 0;
    while (IsOneOf(text, begin, u" \t")) {
        ++begin;
    }
    qsizetype at = begin;
    const bool negative = IsOneOf(text, at, u"-");
    if (IsOneOf(text, at, u"+-")) {
        ++at;
    }
    const QStringView rest = QStringView(text).sliced(at);
    // Tested before the digits, as these words have none and would otherwise give 0.
    if (rest.startsWith(u"nan", Qt::CaseInsensitive)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (rest.startsWith(u"inf", Qt::CaseInsensitive)) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    const qsizetype mantissa = at;
    at = SkipDigits(text, at);
    bool anyDigit = at > mantissa;
    if (IsOneOf(text, at, u".")) {
        const qsizetype fraction = at + 1;
        at = SkipDigits(text, fraction);
        anyDigit = anyDigit || at > fraction;
    }
    // "5." and ".5" each have a digit; a lone "." or sign does not.
    if (!anyDigit) {
        return 0;
    }
    if (IsOneOf(text, at, u"eE")) {
        // Probed with an index of its own, so that "3e+" leaves the end after the 3 and gives 3.
        qsizetype exponent = at + 1;
        if (IsOneOf(text, exponent, u"+-")) {
            ++exponent;
        }
        if (IsDigit(text, exponent)) {
            at = SkipDigits(text, exponent);
        }
    }
    // In the C locale whatever the user's locale; too large gives an infinity,
    // too small 0.
    return QLocale::c().toDouble(QStringView(text).sliced(begin, at - begin));
}

QString ShortestFloatText(float value) {
    // Adding zero turns -0 into 0.
    value += 0.0f;
    // Wide enough for the longest float in fixed notation, FLT_TRUE_MIN.
    char buffer[64];
    // to_chars writes no terminating zero, so the length comes from the end it returns.
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QString LocalNumberText(double value, int decimals) {
    // A copy, so the option set here does not change the default locale.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace korvel
