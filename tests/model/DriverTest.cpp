#include "BL_Const.h"
#include "BL_Driver.h"
#include "BL_Solve.h"
#include "GridFixtures.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brenlow::test {
namespace {

// No value rule applies to this puzzle's givens.
constexpr std::string_view NoValueMove =
    ".....46.12.....95.6.......8...4.1..2...85...9..69......1..28.35..3..5.....2..3...";

bool AnyMoveMark(const TSudoku& G)
{
    for (const TSudField& c : G.Cells)
        if (c.HintDigit != 0 || c.StrikeDigits.Count() != 0 || c.ReasonDigits.Count() != 0 ||
            c.Marks.Contains(TFieldMark::fmHintUnit) || c.Marks.Contains(TFieldMark::fmChanged))
            return true;
    return false;
}

TEST(NextMoveTest, WithoutAValueMoveEitherModeSwitchesToCandidates)
{
    for (bool execute : {false, true}) {
        SCOPED_TRACE(execute);
        TGame game;
        TSudoku& g = game.Grid;
        Load(g, NoValueMove);
        ASSERT_EQ(NextMove(game, execute), TRuleId::SwitchToCandidates);
        EXPECT_EQ(game.Driver.LastRule, TRuleId::SwitchToCandidates);
        EXPECT_TRUE(g.CandidateMode);
        EXPECT_FALSE(AnyMoveMark(g));
        TSudoku expected;
        Load(expected, NoValueMove);
        expected.ComputeCandidates();
        for (int i = 0; i < 81; ++i)
            EXPECT_EQ(g.Cells[i].Digits, expected.Cells[i].Digits);
        ASSERT_EQ(NextMove(game, execute), TRuleId::OnlyPlaceInUnit);
        EXPECT_EQ(game.Driver.LastRule, TRuleId::OnlyPlaceInUnit);
    }
}

TEST(NextMoveTest, TooFewValuesGiveNoMoveButClearMarksAndSelection)
{
    TGame game;
    TSudoku& g = game.Grid;
    game.Driver.LastRule = TRuleId::XWing; // from some move before
    for (int c = 0; c < 9; ++c)
        g.Cell(c, 0).Digits.SetSingle(c + 1);
    ASSERT_TRUE(g.SelectFromKeyboard(2, 2));
    g.Cell(4, 4).SetHintDigit(3);
    g.Cell(5, 5).MarkChanged();
    TSelectionLog log;
    log.Attach(g);
    EXPECT_EQ(NextMove(game, false), TRuleId::None);
    EXPECT_EQ(game.Driver.LastRule, TRuleId::None);
    EXPECT_FALSE(g.CandidateMode);
    EXPECT_FALSE(AnyMoveMark(g));
    EXPECT_EQ(g.SelectedCell(), -1);
    EXPECT_EQ(log.Calls, std::vector<bool>{false});
    EXPECT_EQ(g.Cell(0, 1).Digits.Count(), 0);
}

TEST(NextMoveTest, ASolvedGridSwitchesInTheValuePhaseAndStopsInTheCandidatePhase)
{
    TGame game;
    Load(game.Grid, SolvedText);
    EXPECT_EQ(NextMove(game, true), TRuleId::SwitchToCandidates);
    EXPECT_EQ(NextMove(game, true), TRuleId::None);
    EXPECT_EQ(NextMove(game, false), TRuleId::None); // asked twice on the same digits
}

// The driver remembers the first rule that finds a move on a grid's digits;
// that holds for no other grid, also one whose digits' picture has changed
// as often, and a copy of the game starts from its grid's digits too.
TEST(NextMoveTest, WhatTheDriverKnowsOfOneGridHoldsForNoOther)
{
    TDriver driver;
    TSudoku few; // nine values: no move, which the driver remembers
    for (int c = 0; c < 9; ++c)
        few.Cell(c, 0).Digits.SetSingle(c + 1);
    ASSERT_EQ(NextMove(few, driver, false), TRuleId::None);
    ASSERT_EQ(NextMove(few, driver, false), TRuleId::None);
    TSudoku puzzle;
    puzzle.LoadPuzzle(1);
    EXPECT_EQ(NextMove(puzzle, driver, false), TRuleId::CrossHatchBox);

    TGame game{std::move(few), driver};
    ASSERT_EQ(NextMove(game, false), TRuleId::None);
    game.Grid.LoadPuzzle(1);
    TGame copy = TGame::CreateCopy(game);
    EXPECT_EQ(copy.Driver.LastRule, TRuleId::None);
    EXPECT_EQ(NextMove(copy, true), TRuleId::CrossHatchBox);
    EXPECT_EQ(copy.Driver.LastRule, TRuleId::CrossHatchBox);
    EXPECT_EQ(TGame::CreateCopy(copy).Driver.LastRule, TRuleId::CrossHatchBox) << "a copy keeps the rule";
}

TEST(NextMoveTest, HintThenStepAfterAnEditUsesTheEditedDigits)
{
    TGame game;
    TSudoku& g = game.Grid;
    g.LoadPuzzle(1);
    ASSERT_NE(NextMove(game, false), TRuleId::None);
    // The user removes a given: the next search must see it.
    int hinted = -1;
    for (int i = 0; i < 81; ++i)
        if (g.Cells[i].HintDigit != 0)
            hinted = i;
    ASSERT_GE(hinted, 0);
    g.Cells[hinted].Digits.SetSingle(g.Cells[hinted].HintDigit);
    ASSERT_NE(NextMove(game, true), TRuleId::None);
    EXPECT_FALSE(g.Cells[hinted].Marks.Contains(TFieldMark::fmChanged));
}

TEST(SolveSudokuTest, Results)
{
    struct Case {
        const char* Name;
        std::string Text;
        TSolveResult Result;
    } cases[] = {
        {"built-in puzzle 1", std::string(Sudokus[1]), TSolveResult::Solved},
        {"built-in puzzle 46", std::string(Sudokus[46]), TSolveResult::Stuck},
        {"empty grid", std::string(81, '0'), TSolveResult::NotValid},
        {"solved grid", std::string(SolvedText), TSolveResult::AlreadySolved},
        {"two 5s in a row", "55" + std::string(Sudokus[1]).substr(2), TSolveResult::Conflict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSudoku g;
        Load(g, c.Text);
        EXPECT_EQ(SolveSudoku(g), c.Result);
    }
}

// Checks, on every step of the Solve loop, that the step changes exactly what
// the hint before it marked, and that nothing contradicts the solution.
class TAgreementCheck final : public TSolveListener {
public:
    explicit TAgreementCheck(std::string_view Solution) : FSolution(Solution) {}

    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        FSwitch = Rule == TRuleId::SwitchToCandidates;
        for (int i = 0; i < 81; ++i) {
            const TSudField& c = Grid.Cells[i];
            FExpected[i] = c.Digits;
            if (c.HintDigit != 0)
                FExpected[i].SetSingle(c.HintDigit);
            for (int d = 1; d <= 9; ++d)
                if (c.StrikeDigits.Contains(d))
                    FExpected[i].Exclude(d);
        }
    }

    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        ASSERT_TRUE(Rule != TRuleId::None || FSwitch);
        for (int i = 0; i < 81; ++i) {
            const TDigits& now = Grid.Cells[i].Digits;
            const int solution = FSolution[i] - '0';
            ASSERT_TRUE(now.Contains(solution) || now.Count() == 0)
                << "cell " << i << " lost its solution digit " << solution << " by " << RuleName(Rule);
            if (!FSwitch) {
                ASSERT_EQ(now, FExpected[i]) << "cell " << i << " after " << RuleName(Rule);
            }
        }
        ++Steps;
    }

