// The nudge's two levels on every hint of the corpora and on a position for
// each rule they do not reach: level 1 tints an area that holds the whole
// change and its words give none of it away, level 2 shows what makes the
// move without the move; each rule has level-1 words of its own; and the
// exact words of a few rules at fixed positions.
#include "AdvancedPositions.h"
#include "BL_Driver.h"
#include "BL_Explain.h"
#include "BL_Nudge.h"
#include "BL_RuleTable.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow::test {
namespace {

using namespace geometry;

// What words name: the cells ("r3c5"), the rows, columns and boxes ("rows 2
// and 6", "box 5"), and the numbers outside those names; and the words with
// every number as "#" and every kind of unit as "unit", to compare the
// words of two rules whatever their instance.
struct TNamed {
    std::vector<int> Cells;
    std::uint32_t Units = 0;
    std::string Numbers; // each number outside a cell's or a unit's name, and a blank
    std::string Shape;
};

TNamed Read(std::string_view Text)
{
    TNamed named;
    int kind = -1; // the unit kind the numbers now count: 0 rows, 1 columns, 2 boxes
    for (std::size_t i = 0; i < Text.size();) {
        const char ch = Text[i];
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            std::size_t end = i;
            while (end < Text.size() && std::isalnum(static_cast<unsigned char>(Text[end])))
                ++end;
            const std::string_view word = Text.substr(i, end - i);
            i = end;
            if (word.size() == 4 && word[0] == 'r' && word[2] == 'c' && word[1] >= '1' && word[1] <= '9' &&
                word[3] >= '1' && word[3] <= '9') {
                named.Cells.push_back(CellIndex(word[3] - '1', word[1] - '1'));
                named.Shape += "rc";
                kind = -1;
                continue;
            }
            if (word == "row" || word == "rows")
                kind = 0;
            else if (word == "column" || word == "columns")
                kind = 1;
            else if (word == "box" || word == "boxes")
                kind = 2;
            else if (word != "and")
                kind = -1;
            named.Shape += kind >= 0 && word != "and" ? std::string("unit") : std::string(word);
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            int n = 0;
            while (i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])))
                n = 10 * n + (Text[i++] - '0');
            if (kind >= 0 && n >= 1 && n <= 9)
                named.Units |= 1U << (9 * kind + n - 1);
            else
                named.Numbers += std::to_string(n) + ' ';
            named.Shape += '#';
            continue;
        }
        if (ch != ' ' && ch != ',')
            kind = -1;
        named.Shape += ch;
        ++i;
    }
    return named;
}

std::string Names(const TCellSet& Cells)
{
    std::string names;
    Cells.ForEach([&](int c) { names += (names.empty() ? "" : " ") + CellName(ColOf(c), RowOf(c)); });
    return names;
}

bool Changes(const TMove& M) { return M.PlaceCell >= 0 || !M.StruckCells().Empty(); }

