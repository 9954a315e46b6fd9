#include "BL_Solve.h"

namespace brenlow {

TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener)
{
    // Only the grid's own operations touch its digits until the loop ends.
    struct TTrust {
        TSudoku& G;
        explicit TTrust(TSudoku& Grid) : G(Grid) { G.FScanTrusted = true, G.FDigitsChanged = true, G.FMarkedKnown = false, G.FConflictsClear = false; }
        ~TTrust() { G.FScanTrusted = false, G.FMarkedKnown = false; }
    } trust(Grid);

    if (Grid.IsSolved())
        return TSolveResult::AlreadySolved;
    if (Grid.TooFewValues())
        return TSolveResult::NotValid;
    bool last = false;
    while (!Grid.HasConflict(false)) {
        last = Grid.NextMove(/*Execute=*/false);
        if (!last)
            break;
        if (Listener)
            Listener->HintFound(Grid);
        last = Grid.NextMove(/*Execute=*/true);
        if (Listener)
            Listener->StepMade(Grid, last);
        if (Grid.IsSolved())
            break;
    }
    if (Grid.HasConflict(false))
        return TSolveResult::Conflict;
    return last ? TSolveResult::Solved : TSolveResult::Stuck;
}

TVerifyResult VerifySudoku(const TSudoku& Grid)
{
    TSudokuV copy = TSudokuV::CreateCopy(Grid);
    while (!copy.HasConflict(false) && copy.NextMove(/*Execute=*/true) && !copy.IsSolved()) {
    }
    if (copy.IsSolved())
        return TVerifyResult::SoFarSoGood;
    return copy.HasConflict(false) ? TVerifyResult::Mistake : TVerifyResult::Stuck;
}

} // namespace brenlow
