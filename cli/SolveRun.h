// One puzzle through the Solve loop, with the result line and the trace of
// brenlow-solve.
#pragma once

#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <array>
#include <string>
#include <string_view>

namespace brenlow::cli {

inline constexpr int RuleCount = static_cast<int>(TRuleId::NakedSubset) + 1;

// What the runs so far added up to.
struct TSolveStats {
    long long Puzzles = 0;
    long long InputErrors = 0;
    std::array<long long, 5> PerResult{};       // by TSolveResult
    std::array<long long, RuleCount> PerRule{}; // steps by the rule that made them
};

std::string_view ResultName(TSolveResult Result);

// Loads Cells (81 characters '0'..'9') into Grid, solves it and appends to
// Out the trace (when Trace is set) and the result line "GRID STATUS MOVES".
// Loading resets the grid completely, so one grid serves a whole run.
void SolvePuzzle(TSudoku& Grid, std::string_view Cells, bool Trace, TSolveStats& Stats, std::string& Out);

} // namespace brenlow::cli
