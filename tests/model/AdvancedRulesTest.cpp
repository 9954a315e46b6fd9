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

std::vector<std::string> Puzzles(const std::string& Name)
{
    std::ifstream file(BRENLOW_BENCH_DATA "/" + Name);
    std::vector<std::string> puzzles;
    for (std::string line; std::getline(file, line);)
        if (line.size() == 81)
            puzzles.push_back(line);
    return puzzles;
}

std::vector<std::string> ExpertCorpus() { return Puzzles("qqwing-expert-1000.txt"); }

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

// Every puzzle of the expert corpus and of the hardest known ones is
// finished, every hint agrees with the solution, and every advanced rule
// runs on them. The forcing chains and the nested rule stay rare on the
// corpus: the patterns and chains before them do the work.
TEST(AdvancedRulesTest, EveryMoveOnTheExpertAndHardestPuzzlesAgreesWithTheSolution)
{
    std::map<TRuleId, int> uses;
    tools::TSolutionCounter counter;
    for (const char* name : {"qqwing-expert-1000.txt", "hardest-known.txt"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> puzzles = Puzzles(name);
        ASSERT_GE(puzzles.size(), 13U);
        int solved = 0, forced = 0;
        for (const std::string& p : puzzles) {
            SCOPED_TRACE(p);
            ASSERT_EQ(counter.Count(p), 1);
            const std::string solution = counter.Solution;
            TSudoku g;
            g.SetAdvancedRules(true);
            Load(g, p);
            bool forcing = false;
            SolveWatching(g, [&](const TSudoku& G) {
                ++uses[G.LastRule];
                forcing = forcing || RuleEntry(G.LastRule).Tier >= TRuleTier::Forcing;
                for (int i = 0; i < 81; ++i) {
                    const TSudField& c = G.Cells[i];
                    const int right = solution[static_cast<std::size_t>(i)] - '0';
                    ASSERT_TRUE(c.HintDigit == 0 || c.HintDigit == right) << RuleName(G.LastRule) << " at " << i;
                    ASSERT_FALSE(c.StrikeDigits.Contains(right)) << RuleName(G.LastRule) << " at " << i;
                }
            });
            solved += g.IsSolved() ? 1 : 0;
            forced += forcing ? 1 : 0;
        }
        EXPECT_EQ(solved, static_cast<int>(puzzles.size()));
        if (puzzles.size() == 1000U) {
            EXPECT_LE(forced, 15) << "puzzles of the corpus that needed a forcing chain";
        }
    }
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier != TRuleTier::Basic) {
            EXPECT_GT(uses[e.Id], 0) << e.Name << " never ran";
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
// the corpus, or for the nested rule on the hardest puzzles: the cells' digits (candidate mode) and the exact move, as
// "r7c6-9" (9 leaves r7c6) or "r5c7=1".
struct TFixture {
    TRuleId Rule;
    const char* Cells;
    const char* Move;
};
constexpr TFixture Fixtures[] = {
    {TRuleId::XWing, "146 7 1689 2 5 34 346 189 389 5 2 69 8 346 1 346 379 379 146 3 168 7 46 9 456 158 2 9 1 3 46 2 7 8 56 456 8 46 2 469 349 5 7 36 1 7 5 46 1 8 34 9 2 346 3 8 7 459 49 2 1 569 569 16 69 156 359 7 8 2 4 359 2 49 45 359 1 6 35 78 78",
     "r2c7-3 r2c9-3"},
    {TRuleId::Skyscraper, "146 7 1689 2 5 346 346 13689 3689 5 2 69 8 346 1 346 3679 3679 146 3 168 7 46 9 456 1568 2 9 1 3 46 2 7 8 56 456 8 46 2 3469 3469 5 7 36 1 7 5 46 1 8 346 9 2 346 3 8 7 4569 469 2 1 569 569 16 69 156 3569 7 8 2 4 3569 2 469 456 3569 1 36 356 78 78",
     "r5c4-3 r9c6-3"},
    {TRuleId::TwoStringKite, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 456 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 3467 8 5 8 46 369 7 3469 1 3469 2 7 3 1 8 2 469 46 5 469 4 69 2 1 8 569 57 679 3 8 69 3 7 4 569 2 1 569 1 5 7 2 369 369 46 8 469",
     "r7c6-9"},
    {TRuleId::EmptyRectangle, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 456 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 3467 8 5 8 46 369 7 3469 1 3469 2 7 3 1 8 2 469 46 5 469 4 69 2 1 8 56 57 679 3 8 69 3 7 4 569 2 1 569 1 5 7 2 369 369 46 8 469",
     "r6c6-6"},
    {TRuleId::FinnedXWing, "3589 7 589 359 35 4 2 6 1 2 369 19 1369 8 139 7 5 4 56 4 15 156 7 2 8 9 3 7 8 2 35 1 35 9 4 6 59 59 6 7 4 8 3 1 2 4 1 3 2 9 6 5 7 8 35689 569 589 4 35 359 1 2 7 1359 359 4 1359 2 7 6 8 59 159 2 7 8 6 159 4 3 59",
     "r1c1-5"},
    {TRuleId::Swordfish, "7 8 1 5 3 2 69 69 4 29 4 29 7 1 6 3 8 5 5 6 3 89 89 4 2 7 1 23 27 278 89 6 5 4 1 39 68 1 5 3 4 89 69 2 7 4 39 69 1 2 7 5 36 8 36 379 679 4 79 1 8 5 2 1 259 289 26 589 3 7 4 69 289 57 4 26 57 89 1 39 36",
     "r9c1-9"},
    {TRuleId::FinnedSwordfish, "29 156 7 8 1569 4 3 269 16 249 13456 123 26 1569 135 12 8 7 8 136 123 267 1679 13 5 269 4 24 1348 123 67 15678 15 9 467 156 7 14 9 3 156 2 8 46 156 5 18 6 4 178 9 12 27 3 6 2 5 1 4 8 7 3 9 3 9 4 5 2 7 6 1 8 1 7 8 9 3 6 4 5 2",
     "r4c9-1"},
    {TRuleId::Jellyfish, "8 5 6 39 7 19 4 2 13 137 37 9 4 8 2 5 13 6 4 2 13 136 5 136 7 9 8 2 34 345 68 36 7 13 1358 9 9 8 135 13 2 4 6 7 35 13 6 7 5 139 1389 2 38 4 367 3479 48 1689 139 5 138 16 2 56 1 38 2 4 38 9 56 7 356 39 2 7 1369 13689 138 4 135",
     "r4c3-3 r6c6-3 r9c6-3 r9c9-3"},
    {TRuleId::XYWing, "2 1 59 4 39 8 35 6 7 36 7 59 369 1 2 8 34 45 36 4 8 36 5 7 9 2 1 9 2 4 5 6 1 37 37 8 5 8 6 39 7 349 1 49 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r2c4-3"},
    {TRuleId::XYZWing, "29 78 49 5 6 24 1378 1378 378 1 5 3 7 9 8 246 26 24 26 78 46 124 234 13 78 9 5 5 4 1 29 8 6 2379 237 237 69 2 8 3 5 7 69 4 1 7 3 69 249 1 24 5 268 28 3 1 27 6 247 9 2478 5 2478 8 9 27 124 2347 5 12347 1237 6 4 6 5 8 237 13 1237 1237 9",
     "r4c8-2"},
    {TRuleId::WWing, "5 8 4 9 3 1 7 2 6 3 2 7 4 5 6 18 9 18 9 16 16 2 7 8 5 3 4 28 9 1238 5 168 27 4 16 378 6 7 13 18 9 4 38 5 2 248 145 1258 3 168 27 9 16 78 248 34 289 18 1248 39 6 7 5 7 35 2589 6 28 359 123 4 13 1 3456 256 7 24 35 23 8 9",
     "r8c6-5 r9c2-5 r9c3-5"},
    {TRuleId::ColourTrap, "9 478 6 1 5 3 247 248 47 78 2 3 9 47 6 5 1 478 1 5 47 47 2 8 9 6 3 78 1 59 346 36 2 47 59 678 2 467 457 8 1 9 347 345 467 46 3 89 5 46 7 1 89 2 3 467 27 26 9 1 8 24 5 46 468 1 236 368 5 234 7 9 5 9 28 237 378 4 6 23 1",
     "r5c2-4"},
    {TRuleId::ColourWrap, "2 3689 3689 7 4 5 369 1 38 5689 35689 35689 36 89 1 7 4 2 14 7 14 36 2 89 369 3568 358 3 46 46 89 1 7 5 2 89 189 289 1289 5 6 3 4 89 7 7 589 589 2 89 4 136 36 13 4569 34569 34569 14 7 2 8 359 1359 589 1 5789 89 3 6 2 57 4 489 23489 234789 14 5 89 13 379 6",
     "r3c6-8 r3c8-8 r4c9-8 r6c5-8 r8c4-8"},
    {TRuleId::FinnedJellyfish, "45 478 6 1 45789 4579 347 358 2 3 1 4578 2 4578 6 47 58 9 9 2 578 3 4578 457 6 1 48 7 46 1 59 23459 23459 8 49 36 2 468 489 79 379 1 5 49 36 45 3 459 6 49 8 2 7 1 8 9 247 47 237 237 1 6 5 1 47 3 4578 6 257 9 28 48 6 5 24 489 1 29 34 238 7",
     "r5c3-4"},
    {TRuleId::XChain, "6 3 4 1 5 2 79 8 79 5 1 2 7 8 9 4 6 3 78 9 78 3 6 4 2 1 5 279 8 79 56 2479 56 39 34 1 4 5 37 89 37 1 6 2 89 239 6 1 2489 2349 38 5 7 489 38 4 358 2568 23 35678 1 9 267 389 7 6 24589 1 358 38 345 24 1 2 3589 45689 349 35678 378 345 467",
     "r4c7-9"},
    {TRuleId::XYChain, "2 1 59 46 39 8 35 46 7 36 7 59 3469 1 2 8 346 45 36 4 8 36 5 7 9 2 1 9 2 4 5 6 1 37 37 8 5 8 6 39 7 349 1 49 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r1c8-4"},
    {TRuleId::SueDeCoq, "3 249 5 29 7 249 6 1 8 12 6 24 123 38 248 5 7 9 19 7 8 19 5 6 2 3 4 5 248 2349 239 6 289 7 29 1 6 12 29 7 4 129 3 8 5 7 128 239 5 38 1289 4 29 6 4 29 1 6 29 7 8 5 3 29 5 6 8 29 3 1 4 7 8 3 7 4 1 5 9 6 2",
     "r4c2-2 r4c3-29 r6c6-8"},
    {TRuleId::AlsXz, "2 1 59 3469 369 8 35 346 7 36 7 59 3469 1 2 8 346 45 36 4 8 36 5 7 9 2 1 9 2 46 5 36 1 37 347 8 5 8 46 369 7 349 1 349 2 7 3 1 8 2 49 46 5 469 4 69 2 1 8 56 57 79 3 8 69 3 7 4 56 2 1 59 1 5 7 2 39 39 46 8 46",
     "r1c4-3"},
    {TRuleId::AlsXyWing, "389 7 589 359 35 4 2 6 1 2 39 19 6 8 139 7 5 4 6 4 15 15 7 2 8 9 3 7 8 2 35 1 35 9 4 6 59 59 6 7 4 8 3 1 2 4 1 3 2 9 6 5 7 8 3589 6 89 4 35 359 1 2 7 135 359 4 1359 2 7 6 8 59 159 2 7 8 6 159 4 3 59",
     "r2c6-3"},
    {TRuleId::AlternatingChain, "3 15 9 145 6 148 2 7 158 158 7 6 125 12 128 3 9 4 12458 1245 1245 7 3 9 6 15 158 6 45 3 1249 7 124 8 125 1259 457 8 457 1249 124 6 15 3 1259 12 9 12 8 5 3 4 6 7 12457 3 12457 124 8 1247 9 1245 6 9 12 8 6 124 5 7 124 3 12457 6 12457 3 9 1247 15 8 125",
     "r7c8-5"},
    {TRuleId::AlsChain, "3 15 9 145 6 148 2 7 158 158 7 6 125 12 128 3 9 4 1248 1245 124 7 3 9 6 15 158 6 45 3 1249 7 12 8 125 259 457 8 457 249 124 6 15 3 259 12 9 12 8 5 3 4 6 7 12457 3 12457 124 8 1247 9 124 6 9 12 8 6 124 5 7 124 3 1247 6 1247 3 9 1247 15 8 125",
     "r9c6-1"},
    {TRuleId::CellForcingChain, "3 15 9 145 6 148 2 7 158 158 7 6 125 12 128 3 9 4 1248 1245 124 7 3 9 6 15 158 6 45 3 1249 7 12 8 125 259 457 8 457 249 124 6 15 3 259 12 9 12 8 5 3 4 6 7 12457 3 12457 124 8 1247 9 124 6 9 12 8 6 124 5 7 124 3 1247 6 1247 3 9 247 15 8 125",
     "r5c7=1"},
    {TRuleId::UnitForcingChain, "8 5 6 139 7 139 4 2 13 137 37 9 4 8 2 5 13 6 4 2 13 136 5 136 7 9 8 2 34 1345 1368 136 7 138 1358 9 9 8 135 13 2 4 6 7 135 13 6 7 5 139 1389 2 138 4 367 3479 348 13689 1369 5 138 1346 2 356 1 38 2 4 368 9 356 7 356 349 2 7 1369 13689 138 3468 135",
     "r9c8-3"},
    {TRuleId::ContradictionChain, "1679 26 379 5 4 8 136 29 167 157 1268 367 12367 267 9 4 28 1567 1579 68 4 12367 2367 167 36 289 1567 8 7 69 126 269 5 126 3 4 39 16 2 37 379 4 5 16 8 136 4 5 8 36 126 9 7 12 67 5 67 9 1 23 8 4 23 2 9 8 4 5 36 7 16 136 4 3 1 267 8 67 26 5 9",
     "r4c4-6"},
    {TRuleId::NestedContradiction, "1 78 3458 3567 3689 5678 49 369 2 23 9 378 4 12368 1267 138 5 368 23458 248 6 1235 12389 1258 7 139 3489 2468 5 1478 9 1246 3 128 1267 678 234689 12468 13489 126 7 1246 123589 12369 35689 2369 1267 1379 8 5 126 1239 4 3679 7 148 1489 1235 12348 12458 6 239 3459 456 3 145 1267 1246 9 245 8 47 45689 468 2 3567 3468 45678 359 379 1",
     "r1c2-8"},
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
