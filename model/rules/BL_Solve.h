// Solve: hint and step repeated until the grid is solved, the rules run out
// or a conflict shows up. The window's Solve command and brenlow-solve share it.
#pragma once

#include "BL_Driver.h"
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
// A listener only looks at the grid; Rule is the rule that found the hint or
// made the step, None for a step that found no move.
class TSolveListener {
public:
    virtual void HintFound(const TSudoku& Grid, TRuleId Rule) = 0;
    virtual void StepMade(const TSudoku& Grid, TRuleId Rule) = 0;
    // False when only the steps matter: the loop then makes each move
    // without showing it as a hint first (same moves, less work).
    [[nodiscard]] virtual bool WantsHints() const { return true; }
    // True when the loop is to end before its next move; it then returns
    // Stuck (a grid its last step solved or broke is told as ever).
    [[nodiscard]] virtual bool Stopped() const { return false; }

protected:
    ~TSolveListener() = default;
};

// Runs the loop on Grid with the rules Driver runs (Driver is the driver's
// state for Grid): while there is no conflict, find a move (hint), then
// make it (step), until the grid is solved or no move is found.
//
// The loop ends: every step either places or removes digits (in the value
// phase one more cell gets a value, in candidate mode the grid holds fewer
// digits) or is the one switch to candidates, and a cell that a step left
// without digits counts as a conflict instead of being refilled.
TSolveResult SolveSudoku(TSudoku& Grid, TDriver& Driver, TSolveListener* Listener = nullptr);
// The same with the eleven rules alone, on a driver of its own.
inline TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener = nullptr)
{
    TDriver driver;
    return SolveSudoku(Grid, driver, Listener);
}

enum class TVerifyResult : std::uint8_t {
    SoFarSoGood, // the rules finish the puzzle from here
    Mistake,     // they run into a contradiction
    Stuck,       // they get stuck first
};

// Verify: steps a copy of Grid, with the rules Driver runs (the eleven by
// default), while it has no conflict, a move is made and it is not solved;
// Grid and Driver themselves are not changed.
TVerifyResult VerifySudoku(const TSudoku& Grid, const TDriver& Driver = TDriver());

} // namespace brenlow
