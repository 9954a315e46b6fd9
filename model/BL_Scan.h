// A compact picture of the grid as digit masks, taken at the start of a rule
// search so that the rules test bits instead of walking cells. Internal to
// the model.
#pragma once

#include "BL_Sudoku.h"

#include <array>
#include <cstdint>

namespace brenlow {

inline constexpr std::uint16_t AllDigits = 0x3FE; // bits 1..9

constexpr std::uint16_t DigitBit(int D) { return static_cast<std::uint16_t>(1U << D); }

struct TGridScan {
    std::array<std::uint16_t, geometry::CellCount> Mask{};  // digits 1..9 the cell holds
    std::array<std::uint16_t, geometry::CellCount> Count{}; // Digits.Count, at most 255
    std::array<std::uint8_t, geometry::CellCount> Value{};  // the cell's value, 0 = open
    std::array<std::uint16_t, geometry::UnitCount> ValueMask{};   // digits present as values
    std::array<std::uint16_t, geometry::UnitCount> OpenMembers{}; // bit k: member k is open

    explicit TGridScan(const TSudoku& Grid);
};

} // namespace brenlow
