// Propagation on bit masks: the consequences of a grid's digits, followed
// with simple rules wherever they apply until none changes anything. The
// forcing chains follow an assumption with it, and the solution count and
// the mistake verdict prune their search with it.
#pragma once

#include "BL_CellSet.h"
#include "BL_Move.h"

namespace brenlow {

class TStepRecorder;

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

// Follows Cells with the same rules as Propagate, one step at a time and
// each told to Recorder as it is taken, in the order a person reading the
// grid would take them: the first single of the cells, else the lowest
// digit with one place in the first unit, else the first box-line lock,
// naked subset, hidden subset of the units, else the recorder's further
// rule, each time from the top again. The recorder's steps Before come
// first. Stops at a contradiction (false, told in Why), where the
// recorder's goal holds, or where no rule finds anything; followed that far
// without a further rule, it ends with the grid that Propagate ends with.
bool PropagateStepByStep(TCellMasks& Cells, const TPropagation& With, TStepRecorder& Recorder, TContradiction& Why);

} // namespace brenlow
