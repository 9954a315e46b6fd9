// The steps of the propagation written out one by one, each with its
// reason and the steps it needs, for the words of a forcing chain: a person
// can check every step against the grid and the steps before it. The steps
// are the propagation's own (BL_Propagate.h), told to a recorder
// (BL_StepRecorder.h) as it takes them.
#pragma once

#include "BL_StepRecorder.h"

#include <vector>

namespace brenlow {

// One branch followed from an assumption until it reaches its goal: the
// steps the goal needs, in the order taken.
struct TTrace {
    std::vector<TTraceStep> Steps;
    TContradiction Breakdown; // Kind None: the goal was reached without one
};

// Follows Cells from the steps Before (its assumptions, and what a caller
// holds as ruled out already), by singles, box-line locks and naked and
// hidden subsets, and Further where those find nothing, until Goal holds or
// a contradiction comes. False when neither comes (the rules of the branch
// reach further than these). Trace then holds only the steps needed, the
// Before ones among them.
bool TraceOn(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal, TTrace& Trace,
             const TFurther& Further = {});

} // namespace brenlow
