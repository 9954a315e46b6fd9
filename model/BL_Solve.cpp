#include "BL_Solve.h"

namespace brenlow {

TSolveResult SolveSudoku(TSudoku& Grid, TSolveListener* Listener)
{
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

} // namespace brenlow
