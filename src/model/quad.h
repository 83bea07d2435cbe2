// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace korvel {

// The four colour letters that meet at a grid vertex, in the order above left,
// above right, below left, below right. Position n of the rules is index n - 1.
using Quad = std::array<char, 4>;

// Colour letters of the blocks.
inline constexpr char White = 'W';
inline constexpr char Red = 'R';
inline constexpr char Blue = 'B';
inline constexpr char Purple = 'S';
inline constexpr char Dead = 'D';
inline constexpr char Blank = ' ';

inline constexpr Quad BlankQuad{Blank, Blank, Blank, Blank};
inline constexpr Quad WhiteQuad{White, White, White, White};

// All four letters at once: a byte of the word becomes zero where the letter
// is, and the expression has a high bit set exactly when some byte is zero.
// The free-space count asks this of every Dump group after every move.
constexpr bool Contains(const Quad& q, char letter) {
    const std::uint32_t v =
        std::bit_cast<std::uint32_t>(q) ^ (0x01010101u * static_cast<unsigned char>(letter));
    return ((v - 0x01010101u) & ~v & 0x80808080u) != 0;
}

constexpr std::string_view ToText(const Quad& q) {
    return {q.data(), q.size()};
}

// Builds a quad from four letters of text, for readable tests and fixtures.
constexpr Quad QuadOf(std::string_view text) {
    return {text[0], text[1], text[2], text[3]};
}

// The two boards. The drawing and marking operations take this as their board flag.
enum class Board { Korvel, Dump };

} // namespace korvel
