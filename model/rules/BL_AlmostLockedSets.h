// Almost-locked sets: N cells of one unit that hold N + 1 digits between
// them. If one of those digits is missing from the set, the set holds all
// the others. ALS-XZ, ALS-XY-Wing, Sue de Coq and the chains through such
// sets find them here.
#pragma once

#include "BL_Advanced.h"

#include <array>
#include <cstdint>

namespace brenlow {

struct TAls {
    TCellSet Cells;
    std::uint16_t Digits = 0;
    int Unit = -1;
    int Size = 0;
    std::array<TCellSet, 10> Holding; // the set's cells that hold digit d
    std::array<TCellSet, 10> Seeing;  // the cells that see all of Holding[d]
};

// The most sets a search looks at; a grid with more (one with few digits
// yet) has its first ones searched.
inline constexpr int MaxAlmostLockedSets = 1536;

struct TAlsList {
    std::array<TAls, MaxAlmostLockedSets> Sets;
    int Count = 0;
};

// Every almost-locked set of the grid of 1 to MaxSize cells, smaller ones
// first: rows, columns, then the boxes' sets that lie in no single line
// (those came with the line).
void CollectSets(const TCellMasks& M, TAlsList& List, int MaxSize = 8);

// A list for the searches of this thread to collect into: one at a time.
TAlsList& ScratchSets();

} // namespace brenlow
