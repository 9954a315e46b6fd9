// The move driver: the rule table's rules in order on one grid, and the
// switch from the value phase to the candidate phase.
#pragma once

#include "BL_Sudoku.h"

namespace brenlow {

enum class TRuleId : std::uint8_t;

// Finds the next move on Grid and shows it (Execute false) or makes it
// (true). Grid.LastRule tells which rule found or made the move, None when
// the result is false; Grid.LastMove() is its record.
bool NextMove(TSudoku& Grid, bool Execute);
// Runs one rule on its own (the driver's phases aside); true when it found
// or made a move.
bool ApplyRule(TSudoku& Grid, TRuleId Rule, bool Execute);

// Whether NextMove goes on to the advanced rules when the eleven find
// nothing. Off for a new grid; the caller turns it on and off.
[[nodiscard]] bool AdvancedRules(const TSudoku& Grid);
void SetAdvancedRules(TSudoku& Grid, bool On);

} // namespace brenlow
