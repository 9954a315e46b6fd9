// Sets of cells as bit masks, each cell's digits as a mask, and the sets that
// the grid's shape gives: each unit's cells and each cell's peers.
#pragma once

#include "BL_Bits.h"
#include "BL_Geometry.h"

#include <array>
#include <bit>
#include <cstdint>

namespace brenlow {

// Each cell's digits as a mask: bit d set when the cell holds d (1..9).
using TCellMasks = std::array<std::uint16_t, geometry::CellCount>;

// A set of cells: bit i for cell i.
struct TCellSet {
    std::uint64_t Lo = 0; // cells 0..63
    std::uint64_t Hi = 0; // cells 64..80

    // Every cell of the grid.
    static constexpr TCellSet All() { return {~std::uint64_t{0}, (std::uint64_t{1} << 17) - 1}; }

    constexpr void Add(int C)
    {
        if (C < 64)
            Lo |= std::uint64_t{1} << C;
        else
            Hi |= std::uint64_t{1} << (C - 64);
    }
    constexpr void Remove(int C)
    {
        if (C < 64)
            Lo &= ~(std::uint64_t{1} << C);
        else
            Hi &= ~(std::uint64_t{1} << (C - 64));
    }
    [[nodiscard]] constexpr bool Has(int C) const { return C < 64 ? (Lo >> C) & 1U : (Hi >> (C - 64)) & 1U; }
    [[nodiscard]] constexpr bool Empty() const { return (Lo | Hi) == 0; }
    [[nodiscard]] constexpr int Count() const { return PopCount(Lo) + PopCount(Hi); }
    [[nodiscard]] constexpr int First() const
    {
        return Lo != 0 ? LowestBit(Lo) : Hi != 0 ? 64 + LowestBit(Hi) : -1;
    }
    constexpr TCellSet& operator&=(const TCellSet& O)
    {
        Lo &= O.Lo;
        Hi &= O.Hi;
        return *this;
    }
    constexpr TCellSet& operator|=(const TCellSet& O)
    {
        Lo |= O.Lo;
        Hi |= O.Hi;
        return *this;
    }
    friend constexpr TCellSet operator&(TCellSet A, const TCellSet& B) { return A &= B; }
    friend constexpr TCellSet operator|(TCellSet A, const TCellSet& B) { return A |= B; }
    // The cells of A that are not in B.
    friend constexpr TCellSet operator-(TCellSet A, const TCellSet& B)
    {
        A.Lo &= ~B.Lo;
        A.Hi &= ~B.Hi;
        return A;
    }
    friend constexpr bool operator==(const TCellSet&, const TCellSet&) = default;

    // Calls Fn with each cell, in ascending order.
    template <class F> constexpr void ForEach(F&& Fn) const
    {
        for (const int c : BitsOf(Lo))
            Fn(c);
        for (const int c : BitsOf(Hi))
            Fn(64 + c);
    }
};

// The nine cells of each unit.
inline constexpr std::array<TCellSet, geometry::UnitCount> UnitCells = [] {
    std::array<TCellSet, geometry::UnitCount> s{};
    for (int u = 0; u < geometry::UnitCount; ++u)
        for (int k = 0; k < 9; ++k)
            s[u].Add(geometry::UnitMembers[u][k]);
    return s;
}();

// The 20 peers of each cell: the other cells of its row, column and box.
inline constexpr std::array<TCellSet, geometry::CellCount> PeerCells = [] {
    std::array<TCellSet, geometry::CellCount> p{};
    for (int i = 0; i < geometry::CellCount; ++i) {
        for (int u : geometry::CellUnits[i])
            p[i] |= UnitCells[u];
        p[i].Remove(i);
    }
    return p;
}();

// The cells that see every cell of Cells.
template <class... TCells> constexpr TCellSet SeeingAll(TCells... Cells)
{
    return (TCellSet::All() & ... & PeerCells[Cells]);
}

} // namespace brenlow
