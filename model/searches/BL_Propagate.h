// Propagation on bit masks: the consequences of a grid's digits, followed
// with simple rules wherever they apply until none changes anything. The
// forcing chains follow an assumption with it, and the solution count and
// the mistake verdict prune their search with it.
#pragma once

#include "BL_CellSet.h"
#include "BL_Move.h"

namespace brenlow {

// What the propagation uses besides naked and hidden singles, which it
// always uses.
struct TPropagation {
    bool BoxLine = true;  // a digit a box holds on one line only, or a line in one box only
    bool Subsets = false; // naked and hidden pairs, triples and quads
    // A further step, tried when the rest find nothing: true when it removed
    // a digit (the forcing chains' patterns).
    bool (*Further)(TCellMasks& Cells) = nullptr;
};

// Follows the consequences of Cells with the rules that With names. False
// when they lead to a contradiction, told in Why. Done holds the cells
// whose single digit has left their peers already; a caller that follows one
// grid further may keep it between calls. Settled, when given, is a grid
// that Cells came from by removing digits, and that the propagation had
// already followed to its end with the singles, box-line locks and subsets
// that With names: only the cells, units and bands that changed since need
// the singles, the subsets and the box-line locks looked for again;
// AlsoSettled, a second such grid, spares the cells and units that are as
// they were in it. The result is the same as without them. Ends: every
// round that goes on removes at least one digit of the 729. A search that is
// stopped (SearchStopped) ends with true at the next round, half followed:
// its caller throws what it found away.
bool Propagate(TCellMasks& Cells, const TPropagation& With, TContradiction& Why, TCellSet& Done,
               const TCellMasks* Settled = nullptr, const TCellMasks* AlsoSettled = nullptr);
inline bool Propagate(TCellMasks& Cells, const TPropagation& With, TContradiction& Why)
{
    TCellSet done;
    return Propagate(Cells, With, Why, done);
}

} // namespace brenlow
