/*
 * Runs the step-by-step propagation on a copy of the grid with a recorder listening, then keeps
 * only the steps that the goal or the breakdown needs.
 */
#include "BL_Trace.h"

#include "BL_Propagate.h"

namespace brenlow {

bool TraceOn(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal, TTrace& Trace,
             const TFurther& Further)
{
    Trace = {};
    TStepRecorder recorder(Cells, Before, Goal, Further);
    TCellMasks grid = Cells;
    constexpr TPropagation rules{.BoxLine = true, .Subsets = true};
    if (PropagateStepByStep(grid, rules, recorder, Trace.Breakdown)) {
        // Neither breakdown nor goal: Trace is left without steps.
        if (!recorder.Reached(grid))
            return false;
        Trace.Breakdown = {};
    }
    Trace.Steps = recorder.Needed(grid, Trace.Breakdown);
    return true;
}

} // namespace brenlow
