// A compact picture of the grid as bit masks, taken when the driver's search
// begins, so that the rules test bits instead of walking cells. The rules
// read it until one of them acts; nothing of it outlives the search.
// Internal to the model.
#pragma once

#include "BL_Sudoku.h"

#include <array>
#include <cstdint>

namespace brenlow {

inline constexpr std::uint16_t AllDigits = 0x3FE; // bits 1..9

constexpr std::uint16_t DigitBit(int D) { return static_cast<std::uint16_t>(1U << D); }

struct TGridScan {
    // Per cell.
    std::array<std::uint16_t, geometry::CellCount> Mask{};  // bit d: the cell holds d
    std::array<std::uint16_t, geometry::CellCount> Count{}; // Digits.Count, at most 255
    std::array<std::uint8_t, geometry::CellCount> Value{};  // the cell's value, 0 = open
    int Values = 0;                                         // cells with a value

    // Per unit.
    std::array<std::uint16_t, geometry::UnitCount> ValueMask{};   // bit d: d is a value here
    std::array<std::uint16_t, geometry::UnitCount> OpenMembers{}; // bit k: member k is open
    std::array<std::uint16_t, geometry::UnitCount> HeldOnce{};    // bit d: a member holds d
    std::array<std::uint16_t, geometry::UnitCount> HeldTwice{};   // bit d: two members or more do

    // Places[u][d], bit k: member k of unit u holds d.
    std::array<std::array<std::uint16_t, 10>, geometry::UnitCount> Places{};

    explicit TGridScan(const TSudoku& Grid);

    // The candidate rules' parts, worked out on first use.
    void NeedHolders();
    void NeedPlaces();

private:
    bool FHolders = false;
    bool FPlaces = false;
};

} // namespace brenlow
