// One puzzle through the Solve loop, with the result line and the trace of
// brenlow-solve.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <array>
#include <string>
#include <string_view>

namespace brenlow::cli {

// What the runs so far added up to.
struct TSolveStats {
    long long Puzzles = 0;
    long long InputErrors = 0;
    std::array<long long, 5> PerResult{};       // by TSolveResult
    std::array<long long, RuleCount> PerRule{}; // steps by the rule that made them
};

std::string_view ResultName(TSolveResult Result);

// What to write besides the result line.
struct TReportOptions {
    bool Trace = false;   // a line per move: rule, changes, marks
    bool Explain = false; // a sentence per move
    bool Rate = false;    // GRADE and HARDEST_RULE after the result
    bool Advanced = false; // the advanced rules after the eleven
    // After the result: the moves the rules can make on the position read,
    // and whether one of them places JustifyDigit in JustifyCell.
    bool Moves = false;
    int JustifyCell = -1;
    int JustifyDigit = 0;

    // Whether anything is told about the position read, after its result.
    [[nodiscard]] bool TellsPosition() const { return Moves || JustifyCell >= 0; }
    bool Nudge = false;    // the first move's nudge, its first two levels, after the result
};

// The name of the grade of the hardest rule a solve used (easy for none;
// the ranking is the generator's, BL_Generate.h).
[[nodiscard]] std::string_view GradeOf(TRuleId Hardest);
// Appends --rate's " GRADE HARDEST_RULE" ("unsolved" for a puzzle the
// rules did not finish, "-" for no rule).
void AppendRating(std::string& Out, bool Finished, TRuleId Hardest);

// Loads Cells (81 characters '0'..'9') into Grid, solves it and appends to
// Out what Options ask for and the result line "GRID STATUS MOVES" (with
// " GRADE HARDEST_RULE" when rating; with a nudge, the lines "nudge 1: ..."
// and "nudge 2: ..." after it for the first move, none when there is none). Loading resets the grid completely, so
// one grid serves a whole run.
void SolvePuzzle(TSudoku& Grid, std::string_view Cells, const TReportOptions& Options, TSolveStats& Stats,
                 std::string& Out);
// The same from a position in candidate mode: each cell's digits as a mask,
// as a candidate line gives them. The result line's grid shows each cell's
// value at the end (a cell left with one digit), "." for the others.
void SolvePuzzle(TSudoku& Grid, const TCellMasks& Candidates, const TReportOptions& Options, TSolveStats& Stats,
                 std::string& Out);

} // namespace brenlow::cli
