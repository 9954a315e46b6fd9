// How many solutions a grid has, by exhaustive search. It guesses, so it is
// kept apart from the rules: Hint, Step, Solve and Verify never use it. The
// window counts a pasted puzzle's solutions to say at once when the puzzle
// has none or more than one.
#pragma once

#include "BL_CellSet.h"

#include <optional>
#include <stop_token>

namespace brenlow {

// The number of ways to give every cell one of its digits (Cells, bits 1..9)
// so that each row, column and box holds 1..9 once, counted up to Limit (1 or
// more) and no further. A cell without digits has none. A depth-first search:
// at each node singles and box-line locks are propagated on bit masks
// (BL_Propagate.h) until nothing changes, then the open cell with the fewest digits left is tried
// digit by digit (or, where that gives fewer branches, a digit's places in
// one unit, place by place). It ends because each level fixes one more cell
// of the 81; it allocates nothing.
[[nodiscard]] int CountSolutions(const TCellMasks& Cells, int Limit = 2);

// The same, given up (nullopt) soon after Stop is asked to stop: for a
// count that runs off the window's thread.
[[nodiscard]] std::optional<int> CountSolutions(const TCellMasks& Cells, int Limit, std::stop_token Stop);

class TSudoku;

// What a grid's count reads: its cells' digits in candidate mode; before
// the switch to candidates an open cell may take any digit.
[[nodiscard]] TCellMasks CountingMasks(const TSudoku& Grid);

// The same count for a grid.
[[nodiscard]] int CountSolutions(const TSudoku& Grid, int Limit = 2);

} // namespace brenlow
