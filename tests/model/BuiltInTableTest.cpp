/*
 * Puts each numbered entry of the built-in table through two engines: a solution counter, which
 * must find exactly one solution, and the rule solver, whose finished grid must match the
 * counter's digit by digit. A listener given to the solver records which kinds of rule it reached,
 * and sets kept across the loop catch repeats. A second test checks the counter itself.
 */
#include "BL_Const.h"
#include "BL_RuleTable.h"
#include "BL_Solve.h"
#include "GridFixtures.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <set>

namespace brenlow::test {
namespace {

struct TSteps final : TSolveListener {
    bool Switched = false;
    bool Advanced = false;
    void HintFound(const TSudoku&, TRuleId Rule) override { Switched |= Rule == TRuleId::SwitchToCandidates; }
    void StepMade(const TSudoku&, TRuleId Rule) override { Advanced |= Rule != TRuleId::None && IsAfterSwitch(Rule); }
};

// Every property the built-in table promises, checked on every entry, so that
// a hand edit that breaks one fails here.
TEST(BuiltInTableTest, EveryEntryIsASoundRatherDifficultPuzzle)
{
    tools::TSolutionCounter counter;
    std::set<std::string_view> texts;
    std::set<std::string> solutions;
    int advanced = 0;
    for (int n = 1; n <= SudokuCount; ++n) {
        SCOPED_TRACE(n);
        const std::string_view text = Sudokus[static_cast<std::size_t>(n)];
        ASSERT_EQ(text.size(), 81U);
        EXPECT_TRUE(IsWellFormedEntry(text));
        const auto givens = std::count_if(text.begin(), text.end(), [](char c) { return c != '0'; });
        EXPECT_GE(givens, 23);
        EXPECT_LE(givens, 31);
        EXPECT_EQ(counter.Count(text), 1) << "exactly one solution";
        EXPECT_TRUE(texts.insert(text).second) << "a puzzle twice";
        // Reads the solution left by the Count call above, so that call has to come first.
        EXPECT_TRUE(solutions.insert(counter.Solution).second) << "a solution twice";

        TSudoku g;
        g.LoadPuzzle(n);
        TSteps steps;
        const TSolveResult result = SolveSudoku(g, &steps);
        // Entry 46 is the one the rules must fail to finish; its grid is not compared and the
        // tally below leaves it out.
        EXPECT_EQ(result, n == 46 ? TSolveResult::Stuck : TSolveResult::Solved);
        if (result == TSolveResult::Solved) {
            for (int i = 0; i < 81; ++i)
                EXPECT_EQ(g.Cells[i].Value(), counter.Solution[static_cast<std::size_t>(i)] - '0');
        }
        EXPECT_TRUE(steps.Switched) << "the value rules alone finish it";
        advanced += n != 46 && steps.Advanced;
    }
    EXPECT_GE(advanced, 40) << "puzzles that need a rule beyond the singles";
}

TEST(BuiltInTableTest, TheCounterTellsNoneOneAndMany)
{
    tools::TSolutionCounter counter;
    EXPECT_EQ(counter.Count(SolvedText), 1);
    EXPECT_EQ(counter.Solution, SolvedText);
    std::string two(SolvedText);
    for (int i : {3, 4, 30, 31}) // a rectangle over two boxes: 6 and 7 swap
        two[static_cast<std::size_t>(i)] = '0';
    EXPECT_EQ(counter.Count(two), 2);
    // The second argument caps the count: a blank grid has far more than five solutions, yet 5
    // comes back.
    EXPECT_EQ(counter.Count(std::string(81, '0'), 5), 5);
    // Two 5s side by side in row 0 already clash, so no filling exists.
    EXPECT_EQ(counter.Count("55" + std::string(79, '0')), 0);
}

} // namespace
} // namespace brenlow::test
