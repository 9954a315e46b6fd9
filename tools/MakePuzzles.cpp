// brenlow-make-puzzles: makes the built-in puzzle table model/grid/BL_Const.cpp.
//
//   build/brenlow-make-puzzles --seed N > model/grid/BL_Const.cpp
//
// From random full grids (the seed fixes them, so the output is the same on
// every run) it removes givens in pairs symmetric about the centre as long as
// the solution stays unique, which the exhaustive counter proves. A puzzle is
// kept when it has 23 to 31 givens, Brenlow's Solve finishes it, it needs the
// switch to candidates, and neither it nor its solution is in the table yet.
// Entries 1, 2, 3 and 46 are fixed; the other 81 are ordered from easier to
// harder by Difficulty: the hardest rule the solve needs, where every single
// (a placement or a value cleared from its peers) counts the same and the
// candidate rules count in the driver's order, then the number of moves.
#include "BL_Const.h"
#include "BL_RuleTable.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"
#include "SolutionCounter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace brenlow;

constexpr int Generated = SudokuCount - 4;
constexpr int MinimumAdvanced = 60; // needing a rule beyond the singles

// What solving a puzzle took.
struct TRating final : TSolveListener {
    bool Switched = false;
    int Moves = 0;
    TRuleId Hardest = TRuleId::None;
    void HintFound(const TSudoku&, TRuleId Rule) override { Switched |= Rule == TRuleId::SwitchToCandidates; }
    void StepMade(const TSudoku&, TRuleId Rule) override
    {
        if (Rule == TRuleId::None)
            return;
        ++Moves;
        Hardest = std::max(Hardest, Rule);
    }
};

struct TEntry {
    std::string Text;
    int Givens = 0;
    TRating Rating;
    TSolveResult Result{};
};

// 0 for the singles, then the rule table's difficulty of the candidate rules
// (which follows the driver's order).
int Difficulty(TRuleId Hardest)
{
    return IsAfterSwitch(Hardest) ? RuleEntry(Hardest).Difficulty : 0;
}

TEntry Rate(const std::string& Text)
{
    TEntry e;
    e.Text = Text;
    e.Givens = static_cast<int>(std::count_if(Text.begin(), Text.end(), [](char c) { return c != '0'; }));
    TSudoku grid;
    grid.LoadText(Text);
    e.Result = SolveSudoku(grid, &e.Rating);
    return e;
}

std::string_view ResultName(TSolveResult Result) { return Result == TSolveResult::Solved ? "solved" : "stuck"; }

} // namespace

int main(int argc, char** argv)
{
    unsigned long long seed = 0;
    if (argc == 3 && std::strcmp(argv[1], "--seed") == 0) {
        seed = std::strtoull(argv[2], nullptr, 10);
    } else {
        std::fputs("Usage: brenlow-make-puzzles --seed N > model/grid/BL_Const.cpp\n", stderr);
        return 2;
    }
    std::mt19937_64 random(seed);
    tools::TSolutionCounter counter;

    std::set<std::string> puzzles, solutions;
    for (int n : {1, 2, 3, 46}) {
        puzzles.emplace(Sudokus[n]);
        counter.Count(Sudokus[n]);
        solutions.insert(counter.Solution);
    }

    std::vector<TEntry> kept;
    int advanced = 0, tried = 0;
    while (static_cast<int>(kept.size()) < Generated) {
        ++tried;
        std::string grid;
        counter.RandomGrid(random, grid);
        std::string puzzle = grid;
        std::vector<int> pairs(41); // cell i with cell 80 - i; 40 is the centre
        for (int i = 0; i < 41; ++i)
            pairs[static_cast<std::size_t>(i)] = i;
        for (int n = 40; n > 0; --n)
            std::swap(pairs[static_cast<std::size_t>(n)], pairs[random() % static_cast<unsigned>(n + 1)]);
        for (int i : pairs) {
            const std::string before = puzzle;
            puzzle[static_cast<std::size_t>(i)] = '0';
            puzzle[static_cast<std::size_t>(80 - i)] = '0';
            if (counter.Count(puzzle) != 1)
                puzzle = before;
        }
        TEntry e = Rate(puzzle);
        if (e.Givens < 23 || e.Givens > 31 || e.Result != TSolveResult::Solved || !e.Rating.Switched)
            continue;
        const bool hard = IsAfterSwitch(e.Rating.Hardest);
        // Room for the easier ones only while the harder ones can still reach their share.
        if (!hard && static_cast<int>(kept.size()) - advanced >= Generated - MinimumAdvanced)
            continue;
        if (!puzzles.insert(puzzle).second || !solutions.insert(grid).second)
            continue;
        advanced += hard;
        kept.push_back(std::move(e));
    }
    std::stable_sort(kept.begin(), kept.end(), [](const TEntry& A, const TEntry& B) {
        if (Difficulty(A.Rating.Hardest) != Difficulty(B.Rating.Hardest))
            return Difficulty(A.Rating.Hardest) < Difficulty(B.Rating.Hardest);
        return A.Rating.Moves < B.Rating.Moves;
    });

    std::vector<TEntry> table(SudokuCount + 1);
    table[0].Text = std::string(Sudokus[0]);
    for (int n : {1, 2, 3, 46})
        table[static_cast<std::size_t>(n)] = Rate(std::string(Sudokus[n]));
    auto next = kept.begin();
    for (int n = 1; n <= SudokuCount; ++n)
        if (table[static_cast<std::size_t>(n)].Text.empty())
            table[static_cast<std::size_t>(n)] = *next++;

    std::printf("// The built-in puzzles. Generated by tools/MakePuzzles.cpp; do not edit by hand:\n"
                "//   build/brenlow-make-puzzles --seed %llu > model/grid/BL_Const.cpp\n"
                "// (%d random grids tried). Entries 1, 2, 3 and 46 are fixed; the others go\n"
                "// from easier to harder: by the hardest rule their solve needs (all singles\n"
                "// alike, then the candidate rules in the move driver's order), then by the\n"
                "// number of moves. Each comment gives the givens, the result of Solve, the\n"
                "// hardest rule and the moves.\n"
                "#include \"BL_Const.h\"\n\n#include <algorithm>\n\nnamespace brenlow {\n\nnamespace {\n\n"
                "constexpr std::array<std::string_view, SudokuCount + 1> Table = {\n",
                seed, tried);
    std::printf("    \"%s\", // 0: the empty grid\n", table[0].Text.c_str());
    for (int n = 1; n <= SudokuCount; ++n) {
        const TEntry& e = table[static_cast<std::size_t>(n)];
        std::printf("    \"%s\", // %d: %d givens, %s, %s, %d moves\n", e.Text.c_str(), n, e.Givens,
                    std::string(ResultName(e.Result)).c_str(), std::string(RuleName(e.Rating.Hardest)).c_str(),
                    e.Rating.Moves);
    }
    std::printf("};\n\n"
                "static_assert(std::all_of(Table.begin(), Table.end(), IsWellFormedEntry),\n"
                "              \"every built-in puzzle is empty or 81 characters 0..9\");\n\n"
                "} // namespace\n\n"
                "const std::array<std::string_view, SudokuCount + 1> Sudokus = Table;\n\n"
                "} // namespace brenlow\n");
    std::fprintf(stderr, "brenlow-make-puzzles: %d grids tried, %d of %d kept need a rule beyond the singles\n",
                 tried, advanced, Generated);
    return 0;
}