// Both levels of the nudge for one hint, checked; each rule's level-1 word
// shapes gathered into Shapes.
void CheckNudge(TRuleId Rule, const TMove& Move, const TCellMasks& Cells,
                std::map<TRuleId, std::set<std::string>>& Shapes)
{
    SCOPED_TRACE(std::string(RuleName(Rule)) + " " + ShortSentence(Rule, Move));
    const TNudge look = MakeNudge(Rule, Move, Cells, 1);
    const TNudge clue = MakeNudge(Rule, Move, Cells, 2);
    for (const std::string& words : {look.Words, clue.Words}) {
        ASSERT_FALSE(words.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(words[0])) || Read(words).Shape.starts_with("rc"))
            << words; // a sentence opens with a capital or a cell's name
        EXPECT_EQ(words.back(), '.') << words;
    }

    // Level 1: the area alone, holding every cell the move changes.
    const TMove& area = look.Marks;
    EXPECT_FALSE(Changes(area));
    EXPECT_TRUE(area.MarkedCells().Empty()) << Names(area.MarkedCells());
    EXPECT_EQ(area.ChainLength, 0);
    TCellSet changed = Move.StruckCells();
    if (Move.PlaceCell >= 0)
        changed.Add(Move.PlaceCell);
    if (Rule != TRuleId::SwitchToCandidates) {
        EXPECT_FALSE(changed.Empty());
    }
    EXPECT_TRUE((changed - area.Shaded).Empty()) << "outside the area: " << Names(changed - area.Shaded);
    // Its words name no cell, nor a changed cell by its row and its column;
    // a placement's not even its digit, nor any number but a unit's.
    const TNamed named = Read(look.Words);
    EXPECT_TRUE(named.Cells.empty()) << look.Words;
    changed.ForEach([&](int c) {
        const bool row = named.Units & (1U << RowOf(c)), column = named.Units & (1U << (FirstColumnUnit + ColOf(c)));
        EXPECT_FALSE(row && column) << look.Words << " names " << CellName(ColOf(c), RowOf(c));
    });
    if (Move.PlaceCell >= 0) {
        EXPECT_EQ(named.Numbers, "") << look.Words;
    }
    Shapes[Rule].insert(named.Shape);

    // Level 2: what makes the move, not the move.
    const TMove& why = clue.Marks;
    EXPECT_FALSE(Changes(why));
    EXPECT_FALSE(why.MarkedCells().Empty() && why.Shaded.Empty()) << "nothing shown";
    EXPECT_EQ(clue.Words.find(" = "), std::string::npos) << clue.Words;
    EXPECT_EQ(clue.Words.find("leave"), std::string::npos) << clue.Words;
    if (Move.PlaceCell >= 0 && RuleEntry(Rule).Tier == TRuleTier::Basic) {
        // A single marks nothing in its cell, and names its cell or its
        // digit, never both.
        EXPECT_EQ(why.Reasons(Move.PlaceCell), 0) << "the cell to fill is marked";
        const TNamed said = Read(clue.Words);
        const bool cell = std::find(said.Cells.begin(), said.Cells.end(), Move.PlaceCell) != said.Cells.end();
        const bool digit = said.Numbers.find(std::to_string(Move.PlaceDigit)) != std::string::npos;
        EXPECT_FALSE(cell && digit) << clue.Words;
    }
}

struct TCellSpec {
    int Col, Row;
    const char* Digits;
};

// A small position in candidate mode: the cells given, the others empty.
TCellMasks Position(std::initializer_list<TCellSpec> Cells)
{
    TProbe g;
    g.CandidateMode = true;
    for (const TCellSpec& c : Cells)
        Put(g, c.Col, c.Row, c.Digits);
    return g.CellMasks();
}

// The corpora never lock a digit in a band.
TCellMasks LockedInBandPosition() { return Position({{0, 0, "13"}, {4, 1, "34"}, {7, 1, "35"}, {8, 2, "36"}}); }

// Finds Rule's move on Cells (candidate mode, or the values alone).
TMove MoveOn(TRuleId Rule, const TCellMasks& Cells, bool Candidates = true)
{
    TProbe g;
    g.LoadDigits(Cells, Candidates);
    EXPECT_TRUE(g.Apply(Rule, /*Execute=*/false)) << RuleName(Rule);
    return g.LastMove();
}

TEST(NudgeTest, LevelOneHoldsTheChangeAndTellsNoneOfItLevelTwoShowsTheReasonsWithoutTheChange)
{
    std::map<TRuleId, std::set<std::string>> shapes;
    for (const char* file : {BRENLOW_TEST_DATA "/qqwing-intermediate.txt", BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt",
                             BRENLOW_BENCH_DATA "/hardest-known.txt"})
        ForEachHint(file, 1000, [&](const TSudoku& Grid, TRuleId Rule, const TCellMasks& Before) {
            CheckNudge(Rule, Grid.LastMove(), Before, shapes);
        });
    for (const TFixture& f : Fixtures)
        CheckNudge(f.Rule, MoveOn(f.Rule, MasksOf(f.Cells)), MasksOf(f.Cells), shapes);
    CheckNudge(TRuleId::LockedInBand, MoveOn(TRuleId::LockedInBand, LockedInBandPosition()), LockedInBandPosition(),
               shapes);

    // Every rule reached, each with level-1 words no other rule says.
    std::map<std::string, TRuleId> saidBy;
    for (const TRuleEntry& e : RuleTable) {
        EXPECT_FALSE(shapes[e.Id].empty()) << RuleName(e.Id) << " never reached";
        for (const std::string& shape : shapes[e.Id]) {
            const auto [at, first] = saidBy.emplace(shape, e.Id);
            EXPECT_TRUE(first) << RuleName(e.Id) << " and " << RuleName(at->second) << " both say \"" << shape << '"';
        }
    }
}

