#include "BL_Solve.h"

#include "BL_Driver.h"
#include "BL_RuleTable.h"

namespace brenlow {

TSolveResult SolveSudoku(TSudoku& Grid, TDriver& Driver, TSolveListener* Listener)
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
    using enum TRuleId;
    TRuleId last = None;
    do { // the grid has no conflict here
        if (Listener && Listener->Stopped()) {
            last = None;
            break;
        }
        if (hints) {
            last = NextMove(Grid, Driver, /*Execute=*/false);
            if (last == None)
                break;
            Listener->HintFound(Grid, last);
            last = NextMove(Grid, Driver, /*Execute=*/true);
        } else {
            last = NextMove(Grid, Driver, /*Execute=*/true);
            // The switch to candidates is no move of its own: a hint would
            // have made it, and the step after it the next move.
            if (last == SwitchToCandidates)
                last = NextMove(Grid, Driver, /*Execute=*/true);
        }
        if (Listener)
            Listener->StepMade(Grid, last);
        if (last == None && !hints)
            break;
        if (Grid.SettleIfSolved())
            break;
    } while (!Grid.MarkConflictsOrRefill());
    if (Grid.MarkConflictsOrRefill())
        return TSolveResult::Conflict;
    return last != None ? TSolveResult::Solved : TSolveResult::Stuck;
}

TVerifyResult VerifySudoku(const TSudoku& Grid, const TDriver& Driver)
{
    TGame game = TGame::CreateCopy(Grid, Driver);
    TSudoku& copy = game.Grid;
    while (!copy.MarkConflictsOrRefill() && NextMove(game, /*Execute=*/true) != TRuleId::None && !copy.IsSolved()) {
    }
    if (copy.IsSolved())
        return TVerifyResult::SoFarSoGood;
    return copy.MarkConflictsOrRefill() ? TVerifyResult::Mistake : TVerifyResult::Stuck;
}

} // namespace brenlow
