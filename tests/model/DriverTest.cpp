#include "BL_Const.h"
#include "BL_Solve.h"
#include "GridFixtures.h"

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
        TSudoku g;
        Load(g, NoValueMove);
        ASSERT_TRUE(g.NextMove(execute));
        EXPECT_EQ(g.LastRule, TRuleId::SwitchToCandidates);
        EXPECT_TRUE(g.CandidateMode);
        EXPECT_FALSE(AnyMoveMark(g));
        TSudoku expected;
        Load(expected, NoValueMove);
        expected.ComputeCandidates();
        for (int i = 0; i < 81; ++i)
            EXPECT_EQ(g.Cells[i].Digits, expected.Cells[i].Digits);
        ASSERT_TRUE(g.NextMove(execute));
        EXPECT_EQ(g.LastRule, TRuleId::OnlyPlaceInUnit);
    }
}

TEST(NextMoveTest, TooFewValuesGiveNoMoveButClearMarksAndSelection)
{
    TSudoku g;
    for (int c = 0; c < 9; ++c)
        g.Cell(c, 0).Digits.SetSingle(c + 1);
    g.Cell(4, 4).SetHintDigit(3);
    g.Cell(5, 5).MarkChanged();
    g.SelCol = 2;
    g.SelRow = 2;
    g.Cell(2, 2).SelectCell();
    TSelectionLog log;
    log.Attach(g);
    EXPECT_FALSE(g.NextMove(false));
    EXPECT_EQ(g.LastRule, TRuleId::None);
    EXPECT_FALSE(g.CandidateMode);
    EXPECT_FALSE(AnyMoveMark(g));
    EXPECT_EQ(g.SelCol, -1);
    EXPECT_EQ(log.Calls, std::vector<bool>{false});
    EXPECT_EQ(g.Cell(0, 1).Digits.Count(), 0);
}

TEST(NextMoveTest, ASolvedGridSwitchesInTheValuePhaseAndStopsInTheCandidatePhase)
{
    TSudoku g;
    Load(g, SolvedText);
    EXPECT_TRUE(g.NextMove(true));
    EXPECT_EQ(g.LastRule, TRuleId::SwitchToCandidates);
    EXPECT_FALSE(g.NextMove(true));
    EXPECT_FALSE(g.NextMove(false)); // asked twice on the same digits
}

TEST(NextMoveTest, HintThenStepAfterAnEditUsesTheEditedDigits)
{
    TSudoku g;
    g.LoadPuzzle(1);
    ASSERT_TRUE(g.NextMove(false));
    // The user removes a given: the next search must see it.
    int hinted = -1;
    for (int i = 0; i < 81; ++i)
        if (g.Cells[i].HintDigit != 0)
            hinted = i;
    ASSERT_GE(hinted, 0);
    g.Cells[hinted].Digits.SetSingle(g.Cells[hinted].HintDigit);
    ASSERT_TRUE(g.NextMove(true));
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

    void HintFound(const TSudoku& Grid) override
    {
        FSwitch = Grid.LastRule == TRuleId::SwitchToCandidates;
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

    void StepMade(const TSudoku& Grid, bool Moved) override
    {
        ASSERT_TRUE(Moved || FSwitch);
        for (int i = 0; i < 81; ++i) {
            const TDigits& now = Grid.Cells[i].Digits;
            const int solution = FSolution[i] - '0';
            ASSERT_TRUE(now.Contains(solution) || now.Count() == 0)
                << "cell " << i << " lost its solution digit " << solution << " by " << RuleName(Grid.LastRule);
            if (!FSwitch) {
                ASSERT_EQ(now, FExpected[i]) << "cell " << i << " after " << RuleName(Grid.LastRule);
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
               TextOf(c.ReasonDigits) + "/" + std::to_string(c.InLine);
        for (TFieldMark m : {TFieldMark::fmSelected, TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged})
            out += c.Marks.Contains(m) ? '1' : '0';
        for (int d = 1; d <= 9; ++d)
            out += c.ConflictDigits.Contains(d) ? char('0' + d) : '.';
        out += ' ';
    }
    return out;
}

struct TStateLog final : TSolveListener {
    std::vector<std::string> States;
    void HintFound(const TSudoku& Grid) override { States.push_back(GridState(Grid)); }
    void StepMade(const TSudoku& Grid, bool) override { States.push_back(GridState(Grid)); }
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
        TStateLog log;
        const TSolveResult result = SolveSudoku(solved, &log);

        TSudoku plain;
        Load(plain, p);
        plain.Cell(0, 0).MarkSameDigit();
        std::vector<std::string> states;
        bool last = false;
        while (!plain.HasConflict(false)) {
            if (!(last = plain.NextMove(false)))
                break;
            states.push_back(GridState(plain));
            last = plain.NextMove(true);
            states.push_back(GridState(plain));
            if (plain.IsSolved())
                break;
        }
        ASSERT_EQ(log.States.size(), states.size());
        for (std::size_t i = 0; i < states.size(); ++i)
            ASSERT_EQ(log.States[i], states[i]) << "after call " << i;
        EXPECT_EQ(GridState(solved), GridState(plain));
        EXPECT_EQ(result == TSolveResult::Solved, last);
    }
}

TEST(SolveSudokuTest, HintAndStepAgreeOnTheFixedBuiltInPuzzles)
{
    // Solutions from qqwing; puzzle 46 is not finished, but never wrong.
    const std::pair<int, std::string_view> cases[] = {
        {1, "472531869859642317163987254318726495597314682624859173936478521741265938285193746"},
        {2, "589673142426519378713824569394756281268941753175382496951438627637295814842167935"},
        {3, "912637458643859721875412639187345962369271584524968317498526173251793846736184295"},
        {46, "615978423823461795479253186962184357534796218781325649357812964248639571196547832"},
    };
    for (const auto& [number, solution] : cases) {
        SCOPED_TRACE(number);
        TSudoku g;
        g.LoadPuzzle(number);
        TAgreementCheck check(solution);
        SolveSudoku(g, &check);
        EXPECT_GT(check.Steps, 10);
    }
}

} // namespace
} // namespace brenlow::test
