// Solve and Verify end on every grid: each executed move lowers a measure
// that cannot go below 0 (the cells without a value in the value phase, the
// digits on the grid in candidate mode), or is the one switch to candidates.
#include "BL_Const.h"
#include "BL_Driver.h"
#include "BL_Solve.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace brenlow::test {
namespace {

int CellsWithoutValue(const TSudoku& G)
{
    return static_cast<int>(std::count_if(G.Cells.begin(), G.Cells.end(), [](const TSudField& f) { return f.Value() == 0; }));
}

int DigitsOnGrid(const TSudoku& G)
{
    int n = 0;
    for (const TSudField& f : G.Cells)
        n += f.Digits.Count();
    return n;
}

int Measure(const TSudoku& G) { return G.CandidateMode ? DigitsOnGrid(G) : CellsWithoutValue(G); }

// Runs the Solve loop (Hint then Step, as the command does) or, with
// StepsOnly, the Verify loop, checking the measure at every call of the
// driver; returns the number of steps.
int CheckedLoop(TSudoku& G, bool StepsOnly, const std::string& Name)
{
    // At most one placement per cell without a value, the switch, and one
    // removal per candidate digit.
    const int bound = CellsWithoutValue(G) + 1 + 81 * 9;
    bool switched = G.CandidateMode;
    TDriver driver;
    int steps = 0;
    auto call = [&](bool Execute) {
        const bool phase = G.CandidateMode;
        const int before = Measure(G);
        const TRuleId rule = NextMove(G, driver, Execute);
        const bool moved = rule != TRuleId::None;
        if (G.CandidateMode != phase) {
            EXPECT_FALSE(switched) << Name << ": a second switch";
            switched = true;
        } else if (moved && Execute) {
            EXPECT_LT(Measure(G), before) << Name << ": step " << steps << " by " << RuleName(rule);
        } else {
            EXPECT_EQ(Measure(G), before) << Name << ": a hint changed digits";
        }
        return moved;
    };
    while (!G.MarkConflictsOrRefill() && !::testing::Test::HasFailure()) {
        if (!StepsOnly && !call(false))
            break;
        const bool moved = call(true);
        ++steps;
        if (steps > bound) {
            ADD_FAILURE() << Name << ": more than " << bound << " steps";
            break;
        }
        if (!moved || G.IsSolved())
            break;
    }
    return steps;
}

// A grid for each kind of case: built-in and qqwing puzzles as they are,
// with one wrong digit, and after random edits.
std::vector<std::pair<std::string, std::string>> Grids()
{
    std::vector<std::pair<std::string, std::string>> grids;
    std::vector<std::string> puzzles(Sudokus.begin() + 1, Sudokus.end());
    const auto qqwing = ReadLines(BRENLOW_TEST_DATA "/qqwing-intermediate.txt");
    puzzles.insert(puzzles.end(), qqwing.begin(), qqwing.begin() + 200);
    std::mt19937 random(20261215);
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        std::string text = puzzles[p];
        std::replace(text.begin(), text.end(), '.', '0');
        grids.emplace_back("puzzle " + std::to_string(p), text);
        for (int k = 0; k < 6; ++k) { // one digit in an empty cell, mostly wrong
            std::string t = text;
            std::size_t i;
            do
                i = random() % 81;
            while (t[i] != '0');
            t[i] = static_cast<char>('1' + random() % 9);
            grids.emplace_back("puzzle " + std::to_string(p) + " with r" + std::to_string(i / 9 + 1) + "c" +
                                   std::to_string(i % 9 + 1) + "=" + t[i],
                               t);
        }
        std::string t = text; // random edits: cells cleared and set
        for (int k = 0; k < 8; ++k)
            t[random() % 81] = static_cast<char>('0' + random() % 10);
        grids.emplace_back("puzzle " + std::to_string(p) + " edited", t);
    }
    // The grid that once made Solve run for ever: built-in puzzle 9 with an 8 at r2c6.
    grids.emplace_back("naked subset empties a cell",
                       "080720900300008000100500070200000800090374010001000003030006009000000008008092060");
    return grids;
}