    int Steps = 0;

private:
    std::string_view FSolution;
    std::array<TDigits, 81> FExpected{};
    bool FSwitch = false;
};

TEST(SolveSudokuTest, HintAndStepAgreeAndStaySoundOnTheQqwingCorpus)
{
    const auto puzzles = ReadLines(BRENLOW_TEST_DATA "/qqwing-intermediate.txt");
    const auto solutions = ReadLines(BRENLOW_TEST_DATA "/qqwing-intermediate-solutions.txt");
    ASSERT_EQ(puzzles.size(), 500U);
    ASSERT_EQ(solutions.size(), puzzles.size());
    TSudoku g;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE(puzzles[n]);
        Load(g, puzzles[n]);
        TAgreementCheck check(solutions[n]);
        // qqwing solves these without guessing; every technique it uses is one of ours.
        ASSERT_EQ(SolveSudoku(g, &check), TSolveResult::Solved);
        ASSERT_GT(check.Steps, 0);
        for (int i = 0; i < 81; ++i)
            ASSERT_EQ(g.Cells[i].Value(), solutions[n][i] - '0');
    }
}

// Everything a cell shows, for the whole grid.
std::string GridState(const TSudoku& G)
{
    std::string out;
    for (const TSudField& c : G.Cells) {
        out += TextOf(c.Digits) + ":" + std::to_string(c.HintDigit) + TextOf(c.StrikeDigits) + "/" +
               TextOf(c.ReasonDigits);
        for (TFieldMark m : {TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged})
            out += c.Marks.Contains(m) ? '1' : '0';
        for (int d = 1; d <= 9; ++d)
            out += c.ConflictDigits.Contains(d) ? char('0' + d) : '.';
        out += ' ';
    }
    return out;
}

