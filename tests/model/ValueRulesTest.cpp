#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brenlow::test {
namespace {

using Cells = std::vector<std::string>;

TEST(ValueRulesTest, NoneFindsAMoveOnAnEmptyGrid)
{
    TProbe g;
    for (bool execute : {false, true}) {
        EXPECT_FALSE(g.Apply(TRuleId::CrossHatchBox, execute));
        EXPECT_FALSE(g.Apply(TRuleId::LastEmptyCell, execute));
        EXPECT_FALSE(g.Apply(TRuleId::OnlyPossibleDigit, execute));
    }
}

// 5s at r1c5, r2c8, r5c1 and r8c2 leave box 0 only r3c3 for a 5.
struct CrossHatchTest : ::testing::Test {
    TProbe G;
    void SetUp() override
    {
        for (auto [col, row] : {std::pair{4, 0}, {7, 1}, {0, 4}, {1, 7}})
            G.Cell(col, row).Digits.SetSingle(5);
    }
};

TEST_F(CrossHatchTest, HintMarksTheDigitTheReasonsAndTheirLines)
{
    EXPECT_TRUE(G.Apply(TRuleId::CrossHatchBox, false));
    EXPECT_EQ(G.Cell(2, 2).HintDigit, 5);
    EXPECT_EQ(G.Cell(2, 2).Digits.Count(), 0);
    for (auto [col, row] : {std::pair{4, 0}, {7, 1}, {0, 4}, {1, 7}})
        EXPECT_EQ(TextOf(G.Cell(col, row).ReasonDigits), "5");
    Cells expected;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (r <= 1 || c <= 1)
                expected.push_back(CellName(c, r));
    EXPECT_EQ(CellsWith(G, TFieldMark::fmHintUnit), expected);
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmChanged).empty());
}

TEST_F(CrossHatchTest, StepPlacesTheDigitAndSetsNoHintMark)
{
    Put(G, 2, 2, "19"); // typed candidates are replaced
    EXPECT_TRUE(G.Apply(TRuleId::CrossHatchBox, true));
    EXPECT_EQ(G.Cell(2, 2).Value(), 5);
    EXPECT_EQ(CellsWith(G, TFieldMark::fmChanged), Cells{"r3c3"});
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmHintUnit).empty());
    EXPECT_TRUE(std::all_of(G.Cells.begin(), G.Cells.end(), [](auto& c) { return c.ReasonDigits.Count() == 0; }));
}

TEST_F(CrossHatchTest, DigitsAreTriedBeforeBoxes)
{
    // The 5 pattern again for 3, and a 2 that only r9c9 of box 8 can take.
    for (auto [col, row] : {std::pair{4, 0}, {7, 1}, {0, 4}, {1, 7}})
        G.Cell(col, row).Digits.SetSingle(3);
    for (auto [col, row] : {std::pair{4, 6}, {0, 7}, {6, 1}, {7, 4}})
        G.Cell(col, row).Digits.SetSingle(2);
    EXPECT_TRUE(G.Apply(TRuleId::CrossHatchBox, true));
    EXPECT_EQ(G.Cell(8, 8).Value(), 2);
    EXPECT_EQ(G.Cell(2, 2).Digits.Count(), 0);
}

TEST_F(CrossHatchTest, ABoxHoldingTheDigitGivesNoMove)
{
    G.Cell(1, 1).Digits.SetSingle(5); // box 0 has its 5 now (conflicts do not matter here)
    G.Cell(1, 7).Digits.Clear();
    EXPECT_FALSE(G.Apply(TRuleId::CrossHatchBox, false));
}

TEST(ValueRulesTest, LastEmptyCellFillsTheUnitsMissingDigit)
{
    for (bool execute : {false, true}) {
        SCOPED_TRACE(execute);
        TProbe g;
        for (int c = 0; c < 9; ++c)
            if (c != 6)
                g.Cell(c, 3).Digits.SetSingle(c < 6 ? c + 1 : c); // 1..6, 7, 8; 9 is missing
        Put(g, 6, 3, "24");
        EXPECT_TRUE(g.Apply(TRuleId::LastEmptyCell, execute));
        if (execute) {
            EXPECT_EQ(g.Cell(6, 3).Value(), 9);
            EXPECT_EQ(CellsWith(g, TFieldMark::fmChanged), Cells{"r4c7"});
        } else {
            EXPECT_EQ(g.Cell(6, 3).HintDigit, 9);
            EXPECT_EQ(TextOf(g.Cell(6, 3).Digits), "24");
            EXPECT_EQ(CellsWith(g, TFieldMark::fmHintUnit).size(), 9U);
            EXPECT_TRUE(g.Cell(0, 3).Marks.Contains(TFieldMark::fmHintUnit));
        }
    }
}

TEST(ValueRulesTest, LastEmptyCellSkipsUnitsMissingTwoDigits)
{
    TProbe g;
    for (int c = 0; c < 7; ++c)
        g.Cell(c, 0).Digits.SetSingle(c + 1);
    EXPECT_FALSE(g.Apply(TRuleId::LastEmptyCell, false));
    g.Cell(7, 0).Digits.SetSingle(8);
    EXPECT_TRUE(g.Apply(TRuleId::LastEmptyCell, true));
    EXPECT_EQ(g.Cell(8, 0).Value(), 9);
}

// r5c5's row holds 1, 2, 3, its column 3, 4, 5 and its box 5, 6, 7, 8:
// only 9 is left for it.
struct OnlyPossibleDigitTest : ::testing::Test {
    TProbe G;
    void SetUp() override
    {
        const struct { int Col, Row, Digit; } values[] = {
            {0, 4, 1}, {1, 4, 2}, {7, 4, 3},                     // row 4
            {4, 0, 3}, {4, 1, 4}, {4, 8, 5},                     // column 4
            {3, 3, 5}, {5, 3, 6}, {3, 5, 7}, {5, 5, 8},          // box 4
        };
        for (auto v : values)
            G.Cell(v.Col, v.Row).Digits.SetSingle(v.Digit);
    }
};

TEST_F(OnlyPossibleDigitTest, HintExplainsEachOtherDigitOnce)
{
    EXPECT_TRUE(G.Apply(TRuleId::OnlyPossibleDigit, false));
    EXPECT_EQ(G.Cell(4, 4).HintDigit, 9);
    Cells reasons;
    for (const TSudField& c : G.Cells)
        if (c.ReasonDigits.Count() != 0)
            reasons.push_back(CellName(c).append("=").append(TextOf(c.ReasonDigits)));
    EXPECT_EQ(reasons, (Cells{"r2c5=4", "r4c6=6", "r5c1=1", "r5c2=2", "r5c8=3", "r6c4=7", "r6c6=8", "r9c5=5"}));
    EXPECT_EQ(CellsWith(G, TFieldMark::fmHintUnit).size(), 21U); // row, column and box together
}

TEST_F(OnlyPossibleDigitTest, StepPlacesAndTypedCellsArePassedOver)
{
    EXPECT_TRUE(G.Apply(TRuleId::OnlyPossibleDigit, true));
    EXPECT_EQ(G.Cell(4, 4).Value(), 9);
    Put(G, 4, 4, "19");
    EXPECT_FALSE(G.Apply(TRuleId::OnlyPossibleDigit, true));
}

} // namespace
} // namespace brenlow::test
