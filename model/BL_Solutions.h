// How many solutions a grid has, by exhaustive search. It guesses, so it is
// kept apart from the rules: Hint, Step, Solve and Verify never use it. The
// window counts a pasted puzzle's solutions to say at once when the puzzle
// has none or more than one.
#pragma once

#include "BL_PuzzleText.h"

namespace brenlow {

// The number of ways to give every cell one of its digits (Cells, bits 1..9)
// so that each row, column and box holds 1..9 once, counted up to Limit (1 or
// more) and no further. A cell without digits has none. A depth-first search
// that always fills the cell with the fewest digits left; it ends because
// each level fills one more of the 81 cells.
[[nodiscard]] int CountSolutions(const TCellMasks& Cells, int Limit = 2);

class TSudoku;

// The same for a grid: its cells' digits in candidate mode; before the
// switch to candidates an open cell may take any digit.
[[nodiscard]] int CountSolutions(const TSudoku& Grid, int Limit = 2);

} // namespace brenlow
