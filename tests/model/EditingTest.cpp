/*
 * Exercises a loaded TSudoku the way a player does: clicks select a cell, moves carry the
 * selection on, and EnterDigit changes the selected cell. The fixture loads puzzle 1 before each
 * test, so expected values such as the two 5s at (3,0) and (4,5) come from that puzzle. A click is
 * a press that records a cell and a release that selects it if both hit the same one. Selection
 * events go to Log, which lets tests check their order as well as their absence.
 */
#include "GridFixtures.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// Pixel centre of a cell.
constexpr int At(int ColOrRow) { return ColOrRow * 50 + 25; }

struct EditingTest : ::testing::Test {
    TSudoku G;
    TSelectionLog Log;
    void SetUp() override
    {
        G.LoadPuzzle(1);
        Log.Attach(G);
    }
    // Aims at the cell's centre, so Click(3, 0) presses and releases at pixel (175, 25). The
    // result is that of MouseUp: true when the selection changed, false when the cell was already
    // selected.
    bool Click(int Col, int Row)
    {
        G.MouseDown(At(Col), At(Row));
        return G.MouseUp(At(Col), At(Row));
    }
};

TEST_F(EditingTest, PressAndReleaseOnOneCellSelectsIt)
{
    EXPECT_TRUE(Click(3, 0)); // holds 5
    EXPECT_EQ(G.SelCol(), 3);
    EXPECT_EQ(G.SelRow(), 0);
    EXPECT_EQ(G.SelectedCell(), geometry::CellIndex(3, 0));
    EXPECT_EQ(Log.Calls, std::vector<bool>{true});
    // Every 5 is marked, the selected cell included.
    for (const TSudField& f : G.Cells)
        EXPECT_EQ(f.Marks.Contains(TFieldMark::fmSameDigit), f.Value() == 5);

    EXPECT_TRUE(Click(0, 0)); // another cell: deselect, then select
    EXPECT_EQ(Log.Calls, (std::vector<bool>{true, false, true}));
    EXPECT_NE(G.SelectedCell(), geometry::CellIndex(3, 0));
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmSameDigit).empty()); // (0,0) is empty

    EXPECT_FALSE(Click(0, 0)); // already selected: nothing, no event
    EXPECT_EQ(Log.Calls.size(), 3U);
}

TEST_F(EditingTest, TheReleaseEndsAPressThatTheSelectionHandlerMakes)
{
    // Replaces the handler that Log attached. The nested MouseDown runs while MouseUp is still
    // selecting (3,0), so the pressed cell has to be reset after the event, or (5,5) would stay
    // recorded.
    G.OnSelectionChange = [this](bool Selected) {
        if (Selected)
            G.MouseDown(At(5), At(5));
    };
    EXPECT_TRUE(Click(3, 0));
    EXPECT_EQ(G.PressedCell(), -1);
    // The press inside the handler cleared the hint marks but selects nothing later.
    EXPECT_FALSE(G.MouseUp(At(5), At(5)));
    EXPECT_EQ(G.SelCol(), 3);
}

TEST_F(EditingTest, ReleaseElsewhereForgetsThePressButTheHintMarksAreGone)
{
    // Marks a cell far from the press, which shows that MouseDown clears hint marks in the whole
    // grid and does so even when the release selects nothing.
    G.Cell(5, 5).SetHintDigit(4);
    G.Cell(5, 5).MarkChanged();
    G.MouseDown(At(1), At(1));
    EXPECT_EQ(G.PressedCell(), geometry::CellIndex(1, 1));
    EXPECT_FALSE(G.MouseUp(At(2), At(1)));
    EXPECT_EQ(G.PressedCell(), -1);
    EXPECT_EQ(G.SelCol(), -1);
    EXPECT_EQ(G.Cell(5, 5).HintDigit, 0);
    EXPECT_FALSE(G.Cell(5, 5).Marks.Contains(TFieldMark::fmChanged));
    EXPECT_FALSE(G.MouseUp(At(1), At(1))); // no press recorded any more
    EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(EditingTest, PointsOutsideTheGrid)
{
    G.Cell(5, 5).SetHintDigit(4);
    // 450 / 50 is 9, one past the last column. A press outside must leave the hint digit alone,
    // unlike a press on a cell.
    G.MouseDown(450, 10); // column 9: outside, nothing cleared
    EXPECT_EQ(G.PressedCell(), -1);
    EXPECT_EQ(G.Cell(5, 5).HintDigit, 4);
    // Truncation toward zero: up to 49 pixels left of or above the grid is cell 0.
    G.MouseDown(-49, -49);
    EXPECT_TRUE(G.MouseUp(-10, 20));
    EXPECT_EQ(G.SelCol(), 0);
    EXPECT_EQ(G.SelRow(), 0);
    G.MouseDown(At(1), At(1));
    // -50 / 50 is -1, the first column outside on the left. The release selects nothing, and the
    // selection at (0,0) from the click before stays.
    EXPECT_FALSE(G.MouseUp(-50, At(1)));
    EXPECT_EQ(G.SelCol(), 0);
}

TEST_F(EditingTest, SelectingInAGridWithAConflictHighlightsNothing)
{
    // Writes the digit directly, so no conflict is recorded yet; the click that follows has to
    // find it.
    G.Cell(0, 0).Digits.SetSingle(5); // row 0 now holds two 5s
    EXPECT_TRUE(Click(3, 0));
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmSameDigit).empty());
    EXPECT_TRUE(G.Cell(0, 0).ConflictDigits.Contains(5));
}

