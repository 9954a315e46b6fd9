/*
 * Pins down how a digit set spells itself and what counts as a value, then how a cell edits,
 * copies and clears its state. The text is the base of the rest: the count is its length, and the
 * value is its digit when the text is one character long. The cell tests build on this by setting
 * digits and marks and reading them back.
 */
#include "GridFixtures.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

TEST(TDigitsTest, TextIsAscendingWhateverTheOrderOfInclusion)
{
    for (auto order : {std::vector{9, 1, 4}, std::vector{4, 9, 1}, std::vector{1, 4, 9}}) {
        TDigits d;
        for (int v : order)
            d.Include(v);
        EXPECT_EQ(TextOf(d), "149");
        EXPECT_EQ(d.Count(), 3);
        EXPECT_EQ(d.Value(), 0);
    }
}

TEST(TDigitsTest, CountIsTheTextLengthAndValueComesFromTheText)
{
    struct Case {
        const char* Name;
        std::vector<int> Members;
        const char* Text;
        int Count;
        int Value;
    };
    // Members are joined without separators: 3, 64, 99, 100 and 255 give 1 + 2 + 2 + 3 + 3 = 11
    // characters, so Count is not the number of members once one exceeds 9. A value of 0 covers
    // the empty set, the set holding just 0 and longer texts alike.
    const Case cases[] = {
        {"empty", {}, "", 0, 0},
        {"single digit", {7}, "7", 1, 7},
        {"zero alone spells 0", {0}, "0", 1, 0},
        {"two-digit member", {12}, "12", 2, 0},
        {"wide members", {3, 64, 99, 100, 255}, "36499100255", 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDigits d;
        TDigitSet s;
        for (int v : c.Members)
            s.Include(v);
        d.SetMembers(s);
        EXPECT_EQ(TextOf(d), c.Text);
        EXPECT_EQ(d.Count(), c.Count);
        EXPECT_EQ(d.Value(), c.Value);
    }
}

TEST(TDigitsTest, ContainsIsFalseOutsideTheRange)
{
    TDigits d;
    // Both ends are members, so an argument cut to eight bits, -1 to 255 or 256 to 0, would
    // wrongly answer true below.
    d.SetMembers(TDigitSet::Of({0, 255}));
    EXPECT_TRUE(d.Contains(0));
    EXPECT_TRUE(d.Contains(255));
    EXPECT_FALSE(d.Contains(-1));
    EXPECT_FALSE(d.Contains(256));
    d.Exclude(255);
    d.Exclude(4); // not a member: nothing happens
    EXPECT_EQ(TextOf(d), "0");
    d.SetSingle(3);
    EXPECT_EQ(TextOf(d), "3");
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
}

TEST(TSudFieldTest, ToggleDigit)
{
    struct Case {
        const char* Name;
        const char* Before;
        std::vector<int> Toggles;
        // What the last toggle returned; the results of earlier ones are overwritten.
        bool LastResult;
        const char* After;
    };
    const Case cases[] = {
        {"twice the same digit", "", {5, 5}, true, ""},
        {"two digits become candidates", "", {5, 7}, true, "57"},
        {"zero empties the cell", "358", {0}, true, ""},
        {"ten is refused", "3", {10}, false, "3"},
        {"minus one is refused", "3", {-1}, false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSudField f(0, 0);
        // Filled through Include so that the starting digits do not depend on the method under
        // test.
        for (const char* p = c.Before; *p; ++p)
            f.Digits.Include(*p - '0');
        bool result = false;
        for (int d : c.Toggles)
            result = f.ToggleDigit(d);
        EXPECT_EQ(result, c.LastResult);
        EXPECT_EQ(TextOf(f.Digits), c.After);
    }
}

TEST(TSudFieldTest, AssignKeepsTheTargetsPositionAndUnits)
{
    TSudoku g;
    TSudField& source = g.Cell(1, 2);
    source.Digits.SetSingle(7);
    source.SetHintDigit(7);
    source.AddStrike(3);
    source.SetReason(7);
    source.MarkChanged();
    source.AddConflict(TDigitSet::Of({7}));
    // Shares no unit with the source, whose units are 2, 10 and 18. Here they are row 6, column 9
    // + 8 = 17 and box 18 + 8 = 26, so a copied index would show.
    TSudField& target = g.Cell(8, 6);
    target.Assign(source);
    EXPECT_EQ(target.Col(), 8);
    EXPECT_EQ(target.Row(), 6);
    EXPECT_EQ(target.UnitIndex, (std::array<int, 3>{6, 17, 26}));
    EXPECT_EQ(target.Value(), 7);
    EXPECT_EQ(target.HintDigit, 7);
    EXPECT_EQ(TextOf(target.StrikeDigits), "3");
    EXPECT_EQ(TextOf(target.ReasonDigits), "7");
    EXPECT_TRUE(target.Marks.Contains(TFieldMark::fmChanged));
    EXPECT_TRUE(target.ConflictDigits.Contains(7));
}

TEST(TSudFieldTest, ResetMarksRemovesEveryMark)
{
    TSudField f(0, 0);
    f.Digits.SetSingle(4);
    f.Marks = {TFieldMark::fmSameDigit, TFieldMark::fmHintUnit,
               TFieldMark::fmChanged};
    f.SetHintDigit(4);
    f.AddStrike(2);
    f.SetReasonDigits(TDigitSet::Of({1, 2}));
    f.AddConflict(TDigitSet::Of({4}));
    f.ResetMarks();
    EXPECT_TRUE(f.Marks.Empty());
    EXPECT_EQ(f.HintDigit, 0);
    EXPECT_EQ(f.StrikeDigits.Count(), 0);
    EXPECT_EQ(f.ReasonDigits.Count(), 0);
    EXPECT_TRUE(f.ConflictDigits.Empty());
    EXPECT_EQ(f.Value(), 4); // digits are not marks
}

TEST(TSudFieldTest, SetReasonReplacesTheReason)
{
    TSudField f(0, 0);
    f.SetReasonDigits(TDigitSet::Of({2, 6}));
    // Adding to the earlier reason instead of replacing it would give 256.
    f.SetReason(5);
    EXPECT_EQ(TextOf(f.ReasonDigits), "5");
}

} // namespace
} // namespace brenlow::test
