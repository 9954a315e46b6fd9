// Plain-English sentences for the moves: what brenlow-solve --explain prints
// and what the window says to a screen reader. Each is made from the move's
// record (TMove) and the digits of the grid it was found on; the words'
// table gives every rule of the rule table its sentence, in the same order.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Trace.h"

#include <string>
#include <vector>

namespace brenlow {

// The sentence for a hint of Rule: "r1c6 = 1. Box 2 needs a 1, and ...".
// Cells: every cell's digits when the rule found the move.
[[nodiscard]] std::string HintSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);

// A forcing chain's branch told step by step: its title ("If r4c2 is 4"),
// what it starts from (the assumptions, and for an inner assumption of a
// nested chain the digits ruled out before), its phrases in order, each
// with the steps it tells ("r1c5 and r1c6 are not 3 (row 1)"), and how it
// broke down (a last phrase with no steps says so).
struct THintPhrase {
    std::string Text;
    std::vector<TTraceStep> Steps;
};
struct THintBranch {
    std::string Title;
    std::vector<TTraceStep> Given;
    std::vector<THintPhrase> Phrases;
    TContradiction Breakdown;
};
// The move and its rule alone, without the reason: "r1c6 = 1
// (cross-hatching).", "3 leaves r2c4 (XY-Wing)."
[[nodiscard]] std::string ShortSentence(TRuleId Rule, const TMove& Move);

// The sentence without the steps of its branches (a forcing chain's
// summary); for the other rules the sentence itself.
[[nodiscard]] std::string HintSummary(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);
// The branches of a forcing chain's hint as its sentence tells them; none
// for the other rules, or where the sentence does not tell them.
[[nodiscard]] std::vector<THintBranch> HintBranches(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);

// The sentence for a step that no hint of its own showed first (the one
// right after the switch to candidates): what it changed, "r2c9 = 7 (only
// place in its unit)."; an advanced rule's step says its hint's sentence.
[[nodiscard]] std::string StepSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Before);

// The sentence that announces the switch to candidates.
[[nodiscard]] std::string SwitchSentence();

// Appends "move N: <sentence>\n".
void ExplainLine(int Move, const std::string& Sentence, std::string& Out);

} // namespace brenlow