TEST(NudgeTest, NoMoveNoNudge)
{
    const TNudge none = MakeNudge(TRuleId::None, TMove(), TCellMasks{}, 1);
    EXPECT_EQ(none.Words, "");
    EXPECT_TRUE(none.Marks.Shaded.Empty());
}

// The cells of Marks with reason digits (Of: &TMove::Reasons) or link digits.
std::string Marked(const TMove& Marks, std::uint16_t (TMove::*Of)(int) const)
{
    TCellSet cells;
    Marks.MarkedCells().ForEach([&](int c) {
        if ((Marks.*Of)(c) != 0)
            cells.Add(c);
    });
    return Names(cells);
}

TEST(NudgeTest, WordsAndMarksOfSomeRulesAtFixedPositions)
{
    const TFixture* fixture[RuleCount] = {};
    for (const TFixture& f : Fixtures)
        fixture[static_cast<int>(f.Rule)] = &f;
    // Built-in puzzle 1 in the values: its first move is a hidden single.
    TProbe values;
    Load(values, "000500060809000010160087000300026000007010600000850003000470021040000908080003000");
    const TCellMasks start = values.CellMasks();

    const struct {
        TRuleId Rule;
        TCellMasks Cells;
        bool Candidates;
        const char* Look;
        const char* Area; // as ExpandCells reads it
        const char* Clue;
        const char* Reasons; // the reason cells of level 2
    } cases[] = {
        {TRuleId::CrossHatchBox, start, false, "Look for a hidden single in box 2.", "U19",
         "Box 2 has only one place for 1.", "r2c8 r3c1 r5c5"},
        {TRuleId::XWing, MasksOf(fixture[static_cast<int>(TRuleId::XWing)]->Cells), true, "Look for an X-Wing on 3.",
         "U1 U4", "An X-Wing on 3 in columns 5 and 8.", "r2c5 r2c8 r5c5 r5c8"},
        {TRuleId::ContradictionChain, MasksOf(fixture[static_cast<int>(TRuleId::ContradictionChain)]->Cells), true,
         "Look for a forcing chain: one candidate leads to a contradiction.", "U22",
         "Assume r4c4 is 6 and follow it.", "r4c4"},
        {TRuleId::CellForcingChain, MasksOf(fixture[static_cast<int>(TRuleId::CellForcingChain)]->Cells), true,
         "Look for a forcing chain: every digit of one cell leads to the same result.", "U18 U19",
         "Assume r2c1 is 3 or 6, each in turn, and follow it.", "r2c1"},
        {TRuleId::FullSegmentLine,
         Position({{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "456"}, {6, 0, "478"}, {5, 1, "4"}, {3, 2, "48"},
                   {8, 2, "49"}, {0, 2, "45"}, {1, 2, "56"}}),
         true, "Look for a full segment in rows 1, 2 and 3.", "U0 U1 U2",
         "The cells of row 1 in box 1 are all values, none of them 4, and r2c6 is 4.", "r1c4 r1c7 r2c6 r3c1"},
        {TRuleId::LastEmptyCell,
         Position({{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "4"}, {4, 0, "5"}, {5, 0, "6"}, {6, 0, "7"},
                   {7, 0, "8"}}),
         false, "Look for the last empty cell of row 1.", "U0",
         "Row 1 already holds eight digits: its one empty cell takes the ninth.",
         "r1c1 r1c2 r1c3 r1c4 r1c5 r1c6 r1c7 r1c8"},
        {TRuleId::LockedInBand, LockedInBandPosition(), true,
         "Look for a digit that two boxes of rows 1, 2 and 3 hold on the same two rows.", "U0 U1 U2",
         "In boxes 1 and 2 the 3s lie only in rows 1 and 2.", "r1c1 r2c5 r2c8 r3c9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RuleName(c.Rule));
        const TMove move = MoveOn(c.Rule, c.Cells, c.Candidates);
        const TNudge look = MakeNudge(c.Rule, move, c.Cells, 1), clue = MakeNudge(c.Rule, move, c.Cells, 2);
        EXPECT_EQ(look.Words, c.Look);
        std::string area;
        for (const std::string& n : ExpandCells(c.Area))
            area += (area.empty() ? "" : " ") + n;
        EXPECT_EQ(Names(look.Marks.Shaded), area);
        EXPECT_EQ(clue.Words, c.Clue);
        EXPECT_EQ(Marked(clue.Marks, &TMove::Reasons), c.Reasons);
    }
}

} // namespace
} // namespace brenlow::test
