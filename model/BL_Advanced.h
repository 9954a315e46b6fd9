// The advanced rules: patterns (fish, wings, colouring), chains (X-chains,
// XY-chains, alternating inference chains) and forcing chains. They run only
// after the eleven rules find nothing, and only when asked for. Each is a
// plain function over the cells' digits as masks that finds its first
// instance and describes it in a TAdvancedMove; the grid turns that into
// marks (hint) or changes (step). Every move follows from the digits alone:
// none assumes that the puzzle has exactly one solution.
#pragma once

#include "BL_Geometry.h"
#include "BL_PuzzleText.h"

#include <array>
#include <bit>
#include <cstdint>

namespace brenlow {

enum class TRuleId : std::uint8_t;

// A set of cells: bit i for cell i.
struct TCellSet {
    std::uint64_t Lo = 0; // cells 0..63
    std::uint64_t Hi = 0; // cells 64..80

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
    [[nodiscard]] constexpr int Count() const { return std::popcount(Lo) + std::popcount(Hi); }
    [[nodiscard]] constexpr int First() const
    {
        return Lo != 0 ? std::countr_zero(Lo) : Hi != 0 ? 64 + std::countr_zero(Hi) : -1;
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
        for (std::uint64_t b = Lo; b != 0; b &= b - 1)
            Fn(std::countr_zero(b));
        for (std::uint64_t b = Hi; b != 0; b &= b - 1)
            Fn(64 + std::countr_zero(b));
    }
};

// The 20 peers of each cell, and the nine cells of each unit.
inline constexpr std::array<TCellSet, geometry::CellCount> PeerCells = [] {
    std::array<TCellSet, geometry::CellCount> p{};
    for (int i = 0; i < geometry::CellCount; ++i) {
        for (int u : geometry::CellUnits[i])
            for (int k = 0; k < 9; ++k)
                p[i].Add(geometry::UnitMembers[u][k]);
        p[i].Remove(i);
    }
    return p;
}();
inline constexpr std::array<TCellSet, geometry::UnitCount> UnitCells = [] {
    std::array<TCellSet, geometry::UnitCount> s{};
    for (int u = 0; u < geometry::UnitCount; ++u)
        for (int k = 0; k < 9; ++k)
            s[u].Add(geometry::UnitMembers[u][k]);
    return s;
}();

// One end of a link in a chain: a digit in one cell, or in two or three
// cells where a box and a line cross (a group: the digit is in one of them).
struct TChainNode {
    std::uint8_t Digit = 0;
    std::uint8_t Count = 0; // cells, 1..3
    std::array<std::uint8_t, 3> Cells{};
    // How the chain came here from the node before: Unit >= 0 a link along
    // that unit, -1 within one cell; Strong: "if the one before is not,
    // this one is" (else "if the one before is, this one is not").
    std::int8_t Unit = -1;
    bool Strong = false;
};

// How an assumption of a forcing chain broke down.
struct TContradiction {
    enum class TKind : std::uint8_t { None, EmptyCell, NoPlace } Kind = TKind::None;
    int Cell = -1;  // EmptyCell: the cell left without a digit
    int Unit = -1;  // NoPlace: the unit left without a place for Digit
    int Digit = 0;
};

inline constexpr int MaxChainNodes = 48;

// What an advanced rule found: the changes, the marks that show why, and
// what its sentence needs.
struct TAdvancedMove {
    // The changes: per cell the digits to remove; or one digit to place.
    TCellMasks Strike{};
    int PlaceCell = -1;
    int PlaceDigit = 0;
    // The marks: the candidates of the pattern (for a chain, those it reads
    // as true) and, for chains, the ones it reads as false; units to tint.
    TCellMasks Reason{};
    TCellMasks Link{};
    std::uint32_t Units = 0;

    // For the sentence.
    int Digit = 0;                       // a one-digit pattern's digit
    std::uint32_t Base = 0, Cover = 0;   // fish: base and cover lines (unit bits)
    std::array<int, 4> Cells{-1, -1, -1, -1}; // wings: pivot, then pincers; W-Wing: the pair, then the link's ends
    int OtherDigit = 0;                  // wings: the digit removed; W-Wing: the linked digit
    int LinkUnit = -1;                   // W-Wing: the unit of the strong link
    std::array<TChainNode, MaxChainNodes> Chain{};
    int ChainLength = 0;
    // Forcing chains: the assumption (a cell's digits, a digit's places in a
    // unit, or one candidate assumed true or false) and how it broke down.
    int AssumeCell = -1;
    int AssumeUnit = -1;
    int AssumeDigit = 0;
    bool AssumeFalse = false;
    std::uint16_t Branches = 0; // the cell's digits, or the unit's members (bit k)
    TContradiction Why;

    void Clear() { *this = TAdvancedMove(); }
};

// A rule's search: true and Move filled in when it finds an instance that
// changes the grid. Cells are the digits of every cell in candidate mode.
using TAdvancedFinder = bool (*)(const TCellMasks& Cells, TAdvancedMove& Move);

bool FindXWing(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindSkyscraper(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindTwoStringKite(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindSwordfish(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindJellyfish(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindXYWing(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindXYZWing(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindWWing(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindColourTrap(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindColourWrap(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindXChain(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindXYChain(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindAlternatingChain(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindCellForcingChain(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindUnitForcingChain(const TCellMasks& Cells, TAdvancedMove& Move);
bool FindContradictionChain(const TCellMasks& Cells, TAdvancedMove& Move);

// What the forcing chains follow an assumption with.
enum class TPropagation : std::uint8_t {
    Basic,    // singles, box-line overlaps and subsets: what the eleven rules do
    Patterns, // the same, then the patterns
};

// Follows the consequences of Cells with the rules that Depth names, each
// applied wherever it applies, until none changes anything. False when they
// lead to a contradiction, told in Why. Ends: every round removes a digit.
bool Propagate(TCellMasks& Cells, TPropagation Depth, TContradiction& Why);

} // namespace brenlow
