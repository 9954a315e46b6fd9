// The advanced rules: every move on a corpus of expert puzzles agrees with
// the solution, no move on a grid with several solutions or none removes a
// digit that some solution holds, one position per rule with its exact move,
// and the driver runs them only when asked and only after the eleven.
#include "BL_Advanced.h"
#include "BL_RuleTable.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "GridFixtures.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brenlow::test {
namespace {

std::vector<std::string> ExpertCorpus()
{
    std::ifstream file(BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt");
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(file, line);)
        if (line.size() == 81)
            puzzles.push_back(line);
    return puzzles;
}

// Steps Grid with hints first; Check(grid) sees every hint before its step.
// Returns the number of moves; stops when solved, stuck or in conflict.
template <class F> int SolveWatching(TSudoku& Grid, F&& Check)
{
    int moves = 0;
    // Each step removes a digit or switches to candidates once: 81 * 9 bound them.
    while (moves < 81 * 9 + 1 && !Grid.IsSolved() && !Grid.HasConflict(false)) {
        if (!Grid.NextMove(/*Execute=*/false))
            break;
        Check(Grid);
        EXPECT_TRUE(Grid.NextMove(/*Execute=*/true));
        ++moves;
    }
    return moves;
}

TEST(AdvancedRulesTest, EveryMoveOnTheExpertCorpusAgreesWithTheSolution)
{
    const std::vector<std::string> puzzles = ExpertCorpus();
    ASSERT_EQ(puzzles.size(), 1000U);
    std::map<TRuleId, int> uses;
    int solved = 0;
    tools::TSolutionCounter counter;
    for (const std::string& p : puzzles) {
        SCOPED_TRACE(p);
        ASSERT_EQ(counter.Count(p), 1);
        const std::string solution = counter.Solution;
        TSudoku g;
        g.SetAdvancedRules(true);
        Load(g, p);
        SolveWatching(g, [&](const TSudoku& G) {
            ++uses[G.LastRule];
            for (int i = 0; i < 81; ++i) {
                const TSudField& c = G.Cells[i];
                const int right = solution[static_cast<std::size_t>(i)] - '0';
                ASSERT_TRUE(c.HintDigit == 0 || c.HintDigit == right) << RuleName(G.LastRule) << " at " << i;
                ASSERT_FALSE(c.StrikeDigits.Contains(right)) << RuleName(G.LastRule) << " at " << i;
            }
        });
        solved += g.IsSolved() ? 1 : 0;
    }
    EXPECT_GE(solved, 999);
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier != TRuleTier::Basic) {
            EXPECT_GT(uses[e.Id], 0) << e.Name << " never ran on the corpus";
        }
    }
}

// A move is sound when no solution of the grid holds a digit it removes, or
// lacks the digit it places: with the digit put back (taken away), the grid
// has no solution.
void ExpectSound(const TSudoku& G)
{
    if (!IsAdvancedRule(G.LastRule))
        return;
    const TCellMasks cells = G.CellMasks();
    for (int i = 0; i < 81; ++i) {
        const TSudField& c = G.Cells[i];
        for (int d = 1; d <= 9; ++d) {
            if (!c.StrikeDigits.Contains(d) && c.HintDigit != d)
                continue;
            TCellMasks other = cells;
            other[static_cast<std::size_t>(i)] = c.HintDigit == d
                ? static_cast<std::uint16_t>(cells[static_cast<std::size_t>(i)] & ~(1U << d))
                : static_cast<std::uint16_t>(1U << d);
            EXPECT_EQ(CountSolutions(other, 1), 0) << RuleName(G.LastRule) << " at " << i << " digit " << d;
        }
    }
}

