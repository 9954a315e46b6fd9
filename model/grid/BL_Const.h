// The built-in puzzles.
#pragma once

#include <array>
#include <string_view>

namespace brenlow {

inline constexpr int SudokuCount = 85; // built-in puzzles 1..85; entry 0 is the empty grid

// Puzzle texts: 81 characters "0".."9", row-major, "0" for an empty cell.
extern const std::array<std::string_view, SudokuCount + 1> Sudokus;

// True for the empty text and for 81 characters "0".."9".
constexpr bool IsWellFormedEntry(std::string_view Text)
{
    if (Text.empty())
        return true;
    if (Text.size() != 81)
        return false;
    for (char c : Text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace brenlow
