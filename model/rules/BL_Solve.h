// Solve: hint and step repeated until the grid is solved, the rules run out
// or a conflict shows up. The window's Solve command and brenlow-solve share it.
#pragma once

#include "BL_Sudoku.h"

namespace brenlow {

enum class TSolveResult : std::uint8_t {
    AlreadySolved, // solved before the first move
    NotValid,      // nine values or fewer
    Conflict,      // the grid contradicts itself
    Solved,        // the rules finished it (or the conflict test refilled the last cells)
    Stuck,         // no rule applies any more
};

// Told about each hint and each step of the loop, for repaints or a trace.
// A listener only looks at the grid.
class TSolveListener {
public:
    virtual void HintFound(const TSudoku& Grid) = 0;
    virtual void StepMade(const TSudoku& Grid, bool Moved) = 0;
    // False when only the steps matter: the loop then makes each move
    // without showing it as a hint first (same moves, less work).
    [[nodiscard]] virtual bool WantsHints() const { return true; }
    // True when the loop is to end before its next move; it then returns
    // Stuck (a grid its last step solved or broke is told as ever).
    [[nodiscard]] virtual bool Stopped() const { return false; }

protected:
    ~TSolveListener() = default;
};

// Runs the loop on Grid: while there is no conflict, find a move (hint), then
// make it (step), until the grid is solved or no move is found.
//
// The loop ends: every step either places or removes digits (in the value
// phase one more cell gets a value, in candidate mode the grid holds fewer
// digits) or is the one switch to candidates, and a cell that a step left
// without digits counts as a conflict instead of being refilled.
TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener = nullptr);

enum class TVerifyResult : std::uint8_t {
    SoFarSoGood, // the rules finish the puzzle from here
    Mistake,     // they run into a contradiction
    Stuck,       // they get stuck first
};

// Verify: steps a copy of Grid while it has no conflict, a move is made and it
// is not solved; Grid itself is not changed.
TVerifyResult VerifySudoku(const TSudoku& Grid);

} // namespace brenlow