TEST(AdvancedRulesTest, NoMoveOnAGridWithSeveralSolutionsOrNoneRemovesADigitOfASolution)
{
    const std::vector<std::string> puzzles = ExpertCorpus();
    tools::TSolutionCounter counter;
    int several = 0, none = 0, advancedMoves = 0;
    for (std::size_t n = 0; n < 80; ++n) {
        std::string p = puzzles[n];
        ASSERT_EQ(counter.Count(p), 1);
        std::string variant = p;
        if (n % 2 == 0) {
            // Several solutions: the first givens go until there are more than one.
            for (std::size_t i = 0; i < 81 && counter.Count(variant) < 2; ++i)
                if (variant[i] != '.')
                    variant[i] = '.';
            ++several;
        } else {
            // None: an empty cell takes a digit that clashes with nothing but is wrong.
            const std::string solution = counter.Solution;
            TSudoku probe;
            Load(probe, p);
            probe.ComputeCandidates();
            for (int i = 0; i < 81 && variant == p; ++i) {
                const TDigits& d = probe.Cells[static_cast<std::size_t>(i)].Digits;
                if (d.Count() < 2)
                    continue;
                for (int v = 1; v <= 9; ++v)
                    if (d.Contains(v) && v != solution[static_cast<std::size_t>(i)] - '0') {
                        variant[static_cast<std::size_t>(i)] = static_cast<char>('0' + v);
                        break;
                    }
            }
            ASSERT_EQ(counter.Count(variant), 0);
            ++none;
        }
        SCOPED_TRACE(variant);
        TSudoku g;
        g.SetAdvancedRules(true);
        Load(g, variant);
        SolveWatching(g, [&](const TSudoku& G) {
            advancedMoves += IsAdvancedRule(G.LastRule) ? 1 : 0;
            ExpectSound(G);
        });
    }
    EXPECT_EQ(several, 40);
    EXPECT_EQ(none, 40);
    EXPECT_GT(advancedMoves, 40);
}

