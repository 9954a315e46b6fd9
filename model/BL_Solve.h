// Solve: hint and step repeated until the grid is solved, the rules run out
// or a conflict shows up. The window's Solve command and brenlow-solve share it.
#pragma once

#include "BL_Sudoku.h"

namespace brenlow {

enum class TSolveResult : std::uint8_t {
    AlreadySolved, // solved before the first move
    NotValid,      // nine values or fewer
    Conflict,      // the grid contradicts itself
    Solved,        // the rules finished it
    Stuck,         // no rule applies any more
};

// Told about each hint and each step of the loop, for repaints or a trace.
// A listener looks at the grid; it changes neither its digits nor its marks.
class TSolveListener {
public:
    virtual void HintFound(TSudoku& Grid) = 0;
    virtual void StepMade(TSudoku& Grid, bool Moved) = 0;

protected:
    ~TSolveListener() = default;
};

// Runs the loop on Grid: while there is no conflict, find a move (hint), then
// make it (step), until the grid is solved or no move is found.
TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener = nullptr);

} // namespace brenlow
