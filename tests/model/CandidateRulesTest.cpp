/*
 * Applies one candidate rule at a time to small hand-made grids. Each table case runs twice from
 * identical grids: as a hint, which must set marks and leave the digits alone, and as a step,
 * which must change the digits and set no hint marks. Further tests repeat a subset search after a
 * cell has changed, and give rules near misses in which they must find nothing. Marks and changes
 * are compared as text.
 */
#include "BL_RuleTable.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// Col and Row count from 0, column first, while the expected texts count from 1, row first: {5, 0,
// "17"} is r1c6 holding 1 and 7.
struct TCellSpec {
    int Col, Row;
    const char* Digits;
};

// One rule on a grid in candidate mode whose other cells are empty: the
// marks of its hint and the changes of its step.
struct RuleCase {
    const char* Name;
    TRuleId Rule;
    std::vector<TCellSpec> Cells;
    const char* Strikes;   // "rRcC:DIGITS ..."
    const char* Reasons;   // "rRcC:DIGITS ..."
    // Units number the rows 0 to 8, the columns 9 to 17 and the boxes 18 to 26, so U13 is column 4
    // and U22 the centre box.
    const char* HintUnits; // cell names and U<n> for whole units
    // A minus lists removed digits and an equals sign a placed one: r3c1 going from 248 to 4 reads
    // r3c1=4, not r3c1-28.
    const char* Changes;   // as brenlow-solve's trace writes them
};

// Some grids hold a second possible move, which pins the search order: in the first case the 3 in
// r6c5 could clear r7c5, but only the 7 in r1c1 acts. In the full segment case r1c1 to r1c3 are
// taken and r2c6 is 4, so the first box can hold 4 only in its bottom row, and r3c4 and r3c9 lose
// theirs. In the band case two boxes use up the top and middle rows for 3, so r2c8 loses it.
const RuleCase Cases[] = {
    {"a value leaves its row, column and box",
     TRuleId::ClearValueFromPeers,
     {{0, 0, "7"}, {5, 0, "17"}, {0, 6, "27"}, {1, 1, "78"}, {1, 0, "79"}, {4, 5, "3"}, {4, 6, "35"}},
     "r1c2:7 r1c6:7 r2c2:7 r7c1:7", "r1c1:7", "U0 U9 U18", "r1c2-7 r1c6-7 r2c2-7 r7c1-7"},
    {"only the units with a peer holding the value are marked",
     TRuleId::ClearValueFromPeers, {{4, 4, "5"}, {3, 3, "59"}},
     "r4c4:5", "r5c5:5", "U22", "r4c4-5"},
    {"a digit with one place in a row",
     TRuleId::OnlyPlaceInUnit, {{0, 2, "248"}, {1, 2, "28"}, {2, 2, "29"}},
     "r3c1:28", "r3c1:4", "U2", "r3c1=4"},
    {"units before digits: row 0's 9 before column 0's 1",
     TRuleId::OnlyPlaceInUnit,
     {{3, 0, "57"}, {4, 0, "57"}, {5, 0, "579"}, {0, 4, "12"}, {0, 5, "23"}, {0, 6, "23"}},
     "r1c6:57", "r1c6:9", "U0", "r1c6=9"},
    {"a full segment and one value in the band",
     TRuleId::FullSegmentLine,
     {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "456"}, {6, 0, "478"}, {5, 1, "4"},
      {3, 2, "48"}, {8, 2, "49"}, {0, 2, "45"}, {1, 2, "56"}},
     "r3c4:4 r3c9:4", "r1c4:4 r1c7:4 r2c6:4 r3c1:4",
     "r3c1 r3c2 r3c3 r2c4 r2c5 r2c6 r1c4 r1c5 r1c6 r1c7 r1c8 r1c9", "r3c4-4 r3c9-4"},
    {"a box holds a digit on one row only",
     TRuleId::LockedInBox, {{0, 1, "69"}, {2, 1, "36"}, {5, 1, "46"}, {8, 1, "16"}, {1, 0, "12"}},
     "r2c6:6 r2c9:6", "r2c1:6 r2c3:6", "U1 U18", "r2c6-6 r2c9-6"},
    {"a box holds a digit on one column only",
     TRuleId::LockedInBox, {{4, 3, "59"}, {4, 5, "15"}, {4, 0, "58"}, {4, 8, "25"}, {3, 1, "57"}},
     "r1c5:5 r9c5:5", "r4c5:5 r6c5:5", "U13 U22", "r1c5-5 r9c5-5"},
    {"two boxes of a band on two rows leave the third box one row",
     TRuleId::LockedInBand, {{0, 0, "13"}, {4, 1, "34"}, {7, 1, "35"}, {8, 2, "36"}},
     "r2c8:3", "r1c1:3 r2c5:3 r2c8:3 r3c9:3", "r1c1 r1c2 r1c3 r2c4 r2c5 r2c6 r3c7 r3c8 r3c9", "r2c8-3"},
    {"a row holds a digit within one box only",
     TRuleId::LockedInLine, {{6, 4, "18"}, {8, 4, "28"}, {7, 3, "48"}, {6, 5, "58"}, {0, 3, "38"}},
     "r4c8:8 r6c7:8", "r5c7:8 r5c9:8", "U4", "r4c8-8 r6c7-8"},
    {"hidden pair",
     TRuleId::HiddenSubset, {{2, 0, "137"}, {5, 0, "379"}, {0, 0, "19"}},
     "r1c3:1 r1c6:9", "r1c3:37 r1c6:37", "U0", "r1c3-1 r1c6-9"},
    {"a hidden pair in the last box comes before a hidden triple in the first row",
     TRuleId::HiddenSubset,
     {{0, 0, "458"}, {1, 0, "568"}, {2, 0, "468"}, {6, 6, "129"}, {8, 8, "12"}},
     "r7c7:9", "r7c7:12 r9c9:12", "U26", "r7c7-9"},
    {"a hidden pair with nothing else to remove is passed over",
     TRuleId::HiddenSubset, {{0, 0, "12"}, {1, 0, "12"}, {0, 1, "345"}, {4, 1, "34"}},
     "r2c1:5", "r2c1:34 r2c5:34", "U1", "r2c1-5"},
    {"naked pair",
     TRuleId::NakedSubset,
     {{3, 0, "236"}, {3, 1, "26"}, {3, 2, "1478"}, {3, 3, "1478"}, {3, 4, "1478"}, {3, 5, "26"},
      {3, 6, "1478"}, {3, 7, "69"}, {3, 8, "1478"}},
     "r1c4:26 r8c4:6", "r2c4:26 r6c4:26", "U12", "r1c4-26 r8c4-6"},
    {"naked triple of three pairs",
     TRuleId::NakedSubset,
     {{0, 4, "12"}, {1, 4, "23"}, {2, 4, "13"}, {3, 4, "1456789"}, {4, 4, "1456789"}, {5, 4, "1456789"},
      {6, 4, "1456789"}, {7, 4, "1456789"}, {8, 4, "1456789"}, {0, 3, "456789"}, {1, 3, "456789"},
      {2, 3, "456789"}, {0, 5, "456789"}, {1, 5, "456789"}, {2, 5, "456789"}},
     "r5c4:1 r5c5:1 r5c6:1 r5c7:1 r5c8:1 r5c9:1", "r5c1:123 r5c2:123 r5c3:123", "U4",
     "r5c4-1 r5c5-1 r5c6-1 r5c7-1 r5c8-1 r5c9-1"},
};