// One position per rule, each where the driver first reached that rule on
// the corpus: the cells' digits (candidate mode) and the exact move, as
// "r7c6-9" (9 leaves r7c6) or "r5c7=1".
struct TFixture {
    TRuleId Rule;
    const char* Cells;
    const char* Move;
};
constexpr TFixture Fixtures[] = {
    {TRuleId::TwoStringKite, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 456 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 3467 8 5 8 46 369 7 3469 1 3469 2 7 3 1 8 2 469 46 5 469 4 69 2 1 8 569 57 679 3 8 69 3 7 4 569 2 1 569 1 5 7 2 369 369 46 8 469",
     "r7c6-9"},
    {TRuleId::WWing, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 456 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 3467 8 5 8 46 369 7 3469 1 3469 2 7 3 1 8 2 469 46 5 469 4 69 2 1 8 56 57 679 3 8 69 3 7 4 569 2 1 569 1 5 7 2 369 369 46 8 469",
     "r5c8-6"},
    {TRuleId::ColourTrap, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 456 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 3467 8 5 8 46 369 7 3469 1 349 2 7 3 1 8 2 469 46 5 469 4 69 2 1 8 56 57 679 3 8 69 3 7 4 569 2 1 569 1 5 7 2 369 369 46 8 469",
     "r8c6-9"},
    {TRuleId::AlternatingChain, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 45 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 347 8 5 8 46 369 7 349 1 349 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r1c4-3"},
    {TRuleId::XYChain, "2 1 59 46 39 8 35 46 7 36 7 59 3469 1 2 8 346 45 36 4 8 36 5 7 9 2 1 9 2 4 5 6 1 37 37 8 5 8 6 39 7 349 1 49 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r1c8-4"},
    {TRuleId::XYWing, "2 1 59 4 39 8 35 6 7 36 7 59 369 1 2 8 34 45 36 4 8 36 5 7 9 2 1 9 2 4 5 6 1 37 37 8 5 8 6 39 7 349 1 49 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r2c4-3"},
    {TRuleId::Skyscraper, "146 7 1689 2 5 346 346 13689 3689 5 2 69 8 346 1 346 3679 3679 146 3 168 7 46 9 456 1568 2 9 1 3 46 2 7 8 56 456 8 46 2 3469 3469 5 7 36 1 7 5 46 1 8 346 9 2 346 3 8 7 4569 469 2 1 569 569 16 69 156 3569 7 8 2 4 3569 2 469 456 3569 1 36 356 78 78",
     "r5c4-3 r9c6-3"},
    {TRuleId::XWing, "146 7 1689 2 5 34 346 189 389 5 2 69 8 346 1 346 379 379 146 3 168 7 46 9 456 158 2 9 1 3 46 2 7 8 56 456 8 46 2 469 349 5 7 36 1 7 5 46 1 8 34 9 2 346 3 8 7 459 49 2 1 569 569 16 69 156 359 7 8 2 4 359 2 49 45 359 1 6 35 78 78",
     "r2c7-3 r2c9-3"},
    {TRuleId::Swordfish, "7 8 1 5 3 2 69 69 4 29 4 29 7 1 6 3 8 5 5 6 3 89 89 4 2 7 1 23 27 278 89 6 5 4 1 39 68 1 5 3 4 89 69 2 7 4 39 69 1 2 7 5 36 8 369 379 679 4 79 1 8 5 2 1 259 289 26 589 3 7 4 69 289 57 4 26 57 89 1 39 36",
     "r9c1-9"},
    {TRuleId::XYZWing, "29 78 49 5 6 24 1378 1378 378 1 5 3 7 9 8 246 26 24 26 78 46 124 234 13 78 9 5 5 4 1 29 8 6 2379 237 237 69 2 8 3 5 7 69 4 1 7 3 69 249 1 24 5 268 28 3 1 27 6 247 9 2478 5 2478 8 9 27 124 2347 5 12347 1237 6 4 6 5 8 237 13 1237 1237 9",
     "r4c8-2"},
    {TRuleId::XChain, "3589 7 589 359 35 4 2 6 1 2 369 19 1369 8 139 7 5 4 56 4 15 156 7 2 8 9 3 7 8 2 35 1 35 9 4 6 59 59 6 7 4 8 3 1 2 4 1 3 2 9 6 5 7 8 35689 3569 589 4 35 359 1 2 7 1359 359 4 1359 2 7 6 8 59 159 2 7 8 6 159 4 3 59",
     "r7c2-3"},
    {TRuleId::CellForcingChain, "3 15 9 145 6 148 2 7 158 158 7 6 125 12 128 3 9 4 1248 1245 124 7 3 9 6 15 158 6 45 3 1249 7 12 8 125 259 457 8 457 249 124 6 15 3 259 12 9 12 8 5 3 4 6 7 12457 3 12457 124 8 1247 9 124 6 9 12 8 6 124 5 7 124 3 1247 6 1247 3 9 1247 15 8 125",
     "r5c7=1"},
    {TRuleId::UnitForcingChain, "26 278 2678 578 1 4578 47 39 39 9 3 1 2 6 47 47 8 5 5 4 78 9 3 78 2 1 6 167 1579 46 578 579 3 568 2 479 27 25789 24578 1 579 6 3 4579 479 3 579 567 4 2 578 568 5679 1 247 257 3 6 57 1 9 457 8 147 6 9 57 8 2 15 3457 347 8 157 57 3 4 9 156 567 2",
     "r4c2-7"},
    {TRuleId::Jellyfish, "26 78 26 58 1 4578 47 39 39 9 3 1 2 6 47 47 8 5 5 4 78 9 3 78 2 1 6 167 159 46 578 579 3 68 2 479 27 2589 2458 1 579 6 3 4579 479 3 59 567 4 2 58 568 5679 1 247 25 3 6 57 1 9 457 8 147 6 9 57 8 2 15 3457 347 8 157 57 3 4 9 156 567 2",
     "r5c8-7 r7c8-7 r8c8-7"},
    {TRuleId::ContradictionChain, "78 169 1678 18 2 5 4 38 3689 38 1369 5 18 4 39 68 7 2 248 2349 248 6 7 39 1 89 5 5 24 24 3 9 7 68 68 1 6 7 39 4 8 1 5 2 39 1 8 39 5 6 2 7 349 49 3478 13 178 2 5 46 9 468 4678 9 5 46 7 3 8 2 1 46 248 246 24678 9 1 46 3 5 678",
     "r1c1=7"},
    {TRuleId::ColourWrap, "4 57 9 1 6 8 2 57 3 1 3 6 57 57 2 8 9 4 8 2 57 4 3 9 1 6 57 37 8 4 6 2 37 5 1 9 57 9 2 57 1 4 6 3 8 6 1 35 8 9 35 7 4 2 2 4 1 9 8 57 3 57 6 35 57 357 2 4 6 9 8 1 9 6 8 3 57 1 4 2 57",
     "r1c8-5 r2c5-5 r3c3-5 r5c4-5 r6c3-5 r7c6-5 r8c1-5 r8c2-5 r9c9-5"},
};

TCellMasks MasksOf(std::string_view Text)
{
    TCellMasks m{};
    std::size_t cell = 0;
    for (char ch : Text) {
        if (ch == ' ')
            ++cell;
        else
            m[cell] = static_cast<std::uint16_t>(m[cell] | (1U << (ch - '0')));
    }
    return m;
}

std::string MoveOf(const TSudoku& G)
{
    std::string text;
    for (int i = 0; i < 81; ++i) {
        const TSudField& c = G.Cells[static_cast<std::size_t>(i)];
        const std::string name = "r" + std::to_string(i / 9 + 1) + "c" + std::to_string(i % 9 + 1);
        if (c.HintDigit != 0)
            text += (text.empty() ? "" : " ") + name + "=" + std::to_string(c.HintDigit);
        if (c.StrikeDigits.Count() != 0)
            text += (text.empty() ? "" : " ") + name + "-" + std::string(c.StrikeDigits.Text().View());
    }
    return text;
}

TEST(AdvancedRulesTest, EachRuleMakesItsExactMoveOnItsPosition)
{
    std::set<TRuleId> covered;
    for (const TFixture& f : Fixtures) {
        SCOPED_TRACE(RuleName(f.Rule));
        covered.insert(f.Rule);
        TSudoku g;
        g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
        // The eleven rules find nothing here, and without the advanced ones nothing moves.
        ASSERT_FALSE(g.NextMove(false));
        g.SetAdvancedRules(true);
        ASSERT_TRUE(g.NextMove(false));
        EXPECT_EQ(g.LastRule, f.Rule);
        EXPECT_EQ(MoveOf(g), f.Move);
        // The step makes exactly that move.
        const TCellMasks before = g.CellMasks();
        ASSERT_TRUE(g.NextMove(true));
        EXPECT_EQ(g.LastRule, f.Rule);
        const TCellMasks after = g.CellMasks();
        for (int i = 0; i < 81; ++i) {
            const TSudField& c = g.Cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.Marks.Contains(TFieldMark::fmChanged), before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)]);
        }
    }
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier != TRuleTier::Basic) {
            EXPECT_TRUE(covered.count(e.Id)) << e.Name << " has no position";
        }
    }
}

