/*
 * Checks the grid model without any solving: how cells map to units, what the two loaders replace
 * or refuse, the fixed puzzle texts, and how CreateCopy and Assign differ. The state tests first
 * dirty a grid with digits, marks, a selection or candidate mode, then make one call and compare
 * what remains. Selection events are counted by a TSelectionLog, which must outlive its use by the
 * grid because the handler keeps a pointer to it.
 */
#include "BL_Const.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace brenlow::test {
namespace {

TEST(TSudokuGridTest, UnitsAndUnitIndexFollowTheNumbering)
{
    TSudoku g;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // Cell takes the column first and the row second, while UnitIndex lists the row unit
            // first: column 7, row 4 gives 4, 16 and 18 + 3 * 1 + 2 = 23.
            const TSudField& f = g.Cell(c, r);
            ASSERT_EQ(f.UnitIndex, (std::array<int, 3>{r, 9 + c, 18 + 3 * (r / 3) + c / 3}));
            for (int n = 0; n < 3; ++n) {
                int hits = 0;
                // Comparing addresses proves that Unit refers to the grid's own cell, and one hit
                // in nine that the unit holds it exactly once.
                for (int k = 0; k < 9; ++k)
                    hits += &g.Unit(f.UnitIndex[n], k) == &f;
                EXPECT_EQ(hits, 1);
            }
        }
    // Row 4, column 7 lies in box unit 23, whose members are read row-major.
    EXPECT_EQ(g.Cell(7, 4).UnitIndex[2], 23);
    // Pairs are row then column, the reverse of Cell's arguments; member 5 is row 4, column 8.
    const int expected[9][2] = {{3, 6}, {3, 7}, {3, 8}, {4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(g.Unit(23, k).Row(), expected[k][0]);
        EXPECT_EQ(g.Unit(23, k).Col(), expected[k][1]);
    }
    EXPECT_EQ(&g.Unit(13, 2), &g.Cell(4, 2)); // column 4, member 2
}

TEST(TSudokuGridTest, LoadPuzzleGivesTheTextsDigitsAndClearsEverythingElse)
{
    TSudoku g;
    const geometry::TCellRect pressed = geometry::CellRect(geometry::CellIndex(6, 7));
    g.MouseDown(pressed.Left + 1, pressed.Top + 1);
    ASSERT_TRUE(g.SelectFromKeyboard(2, 1));
    // Attached only after the selection is made, so the log holds nothing but what the loads below
    // raise.
    TSelectionLog log;
    log.Attach(g);
    g.CandidateMode = true;
    // Puzzle 1 has '0' at this cell and at the next three, so any leftover shows up in the loop
    // below.
    g.Cell(0, 0).Digits.SetMembers(TDigitSet::Of({1, 2, 3}));
    g.Cell(3, 3).MarkChanged();
    g.Cell(4, 4).SetHintDigit(5);
    g.Cell(5, 5).AddConflict(TDigitSet::Of({5}));

    g.LoadPuzzle(1);
    const std::string_view text = Sudokus[1];
    for (int i = 0; i < 81; ++i) {
        const TSudField& f = g.Cells[i];
        EXPECT_EQ(f.Value(), text[i] - '0');
        // Counting as well as reading the value keeps a cell with several candidates from passing
        // as an empty one.
        EXPECT_EQ(f.Digits.Count(), text[i] == '0' ? 0 : 1);
        EXPECT_TRUE(f.Marks.Empty());
        EXPECT_EQ(f.HintDigit, 0);
        EXPECT_TRUE(f.ConflictDigits.Empty());
    }
    EXPECT_FALSE(g.CandidateMode);
    EXPECT_EQ(g.SelCol(), -1);
    EXPECT_EQ(g.SelRow(), -1);
    // The braces make a list of one element, so exactly one call is expected, reporting that
    // nothing is selected.
    EXPECT_EQ(log.Calls, std::vector<bool>{false});
    EXPECT_EQ(g.PressedCell(), geometry::CellIndex(6, 7)); // the pressed cell is left alone

    g.LoadPuzzle(0);
    for (const TSudField& f : g.Cells)
        EXPECT_EQ(f.Digits.Count(), 0);
    EXPECT_EQ(log.Calls.size(), 1U); // no selection, no second event
}

TEST(TSudokuGridTest, ALoadOfNothingUsableChangesNothing)
{
    // Both texts hold only digits, so length alone can rule them out.
    struct Case {
        const char* Name;
        std::function<void(TSudoku&)> Load;
    } cases[] = {
        {"a text of 5 characters", [](TSudoku& G) { G.LoadText("12345"); }},
        {"a text of 82 characters", [](TSudoku& G) { G.LoadText(std::string(82, '1')); }},
        {"puzzle -1", [](TSudoku& G) { G.LoadPuzzle(-1); }},
        {"puzzle 86", [](TSudoku& G) { G.LoadPuzzle(86); }},
        {"puzzle 1000", [](TSudoku& G) { G.LoadPuzzle(1000); }},
        {"the lowest int", [](TSudoku& G) { G.LoadPuzzle(std::numeric_limits<int>::min()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSudoku g;
        g.LoadPuzzle(1);
        g.Cell(0, 0).Digits.SetMembers(TDigitSet::Of({2, 3}));
        g.Cell(0, 0).MarkHintUnit();
        g.CandidateMode = true;
        c.Load(g);
        EXPECT_EQ(TextOf(g.Cell(0, 0).Digits), "23");
        // Puzzle 1 has 5 here; a partial load of "12345" would leave 4.
        EXPECT_EQ(TextOf(g.Cell(3, 0).Digits), "5");
        EXPECT_TRUE(g.Cell(0, 0).Marks.Contains(TFieldMark::fmHintUnit));
        EXPECT_TRUE(g.CandidateMode);
    }
}

TEST(TSudokuGridTest, TheBuiltInTableHasTheFixedPuzzles)
{
    // Other tests lean on these entries by number, such as 46 as the puzzle SolveSudoku leaves
    // Stuck, so a changed text affects them too.
    EXPECT_EQ(Sudokus[0], std::string(81, '0'));
    EXPECT_EQ(Sudokus[1], "000500060809000010160087000300026000007010600000850003000470021040000908080003000");
    EXPECT_EQ(Sudokus[2], "000600142026000000700004009000006200060901050005300000900400007000000810842007000");
    EXPECT_EQ(Sudokus[3], "910000050003009021000402000080040902000070000504060010000506000250700800030000095");
    EXPECT_EQ(Sudokus[46], "005008003823000005070200000900100000504706208000005009000002060200000571100500800");
    for (std::string_view t : Sudokus)
        EXPECT_TRUE(IsWellFormedEntry(t)) << t;
    EXPECT_FALSE(IsWellFormedEntry(std::string(80, '0')));
    // This one has the full 81 characters, so only the letter can make it fail.
    EXPECT_FALSE(IsWellFormedEntry(std::string(80, '0') + "x"));
}

TEST(TSudokuGridTest, CreateCopyIsIndependentAndHasNoSelectionOrHandler)
{
    TSudoku source;
    source.LoadPuzzle(1);
    const geometry::TCellRect pressed = geometry::CellRect(geometry::CellIndex(1, 1));
    source.MouseDown(pressed.Left + 1, pressed.Top + 1);
    ASSERT_TRUE(source.SelectFromKeyboard(3, 0));
    TSelectionLog log;
    log.Attach(source);
    source.CandidateMode = true;

    TSudoku copy = TSudoku::CreateCopy(source);
    EXPECT_TRUE(copy.CandidateMode);
    EXPECT_EQ(copy.SelectedCell(), -1);
    EXPECT_EQ(copy.PressedCell(), -1);
    EXPECT_FALSE(copy.OnSelectionChange);
    EXPECT_TRUE(copy.Cell(3, 0).Marks.Contains(TFieldMark::fmSameDigit)); // marks travel along
    EXPECT_EQ(copy.Cell(3, 0).Value(), 5);

    copy.Cell(3, 0).Digits.Clear();
    ASSERT_TRUE(copy.SelectFromKeyboard(3, 0));
    // Selecting and clearing on the copy must not reach the source's handler, which the empty log
    // confirms.
    copy.ClearSelection();
    EXPECT_EQ(source.Cell(3, 0).Value(), 5);
    EXPECT_TRUE(log.Calls.empty());
}

TEST(TSudokuGridTest, AssignCopiesTheSelectionWithoutAnEvent)
{
    TSudoku source, target;
    source.LoadPuzzle(2);
    ASSERT_TRUE(source.SelectFromKeyboard(4, 2));
    source.CandidateMode = true;
    TSelectionLog sourceLog, targetLog;
    sourceLog.Attach(source);
    // The target needs a handler before Assign, both to catch an event and to show that it
    // survives.
    targetLog.Attach(target);

    target.Assign(source);
    EXPECT_EQ(target.SelCol(), 4);
    EXPECT_EQ(target.SelRow(), 2);
    EXPECT_TRUE(target.CandidateMode);
    EXPECT_EQ(target.Cell(6, 0).Value(), 1);
    EXPECT_TRUE(targetLog.Calls.empty());
    EXPECT_TRUE(sourceLog.Calls.empty());
    EXPECT_TRUE(target.OnSelectionChange); // its own handler stays
}

} // namespace
} // namespace brenlow::test