// Left and right step through the cells row by row, up and down column by column, both wrapping at
// the ends. Down from (2,8) is place 2 * 9 + 8 = 26 in column order, so the next is 27, the top of
// column 3.
TEST_F(EditingTest, MovesWrapInReadingAndColumnOrder)
{
    struct Case {
        const char* Name;
        void (TSudoku::*Move)();
        int FromCol, FromRow, ToCol, ToRow;
    };
    const Case cases[] = {
        {"right", &TSudoku::MoveRight, 4, 4, 5, 4},
        {"right at the row end", &TSudoku::MoveRight, 8, 3, 0, 4},
        {"right from the last cell", &TSudoku::MoveRight, 8, 8, 0, 0},
        {"left at the row start", &TSudoku::MoveLeft, 0, 3, 8, 2},
        {"left from the first cell", &TSudoku::MoveLeft, 0, 0, 8, 8},
        {"down at the bottom", &TSudoku::MoveDown, 2, 8, 3, 0},
        {"down from the last cell", &TSudoku::MoveDown, 8, 8, 0, 0},
        {"up at the top", &TSudoku::MoveUp, 3, 0, 2, 8},
        {"up from the first cell", &TSudoku::MoveUp, 0, 0, 8, 8},
        {"up", &TSudoku::MoveUp, 6, 6, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Click returns false on the selected cell, so the second half accepts a case that starts
        // where the one before it ended.
        ASSERT_TRUE(Click(c.FromCol, c.FromRow) || (G.SelCol() == c.FromCol && G.SelRow() == c.FromRow));
        // Drops the events of the positioning click; what is left to check is that the move itself
        // raises none.
        Log.Calls.clear();
        (G.*c.Move)();
        EXPECT_EQ(G.SelCol(), c.ToCol);
        EXPECT_EQ(G.SelRow(), c.ToRow);
        EXPECT_TRUE(Log.Calls.empty());
    }
}

TEST_F(EditingTest, AMoveHighlightsTheNewValueAndKeepsHintMarks)
{
    ASSERT_TRUE(Click(2, 0));
    // Set after the click, because a press would clear it again.
    G.Cell(7, 7).SetHintDigit(3);
    G.MoveRight(); // (3,0) holds 5
    EXPECT_EQ(CellsWith(G, TFieldMark::fmSameDigit).size(), 2U);
    G.MoveRight(); // (4,0) is empty
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmSameDigit).empty());
    EXPECT_EQ(G.Cell(7, 7).HintDigit, 3);
}

TEST_F(EditingTest, MovesWithoutSelectionDoNothing)
{
    for (auto move : {&TSudoku::MoveLeft, &TSudoku::MoveRight, &TSudoku::MoveUp, &TSudoku::MoveDown}) {
        (G.*move)();
        EXPECT_EQ(G.SelCol(), -1);
    }
}

TEST_F(EditingTest, EnterDigit)
{
    EXPECT_FALSE(G.EnterDigit(3)); // nothing selected
    ASSERT_TRUE(Click(0, 0));      // empty cell; row 0 holds a 5
    EXPECT_TRUE(G.EnterDigit(5));
    EXPECT_TRUE(G.Cell(0, 0).ConflictDigits.Contains(5));
    EXPECT_TRUE(G.Cell(3, 0).ConflictDigits.Contains(5));
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmSameDigit).empty());
    EXPECT_TRUE(G.EnterDigit(5)); // toggled away again
    EXPECT_EQ(G.Cell(0, 0).Digits.Count(), 0);
    // The conflict mark on the other 5 must go too, so toggling a digit has to refresh more than
    // the edited cell.
    EXPECT_TRUE(G.Cell(3, 0).ConflictDigits.Empty());

    EXPECT_TRUE(G.EnterDigit(2)); // no conflict: every 2 is highlighted
    // The three are (0,0), (4,3) and (7,6): the entered 2 and the two givens.
    EXPECT_EQ(CellsWith(G, TFieldMark::fmSameDigit).size(), 3U);
    EXPECT_TRUE(G.EnterDigit(4)); // two digits: no value, no highlight
    EXPECT_EQ(TextOf(G.Cell(0, 0).Digits), "24");
    EXPECT_TRUE(CellsWith(G, TFieldMark::fmSameDigit).empty());
    // A digit above 9 is refused, while 0 is accepted and empties the cell.
    EXPECT_FALSE(G.EnterDigit(10));
    EXPECT_TRUE(G.EnterDigit(0));
    EXPECT_EQ(G.Cell(0, 0).Digits.Count(), 0);
}

} // namespace
} // namespace brenlow::test