TEST(AdvancedRulesTest, RunOnlyWhenAskedAndOnlyAfterTheElevenFindNothing)
{
    const std::string p = ExpertCorpus()[0];
    TSudoku plain, advanced;
    Load(plain, p);
    Load(advanced, p);
    advanced.SetAdvancedRules(true);
    // The same moves as long as the eleven find one.
    while (plain.NextMove(true)) {
        ASSERT_TRUE(advanced.NextMove(true));
        ASSERT_EQ(plain.LastRule, advanced.LastRule);
        ASSERT_EQ(plain.CellMasks(), advanced.CellMasks());
    }
    EXPECT_FALSE(plain.IsSolved());
    // Turned on for the stuck grid (digits unchanged), the next move is advanced.
    plain.SetAdvancedRules(true);
    ASSERT_TRUE(plain.NextMove(false));
    EXPECT_TRUE(IsAdvancedRule(plain.LastRule));
    EXPECT_NE(plain.LastMove().StruckCells().Count() + (plain.LastMove().PlaceCell >= 0 ? 1 : 0), 0);
    // And off again: stuck again, even with the rule known from before.
    plain.SetAdvancedRules(false);
    EXPECT_FALSE(plain.NextMove(false));
    EXPECT_EQ(plain.LastRule, TRuleId::None);
    // A copy for Verify takes the switch along.
    advanced.SetAdvancedRules(true);
    EXPECT_TRUE(TSudokuV::CreateCopy(advanced).AdvancedRules());
    EXPECT_EQ(VerifySudoku(advanced), TVerifyResult::SoFarSoGood);
}

} // namespace
} // namespace brenlow::test
