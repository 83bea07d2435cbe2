// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

namespace korvel {

// A square of Size x Size values read as grid[row][column] with plain int
// coordinates, the numbers the rules count and step with, so that no caller
// converts them to the unsigned index the standard containers take. Laid out
// as the nested arrays it wraps.
template <typename T, int Size> struct Grid {
    struct Row {
        std::array<T, static_cast<std::size_t>(Size)> cells;

        T& operator[](int column) { return cells[static_cast<std::size_t>(column)]; }
        const T& operator[](int column) const { return cells[static_cast<std::size_t>(column)]; }
        const T* data() const { return cells.data(); }
        void fill(const T& value) { cells.fill(value); }
        auto begin() { return cells.begin(); }
        auto end() { return cells.end(); }
        auto begin() const { return cells.begin(); }
        auto end() const { return cells.end(); }
        static constexpr int size() { return Size; }
        bool operator==(const Row&) const = default;
    };

    std::array<Row, static_cast<std::size_t>(Size)> rows;

    Row& operator[](int row) { return rows[static_cast<std::size_t>(row)]; }
    const Row& operator[](int row) const { return rows[static_cast<std::size_t>(row)]; }
    auto begin() { return rows.begin(); }
    auto end() { return rows.end(); }
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
    static constexpr int size() { return Size; }
    bool operator==(const Grid&) const = default;
};

} // namespace korvel