TEST(TerminationTest, EveryStepLowersTheMeasureSoSolveAndVerifyEnd)
{
    int conflicts = 0;
    for (const auto& [name, text] : Grids()) {
        TSudoku solve;
        Load(solve, text);
        TSudoku verify = TSudoku::CreateCopy(solve);
        CheckedLoop(solve, /*StepsOnly=*/false, name + " (solve)");
        CheckedLoop(verify, /*StepsOnly=*/true, name + " (verify)");
        if (::testing::Test::HasFailure())
            return;
        // And the real loops end the same way.
        TSudoku again;
        Load(again, text);
        const TSolveResult result = SolveSudoku(again);
        conflicts += result == TSolveResult::Conflict;
        EXPECT_EQ(VerifySudoku(again) == TVerifyResult::Mistake, result == TSolveResult::Conflict) << name;
    }
    EXPECT_GT(conflicts, 100) << "the wrong digits lead to conflicts";
}

TEST(TerminationTest, AStepThatEmptiesACellIsAConflict)
{
    TSudoku g;
    Load(g, "080720900300008000100500070200000800090374010001000003030006009000000008008092060");
    EXPECT_EQ(SolveSudoku(g), TSolveResult::Conflict);
    const auto dead = std::find_if(g.Cells.begin(), g.Cells.end(), [](const TSudField& f) { return f.Digits.Count() == 0; });
    ASSERT_NE(dead, g.Cells.end()) << "the step left a cell without digits";
    EXPECT_TRUE(dead->Marks.Contains(TFieldMark::fmChanged));
    EXPECT_TRUE(g.MarkConflictsOrRefill()) << "and it stays dead";
    EXPECT_EQ(dead->Digits.Count(), 0);

    TSudoku v;
    Load(v, "080720900300008000100500070200000800090374010001000003030006009000000008008092060");
    EXPECT_EQ(VerifySudoku(v), TVerifyResult::Mistake);

    // A cell the user empties is refilled as always, also one the last step changed.
    TGame game;
    TSudoku& u = game.Grid;
    u.LoadPuzzle(46);
    // Each move fills a cell until the switch: at most 81 moves reach it.
    for (int moves = 0; !u.CandidateMode; ++moves) {
        ASSERT_LT(moves, 82) << "the value phase did not end";
        ASSERT_NE(NextMove(game, true), TRuleId::None) << "stuck before the switch to candidates";
    }
    NextMove(game, true); // locked in a box: a 1 leaves r6c7
    const TSudField& changed = u.Cell(6, 5);
    ASSERT_TRUE(changed.Marks.Contains(TFieldMark::fmChanged));
    u.MouseDown(6 * 50 + 25, 5 * 50 + 25);
    u.MouseUp(6 * 50 + 25, 5 * 50 + 25);
    u.EnterDigit(0);
    EXPECT_FALSE(u.MarkConflictsOrRefill());
    EXPECT_GT(changed.Digits.Count(), 1) << "refilled with its candidates";
}

} // namespace
} // namespace brenlow::test

namespace brenlow::test {
namespace {

// Counts the moves and the rules that made them.
struct TMoveLog final : TSolveListener {
    bool Hints;
    explicit TMoveLog(bool WithHints) : Hints(WithHints) {}
    std::vector<TRuleId> Rules;
    void HintFound(const TSudoku&, TRuleId) override {}
    void StepMade(const TSudoku&, TRuleId Rule) override
    {
        if (Rule != TRuleId::None)
            Rules.push_back(Rule);
    }
    bool WantsHints() const override { return Hints; }
};

TEST(TerminationTest, StepsWithoutHintsMakeTheSameMoves)
{
    for (const auto& [name, text] : Grids()) {
        SCOPED_TRACE(name);
        TSudoku a, b;
        Load(a, text);
        Load(b, text);
        TMoveLog withHints(true), stepsOnly(false);
        EXPECT_EQ(SolveSudoku(a, &withHints), SolveSudoku(b, &stepsOnly));
        EXPECT_EQ(withHints.Rules, stepsOnly.Rules);
        for (int i = 0; i < 81; ++i)
            ASSERT_EQ(a.Cells[i].Digits, b.Cells[i].Digits) << "cell " << i;
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace brenlow::test
