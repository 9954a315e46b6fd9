// A nudge: where to look for the next move before the hint gives it away.
// It comes in levels: the technique and the area to look in (level 1), then
// the digit and the cells that make the move, still without what it places
// or removes (level 2); level 3 is the whole hint (HintWords). The words'
// table gives every rule of the rule table both levels, in the same order.
#pragma once

#include "BL_RuleTable.h"

#include <string>

namespace brenlow {

// One level of the nudge for a move of a rule.
struct TNudge {
    std::string Words; // shown and spoken: one or two plain sentences, each ending in "."
    TMove Marks;       // what the grid shows for it, drawn as a hint's marks are:
                       // level 1: only Shaded, the area, which holds every cell the move
                       //   changes; the words name no cell, and neither the digit placed
                       //   nor a candidate struck;
                       // level 2: what makes the move (reasons, links, the chain, the
                       //   shading, the facts) without the change: nothing placed,
                       //   nothing struck; the words name no result
};

// Level (1 or 2) of the nudge for Move, found by Rule on Cells (every cell's
// digits when it was found); empty for TRuleId::None.
[[nodiscard]] TNudge MakeNudge(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, int Level);

} // namespace brenlow
