#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace brenlow::test {
namespace {

TEST(TSudokuChecksTest, TooFewValuesCountsSingleDigitCellsOnly)
{
    TSudoku g;
    for (int i = 0; i < 9; ++i)
        g.Cells[i * 9].Digits.SetSingle(5); // nine 5s in column 0: conflicting, but values
    EXPECT_TRUE(g.TooFewValues());
    g.Cell(4, 4).Digits.SetMembers(TDigitSet::Of({1, 2}));
    EXPECT_TRUE(g.TooFewValues());
    g.Cell(4, 4).Digits.SetSingle(1);
    EXPECT_FALSE(g.TooFewValues());
}

TEST(TSudokuChecksTest, RepeatedValuesAreAllMarkedInEitherMode)
{
    for (bool candidateMode : {false, true}) {
        SCOPED_TRACE(candidateMode);
        TSudoku g;
        g.CandidateMode = candidateMode;
        g.Cell(1, 0).Digits.SetSingle(4);
        g.Cell(5, 0).Digits.SetSingle(4);
        g.Cell(5, 7).Digits.SetSingle(4); // also repeats in column 5
        g.Cell(8, 8).Digits.SetSingle(4); // repeats nowhere
        g.Cell(0, 0).AddConflict(TDigitSet::Of({9})); // stale, cleared by the check
        EXPECT_TRUE(g.MarkConflictsOrRefill());
        EXPECT_EQ(g.Cell(1, 0).ConflictDigits, TDigitSet::Of({4}));
        EXPECT_EQ(g.Cell(5, 0).ConflictDigits, TDigitSet::Of({4}));
        EXPECT_EQ(g.Cell(5, 7).ConflictDigits, TDigitSet::Of({4}));
        EXPECT_TRUE(g.Cell(8, 8).ConflictDigits.Empty());
        EXPECT_TRUE(g.Cell(0, 0).ConflictDigits.Empty());
    }
}

TEST(TSudokuChecksTest, ThreeEqualPairsInAUnitConflictOnlyInCandidateMode)
{
    struct Case {
        std::vector<int> Rows; // of column 3, each holding 2 and 7
        bool Conflict;         // in candidate mode
    } cases[] = {{{1, 4}, false}, {{1, 4, 6}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rows.size());
        TSudoku g;
        for (int r : c.Rows)
            Put(g, 3, r, "27");
        EXPECT_FALSE(g.MarkConflictsOrRefill()) << "never in the value phase";
        g.CandidateMode = true;
        EXPECT_EQ(g.MarkConflictsOrRefill(), c.Conflict);
        for (int r : c.Rows)
            EXPECT_EQ(g.Cell(3, r).ConflictDigits, c.Conflict ? TDigitSet::Of({2, 7}) : TDigitSet());
    }
}

TEST(TSudokuChecksTest, PairTriplesStopAtTheFirstUnitButMarkAFourthCell)
{
    TProbe g;
    for (int c : {0, 2, 4, 8})
        Put(g, c, 0, "13"); // row 0: four equal pairs
    for (int c : {0, 1, 2})
        Put(g, c, 5, "89"); // row 5: a second triple, never reached
    EXPECT_TRUE(g.MarkPairTriples());
    for (int c : {0, 2, 4, 8})
        EXPECT_EQ(g.Cell(c, 0).ConflictDigits, TDigitSet::Of({1, 3}));
    EXPECT_TRUE(g.Cell(0, 5).ConflictDigits.Empty());
}

TEST(TSudokuChecksTest, EmptiedCellsAreRefilledOnlyByTheFullCheck)
{
    TSudoku g;
    g.LoadPuzzle(1);
    g.CandidateMode = true; // the user emptied (0,0) after the switch; it has no digit
    EXPECT_FALSE(g.MarkConflicts());
    EXPECT_EQ(g.Cell(0, 0).Digits.Count(), 0);
    EXPECT_FALSE(g.MarkConflictsOrRefill());
    // Row 0 holds 5 and 6, column 0 holds 8, 1, 3, box 0 holds 8, 9, 1, 6.
    EXPECT_EQ(TextOf(g.Cell(0, 0).Digits), "247");
}

TEST(TSudokuChecksTest, ADeadCellIsAConflictAndStaysEmpty)
{
    TSudoku g;
    g.CandidateMode = true;
    for (int c = 1; c < 9; ++c) // (0,0) empty, the rest of row 0 holds 1..8
        g.Cell(c, 0).Digits.SetSingle(c);
    g.Cell(0, 4).Digits.SetSingle(9);
    EXPECT_TRUE(g.MarkConflictsOrRefill());
    EXPECT_EQ(g.Cell(0, 0).Digits.Count(), 0);
    // The walk goes on after the dead cell: (0,1) sees 9 in its column and 1, 2 in its box.
    EXPECT_EQ(TextOf(g.Cell(0, 1).Digits), "345678");
}

TEST(TSudokuChecksTest, RefillAndComputeSeeEarlierSinglesOfTheSameWalk)
{
    // Row 0 holds 1..7 in columns 2..8; (0,0) and (1,0) are empty, and 8 is
    // a value in column 0 further down. (0,0) can only be 9; once it is, (1,0)
    // has 8 left, although 8 and 9 were both free for it before the walk.
    for (bool viaCompute : {false, true}) {
        SCOPED_TRACE(viaCompute);
        TProbe g;
        for (int c = 2; c < 9; ++c)
            g.Cell(c, 0).Digits.SetSingle(c - 1);
        g.Cell(0, 5).Digits.SetSingle(8);
        if (viaCompute) {
            Put(g, 1, 0, "45"); // typed candidates are replaced
            EXPECT_TRUE(g.ComputeCandidates());
        } else {
            EXPECT_FALSE(g.RefillEmptyCells());
        }
        EXPECT_EQ(TextOf(g.Cell(0, 0).Digits), "9");
        EXPECT_EQ(TextOf(g.Cell(1, 0).Digits), "8");
        EXPECT_EQ(TextOf(g.Cell(0, 1).Digits), "234567");
    }
}

TEST(TSudokuChecksTest, ComputeCandidatesReportsWhetherAnyCellLackedAValue)
{
    TSudoku g;
    Load(g, SolvedText);
    EXPECT_FALSE(g.ComputeCandidates());
    g.Cell(4, 4).Digits.Clear();
    EXPECT_TRUE(g.ComputeCandidates());
    EXPECT_EQ(g.Cell(4, 4).Value(), SolvedText[40] - '0');
}

TEST(TSudokuChecksTest, IsSolvedChangesNothingAndTheSolvedMarksClearOnRequest)
{
    TSudoku g;
    Load(g, SolvedText);
    g.Cell(0, 0).SetHintDigit(5);
    g.Cell(1, 0).MarkChanged();
    g.Cell(2, 0).MarkSameDigit();
    g.Cell(3, 0).AddStrike(2);
    ASSERT_TRUE(g.SelectFromKeyboard(4, 0));
    g.Cell(2, 0).MarkSameDigit();
    EXPECT_TRUE(std::as_const(g).IsSolved());
    EXPECT_EQ(g.Cell(0, 0).HintDigit, 5) << "the query leaves every mark";
    EXPECT_TRUE(g.Cell(1, 0).Marks.Contains(TFieldMark::fmChanged));
    EXPECT_TRUE(g.Cell(2, 0).Marks.Contains(TFieldMark::fmSameDigit));
    EXPECT_EQ(g.Cell(3, 0).StrikeDigits.Count(), 1);
    g.ClearSolvedMarks();
    EXPECT_EQ(g.Cell(0, 0).HintDigit, 0);
    EXPECT_FALSE(g.Cell(1, 0).Marks.Contains(TFieldMark::fmChanged));
    EXPECT_FALSE(g.Cell(2, 0).Marks.Contains(TFieldMark::fmSameDigit));
    EXPECT_EQ(g.Cell(3, 0).StrikeDigits.Count(), 0);
    EXPECT_EQ(g.SelectedCell(), geometry::CellIndex(4, 0));

    std::string repeated(SolvedText);
    std::swap(repeated[0], repeated[1]); // rows still hold 1..9, columns do not
    Load(g, repeated);
    g.Cell(0, 0).SetHintDigit(5);
    EXPECT_FALSE(g.IsSolved());
    EXPECT_EQ(g.Cell(0, 0).HintDigit, 5);

    Load(g, SolvedText);
    Put(g, 8, 8, "39");
    EXPECT_FALSE(g.IsSolved());
}

} // namespace
} // namespace brenlow::test