bool SameState(const TSudoku& A, const TSudoku& B)
{
    for (int i = 0; i < 81; ++i) {
        const TSudField& a = A.Cells[i];
        const TSudField& b = B.Cells[i];
        if (a.Digits != b.Digits || a.HintDigit != b.HintDigit || a.StrikeDigits != b.StrikeDigits ||
            a.ReasonDigits != b.ReasonDigits || a.Marks != b.Marks ||
            a.ConflictDigits != b.ConflictDigits)
            return false;
    }
    return true;
}

// Makes the same loop of plain calls alongside Solve's and compares the two
// grids after every hint and every step (the texts only when they differ).
struct TPlainAlongside final : TSolveListener {
    TSudoku Plain;
    TDriver PlainDriver;
    int Calls = 0;
    TRuleId Last = TRuleId::None; // what the plain loop's last NextMove returned
    bool Solved = false; // the plain loop stopped at a solved grid
    void Compare(const TSudoku& Grid)
    {
        ++Calls;
        if (!SameState(Grid, Plain))
            ADD_FAILURE() << "after call " << Calls << "\nSolve: " << GridState(Grid) << "\nplain: " << GridState(Plain);
    }
    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        EXPECT_FALSE(Plain.MarkConflictsOrRefill()) << "Solve went on past a conflict";
        Last = NextMove(Plain, PlainDriver, false);
        EXPECT_EQ(Last, Rule) << "Solve found a hint the plain call did not";
        Compare(Grid);
    }
    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        Last = NextMove(Plain, PlainDriver, true);
        EXPECT_EQ(Last, Rule);
        Compare(Grid);
        Solved = Plain.SettleIfSolved(); // as Solve clears a solved grid's marks
    }
};

// Solve takes short cuts inside its loop (the digits' picture and the marked
// cells are kept between moves); the same loop made of plain calls must show
// exactly the same grid after every hint and every step.
TEST(SolveSudokuTest, TheSolveLoopShowsWhatPlainCallsShow)
{
    auto puzzles = ReadLines(BRENLOW_TEST_DATA "/qqwing-intermediate.txt");
    puzzles.resize(100);
    for (int n : {1, 2, 3, 46})
        puzzles.emplace_back(Sudokus[static_cast<std::size_t>(n)]);
    for (const std::string& p : puzzles) {
        SCOPED_TRACE(p);
        TSudoku solved;
        Load(solved, p);
        solved.Cell(0, 0).MarkSameDigit(); // marks left before the loop are cleared by it
        TPlainAlongside plain;
        Load(plain.Plain, p);
        plain.Plain.Cell(0, 0).MarkSameDigit();
        const TSolveResult result = SolveSudoku(solved, &plain);
        ASSERT_GT(plain.Calls, 0);
        // Where Solve stopped, the plain loop stops too.
        TRuleId last = plain.Last;
        if (!plain.Solved && !plain.Plain.MarkConflictsOrRefill()) {
            last = NextMove(plain.Plain, plain.PlainDriver, false);
            EXPECT_EQ(last, TRuleId::None) << "Solve stopped before the plain loop";
        }
        EXPECT_TRUE(SameState(solved, plain.Plain)) << "Solve: " << GridState(solved) << "\nplain: " << GridState(plain.Plain);
        EXPECT_EQ(result == TSolveResult::Solved, last != TRuleId::None);
    }
}

TEST(SolveSudokuTest, HintAndStepAgreeOnEveryBuiltInPuzzle)
{
    tools::TSolutionCounter counter;
    for (int number = 1; number <= SudokuCount; ++number) {
        SCOPED_TRACE(number);
        ASSERT_EQ(counter.Count(Sudokus[static_cast<std::size_t>(number)]), 1);
        TSudoku g;
        g.LoadPuzzle(number);
        TAgreementCheck check(counter.Solution); // puzzle 46 is not finished, but never wrong
        SolveSudoku(g, &check);
        EXPECT_GT(check.Steps, 10);
    }
}

} // namespace
} // namespace brenlow::test
