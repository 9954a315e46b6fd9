// The coach's questions: the ask's move decides the cell and comes from the
// first rule that has one; its count of moves before is where the driver's
// way first lists one; the check of a digit names one move that places it.
#include "BL_Coach.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// True when a listed move other than the switch to candidates decides the cell for Digit. The
// switch is skipped here because the caller accepts it separately.
bool ListsOne(TSudoku& Grid, bool Advanced, int Cell, int Digit)
{
    TMoveList list;
    ListMoves(Grid, Advanced, list);
    for (const TListedMove& m : list.Moves())
        if (m.Rule != TRuleId::SwitchToCandidates && MoveDecides(m.Move, Grid, Cell, Digit))
            return true;
    return false;
}

TEST(CoachTest, AskAnswersFromTheFirstRuleThatDecidesAndCountsTheWayThere)
{
    int puzzles = 0, moves = 0, later = 0;
    for (const std::string& line : ReadLines(BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt")) {
        if (++puzzles > 6)
            break;
        TSudoku g;
        ASSERT_TRUE(g.LoadText(line.substr(0, 81)));
        TDriver driver;
        driver.SetAdvancedRules(true);
        // All the work is in the condition: NextMove plays up to 40 moves, or fewer if no rule has
        // one left, and the questions are asked on the position reached.
        for (int step = 0; step < 40 && NextMove(g, driver, true) != TRuleId::None; ++step) {
        }
        for (int cell = 0; cell < 81; cell += 7) {
            // Asks once with digit 0 and once with a digit tied to the cell: cell 14 gives 1 + 14
            // % 9 = 6.
            for (const int digit : {0, 1 + cell % 9}) {
                SCOPED_TRACE(line + " cell " + std::to_string(cell) + " digit " + std::to_string(digit));
                const TCellAnswer a = AskAboutCell(g, driver, cell, digit);
                if (a.Kind == TCellAnswer::TKind::Move) {
                    ++moves;
                    EXPECT_TRUE(a.Rule == TRuleId::SwitchToCandidates || MoveDecides(a.Move, g, cell, digit));
                    TMoveList list;
                    ListMoves(g, true, list);
                    // Moves listed ahead of the answering rule's first one belong to rules that
                    // come before it, so none of them may decide the question.
                    for (const TListedMove& m : list.Moves()) {
                        if (m.Rule == a.Rule)
                            break;
                        EXPECT_FALSE(MoveDecides(m.Move, g, cell, digit)) << RuleName(m.Rule) << " comes first";
                    }
                } else if (a.Kind == TCellAnswer::TKind::Later) {
                    ++later;
                    // The replay runs on a copy, since g and driver must stay as they are for the
                    // remaining cells.
                    TGame game = TGame::CreateCopy(g, driver);
                    for (int n = 0; n < a.MovesBefore; ++n) {
                        // With MovesBefore at 3, the positions after 0, 1 and 2 moves must list no
                        // deciding move.
                        EXPECT_FALSE(ListsOne(game.Grid, true, cell, digit)) << "decided after " << n;
                        const TRuleId rule = NextMove(game, true);
                        if (n == 0) {
                            EXPECT_EQ(rule, a.FirstRule);
                        }
                    }
                    // There a listed move decides it, or the switch to candidates does.
                    const bool lists = ListsOne(game.Grid, true, cell, digit);
                    // NextMove is called only if no listed move decides, and it must then be the
                    // switch.
                    EXPECT_TRUE(lists || NextMove(game, true) == TRuleId::SwitchToCandidates);
                }
            }
        }
    }
    // Without these two checks the test would pass even if no answer of either kind had turned up.
    EXPECT_GT(moves, 0);
    EXPECT_GT(later, 0);
}

TEST(CoachTest, AskSaysWhatItFoundInWords)
{
    TSudoku g;
    Load(g, "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..");
    const TCellAnswer filled = AskAboutCell(g, TDriver(), 2);
    EXPECT_EQ(CellAnswerWords(filled, 2), "Row 1, column 3 holds a digit already.");
    TCellAnswer later;
    // Filled in by hand to test the wording alone. Cells count from 0 in rows of nine, so 5 is
    // r1c6 and 20 is row 3, column 3.
    later.Kind = TCellAnswer::TKind::Later;
    later.MovesBefore = 4;
    later.FirstRule = TRuleId::CrossHatchBox;
    later.First.Place(5, 1);
    EXPECT_EQ(CellAnswerWords(later, 20),
              "Nothing decides row 3, column 3 yet. 4 moves elsewhere come first; the first is r1c6 = 1 "
              "(cross-hatching).");
    later.MovesBefore = 1;
    EXPECT_EQ(CellAnswerWords(later, 20, 7),
              "Nothing decides 7 in row 3, column 3 yet. 1 move elsewhere comes first: r1c6 = 1 (cross-hatching).");
    EXPECT_EQ(CellAnswerWords(TCellAnswer{}, 80), "The rules do not reach row 9, column 9.");
}

} // namespace
} // namespace brenlow::test
