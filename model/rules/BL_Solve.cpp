#include "BL_Solve.h"

#include "BL_Driver.h"
#include "BL_RuleTable.h"

namespace brenlow {

TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener)
{
    // Only the grid's own operations touch its digits until the loop ends.
    const TSudoku::TTrustedRun trusted(Grid);

    if (Grid.SettleIfSolved())
        return TSolveResult::AlreadySolved;
    if (Grid.TooFewValues())
        return TSolveResult::NotValid;
    if (Grid.MarkConflictsOrRefill())
        return TSolveResult::Conflict;
    // In candidate mode the refill gives the cells the user emptied the
    // digits the values around them leave, which may complete the grid.
    if (Grid.CandidateMode && Grid.SettleIfSolved())
        return TSolveResult::Solved;
    // A step executes exactly the move a hint on the same grid shows, so
    // nobody watching the hints means the steps alone give the same moves.
    const bool hints = Listener && Listener->WantsHints();
    bool last = false;
    do { // the grid has no conflict here
        if (Listener && Listener->Stopped()) {
            last = false;
            break;
        }
        if (hints) {
            last = NextMove(Grid, /*Execute=*/false);
            if (!last)
                break;
            Listener->HintFound(Grid);
            last = NextMove(Grid, /*Execute=*/true);
        } else {
            last = NextMove(Grid, /*Execute=*/true);
            // The switch to candidates is no move of its own: a hint would
            // have made it, and the step after it the next move.
            if (last && Grid.LastRule == TRuleId::SwitchToCandidates)
                last = NextMove(Grid, /*Execute=*/true);
        }
        if (Listener)
            Listener->StepMade(Grid, last);
        if (!last && !hints)
            break;
        if (Grid.SettleIfSolved())
            break;
    } while (!Grid.MarkConflictsOrRefill());
    if (Grid.MarkConflictsOrRefill())
        return TSolveResult::Conflict;
    return last ? TSolveResult::Solved : TSolveResult::Stuck;
}

TVerifyResult VerifySudoku(const TSudoku& Grid)
{
    TSudokuV copy = TSudokuV::CreateCopy(Grid);
    while (!copy.MarkConflictsOrRefill() && NextMove(copy, /*Execute=*/true) && !copy.IsSolved()) {
    }
    if (copy.IsSolved())
        return TVerifyResult::SoFarSoGood;
    return copy.MarkConflictsOrRefill() ? TVerifyResult::Mistake : TVerifyResult::Stuck;
}

} // namespace brenlow
