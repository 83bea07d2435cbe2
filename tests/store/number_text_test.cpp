// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"
#include "temp_config.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace korvel {
namespace {

// Checks a reader that takes the longest number at the start of a text and ignores the rest, and a
// writer that gives a float its shortest text. The two are tied together by reading each written
// text back. Text without a leading number reads as 0, as does one that starts with a line break,
// though spaces and tabs are skipped.
TEST(LeadingNumberTest, TakesTheNumberAtTheStart) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},        {"abc", 0},    {"  12abc", 12}, {"\t-3.5", -3.5}, {"+4", 4},
        {"1.2.3", 1.2}, {"1e3", 1000}, {"1e", 1},       {"1e+", 1},       {"2E-2x", 0.02},
        {".5", 0.5},    {"5.", 5},     {".", 0},        {"-", 0},         {"- 1", 0},
        {"1 2", 1},     {"0x10", 0},   {"6.5", 6.5},    {"1e-999", 0},    {"007", 7},
        {"1,5", 1},     {"\n5", 0},    {"4875", 4875},  {"0.07", 0.07},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(test.text)), test.expected) << test.text;
    }
}

TEST(LeadingNumberTest, NonFiniteTextsAreNotFinite) {
    // Too large an exponent counts as non-finite, like the spelled-out names, whereas 1e-999 above
    // simply becomes 0.
    for (const char* text : {"nan", "NaN", "-nan", "inf", "-Infinity", "1e999", "-1e400"}) {
        EXPECT_FALSE(std::isfinite(LeadingNumber(QString::fromUtf8(text)))) << text;
    }
}

TEST(ShortestFloatTextTest, GivesTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.2f, "0.2"},
        {0.07f, "0.07"},
        {4875.0f, "4875"},
        {0.3f, "0.3"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.5f, "-2.5"},
        {1e10f, "10000000000"},
        {1.0f / 3, "0.33333334"},
        {6000.5f, "6000.5"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ShortestFloatText(test.value), QString::fromLatin1(test.expected));
        // The reader gives a double, and narrowing it must hit the same float. Negative zero
        // passes although its text is "0", because -0 and 0 compare equal.
        EXPECT_EQ(static_cast<float>(LeadingNumber(ShortestFloatText(test.value))), test.value);
    }
    const float extremes[] = {std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min()};
    // For the largest and smallest positive floats only the way back is checked, not the text
    // itself.
    for (const float value : extremes) {
        EXPECT_EQ(static_cast<float>(LeadingNumber(ShortestFloatText(value))), value);
    }
}

} // namespace
} // namespace korvel