// Builds a new grid on each call, so hint and step start alike and the step sees no marks left by
// the hint.
TProbe MakeGrid(const RuleCase& C)
{
    TProbe g;
    g.CandidateMode = true;
    for (const TCellSpec& s : C.Cells)
        Put(g, s.Col, s.Row, s.Digits);
    return g;
}

class CandidateRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CandidateRuleTest, HintMarksTheMoveAndStepMakesIt)
{
    const RuleCase& c = GetParam();
    TProbe hint = MakeGrid(c);
    const TSudoku before = TSudoku::CreateCopy(hint);
    ASSERT_TRUE(hint.Apply(c.Rule, /*Execute=*/false));
    EXPECT_EQ(StrikesText(hint), c.Strikes);
    EXPECT_EQ(ReasonsText(hint), c.Reasons);
    EXPECT_EQ(CellsWith(hint, TFieldMark::fmHintUnit), ExpandCells(c.HintUnits));
    EXPECT_EQ(ChangesText(before, hint, false), "") << "a hint changes no digit";

    TProbe step = MakeGrid(c);
    ASSERT_TRUE(step.Apply(c.Rule, /*Execute=*/true));
    EXPECT_EQ(ChangesText(before, step, IsPlacementRule(c.Rule)), c.Changes);
    std::vector<std::string> changed;
    // Walks the cells by index because the vectors are compared element by element, so the order
    // of the names counts too.
    for (int i = 0; i < 81; ++i)
        if (!(before.Cells[i].Digits == step.Cells[i].Digits))
            changed.push_back(CellName(step.Cells[i]));
    EXPECT_EQ(CellsWith(step, TFieldMark::fmChanged), changed);
    EXPECT_EQ(StrikesText(step) + ReasonsText(step), "") << "a step sets no hint mark";
    EXPECT_TRUE(CellsWith(step, TFieldMark::fmHintUnit).empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, CandidateRuleTest, ::testing::ValuesIn(Cases),
                         [](const auto& Info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs distinct names, so two cases must differ in more than
                             // punctuation.
                             std::string name;
                             for (const char* p = Info.param.Name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(CandidateRulesTest, SubsetsAreSoughtAgainWhereCellsChanged)
{
    // The first search finds no subset anywhere, and the grid keeps that;
    // a cell given other digits brings its units back into the search.
    struct Case {
        const char* Name;
        TRuleId Rule;
        std::vector<TCellSpec> Cells;
        TCellSpec Change;
        const char* Strikes;
    } cases[] = {
        {"a second cell in the row", TRuleId::NakedSubset, {{0, 0, "12"}}, {1, 0, "13"}, "r1c2:1"},
        {"a digit more in a cell of the triple", TRuleId::HiddenSubset, {{0, 0, "12"}, {1, 0, "13"}, {2, 0, "23"}},
         {2, 0, "234"}, "r1c3:4"},
    };
    for (const Case& c : cases) {
        TProbe g;
        g.CandidateMode = true;
        for (const TCellSpec& s : c.Cells)
            Put(g, s.Col, s.Row, s.Digits);
        // This failing call is part of the set-up, as it makes the grid remember an empty search.
        // In the second case 12, 13 and 23 form a triple with nothing to strike; once the third
        // cell is 234, its 4 is surplus.
        EXPECT_FALSE(g.Apply(c.Rule, /*Execute=*/false)) << c.Name;
        Put(g, c.Change.Col, c.Change.Row, c.Change.Digits);
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false)) << c.Name;
        EXPECT_EQ(StrikesText(g), c.Strikes) << c.Name;
    }
}

TEST(CandidateRulesTest, NoMoveWithoutTheirPattern)
{
    // Each grid falls just short of its rule's pattern. In the band case 3 lies on the top row in
    // both r1c1 and r1c5, so the two boxes do not use up two rows as they do in the table above,
    // where the second is r2c5.
    struct Case {
        const char* Name;
        TRuleId Rule;
        std::vector<TCellSpec> Cells;
    } cases[] = {
        {"candidates computed from the values have no peer to clear", TRuleId::ClearValueFromPeers,
         {{0, 0, "7"}, {1, 0, "12"}}},
        {"a digit held by one value cell is no single", TRuleId::OnlyPlaceInUnit, {{0, 0, "7"}}},
        {"a line with two full segments", TRuleId::FullSegmentLine,
         {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "5"}, {4, 0, "6"}, {5, 0, "7"}, {4, 1, "4"}, {3, 2, "48"}}},
        {"boxes whose digit lies on two lines", TRuleId::LockedInBox,
         {{0, 0, "16"}, {1, 1, "26"}, {5, 0, "36"}, {4, 2, "46"}}},
        {"a box whose single line holds the digit nowhere else", TRuleId::LockedInBox, {{0, 1, "69"}, {2, 1, "36"}}},
        {"two boxes confining a digit to the same row", TRuleId::LockedInBand,
         {{0, 0, "13"}, {4, 0, "38"}, {7, 1, "39"}}},
        {"a row whose digit's box holds it nowhere else", TRuleId::LockedInLine, {{6, 4, "18"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TProbe g;
        g.CandidateMode = true;
        for (const TCellSpec& s : c.Cells)
            Put(g, s.Col, s.Row, s.Digits);
        const TSudoku before = TSudoku::CreateCopy(g);
        // Executed rather than hinted, so a move found by mistake would also show in the digits
        // and the changed marks.
        EXPECT_FALSE(g.Apply(c.Rule, true));
        EXPECT_EQ(ChangesText(before, g, false), "");
        EXPECT_TRUE(CellsWith(g, TFieldMark::fmChanged).empty());
    }
}

TEST(CandidateRulesTest, ClearValueFromPeersMarksBothUnitsOfAPeerSharingTwo)
{
    TProbe g;
    g.CandidateMode = true;
    Put(g, 0, 0, "4");
    Put(g, 1, 0, "14"); // row 0 and box 0
    ASSERT_TRUE(g.Apply(TRuleId::ClearValueFromPeers, false));
    // r1c2 is struck once, but both units it shares with r1c1 are marked; column 0, U9, has no
    // other cell with a 4 and stays unmarked.
    EXPECT_EQ(CellsWith(g, TFieldMark::fmHintUnit), ExpandCells("U0 U18"));
    EXPECT_EQ(StrikesText(g), "r1c2:4");
}

} // namespace
} // namespace brenlow::test
