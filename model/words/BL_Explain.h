// Plain-English sentences for the moves: what brenlow-solve --explain prints
// and what the window says to a screen reader. Each is made from the move's
// record (TMove) and the digits of the grid it was found on; the words'
// table gives every rule of the rule table its sentence, in the same order.
#pragma once

#include "BL_RuleTable.h"

#include <string>

namespace brenlow {

// The sentence for a hint of Rule: "r1c6 = 1. Box 2 needs a 1, and ...".
// Cells: every cell's digits when the rule found the move.
[[nodiscard]] std::string HintSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);

// The sentence for a step that no hint of its own showed first (the one
// right after the switch to candidates): what it changed, "r2c9 = 7 (only
// place in its unit)."; an advanced rule's step says its hint's sentence.
[[nodiscard]] std::string StepSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Before);

// The sentence that announces the switch to candidates.
[[nodiscard]] std::string SwitchSentence();

// Appends "move N: <sentence>\n".
void ExplainLine(int Move, const std::string& Sentence, std::string& Out);

} // namespace brenlow
