// The advanced rules: every move on a corpus of expert puzzles agrees with
// the solution, no move on a grid with several solutions or none removes a
// digit that some solution holds, one position per rule with its exact move,
// and the driver runs them only when asked and only after the eleven.
#include "AdvancedPositions.h"
#include "BL_Advanced.h"
#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "BL_Stop.h"
#include "GridFixtures.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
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

// Steps Game's grid with hints first; Check(grid, rule) sees every hint
// before its step. Returns the number of moves; stops when solved, stuck or
// in conflict.
template <class F> int SolveWatching(TGame& Game, F&& Check)
{
    const TSudoku& grid = Game.Grid;
    int moves = 0;
    // Each step removes a digit or switches to candidates once: 81 * 9 bound them.
    while (moves < 81 * 9 + 1 && !grid.IsSolved() && !Game.Grid.MarkConflictsOrRefill()) {
        const TRuleId rule = NextMove(Game, /*Execute=*/false);
        if (rule == TRuleId::None)
            break;
        Check(grid, rule);
        EXPECT_NE(NextMove(Game, /*Execute=*/true), TRuleId::None);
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
            TGame game;
            TSudoku& g = game.Grid;
            game.Driver.SetAdvancedRules(true);
            Load(g, p);
            bool forcing = false;
            SolveWatching(game, [&](const TSudoku& G, TRuleId Rule) {
                ++uses[Rule];
                forcing = forcing || RuleEntry(Rule).Tier >= TRuleTier::Forcing;
                for (int i = 0; i < 81; ++i) {
                    const TSudField& c = G.Cells[i];
                    const int right = solution[static_cast<std::size_t>(i)] - '0';
                    ASSERT_TRUE(c.HintDigit == 0 || c.HintDigit == right) << RuleName(Rule) << " at " << i;
                    ASSERT_FALSE(c.StrikeDigits.Contains(right)) << RuleName(Rule) << " at " << i;
                }
            });
            solved += g.IsSolved() ? 1 : 0;
            forced += forcing ? 1 : 0;
        }
        EXPECT_EQ(solved, static_cast<int>(puzzles.size()));
        if (puzzles.size() == 1000U) {
            EXPECT_LE(forced, 10) << "puzzles of the corpus that needed a forcing chain";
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
void ExpectSound(const TSudoku& G, TRuleId Rule)
{
    if (!IsAdvancedRule(Rule))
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
            EXPECT_EQ(CountSolutions(other, 1), 0) << RuleName(Rule) << " at " << i << " digit " << d;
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
        TGame game;
        TSudoku& g = game.Grid;
        game.Driver.SetAdvancedRules(true);
        Load(g, variant);
        SolveWatching(game, [&](const TSudoku& G, TRuleId Rule) {
            advancedMoves += IsAdvancedRule(Rule) ? 1 : 0;
            ExpectSound(G, Rule);
        });
    }
    EXPECT_EQ(several, 40);
    EXPECT_EQ(none, 40);
    EXPECT_GT(advancedMoves, 40);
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
        TGame game;
        TSudoku& g = game.Grid;
        g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
        // The eleven rules find nothing here, and without the advanced ones nothing moves.
        ASSERT_EQ(NextMove(game, false), TRuleId::None);
        game.Driver.SetAdvancedRules(true);
        ASSERT_EQ(NextMove(game, false), f.Rule);
        EXPECT_EQ(MoveOf(g), f.Move);
        // The step makes exactly that move.
        const TCellMasks before = g.CellMasks();
        ASSERT_EQ(NextMove(game, true), f.Rule);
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

TEST(AdvancedRulesTest, AStoppedSearchFindsNothingAndLeavesNothingHalfKnown)
{
    // Each forcing rule's search, stopped before it starts and at moments
    // inside it (fractions of its own time): a stopped one makes no move,
    // and the same search afterwards, on the same grid and thread, finds
    // what it finds unstopped (neither the driver nor the branches kept what
    // a stopped one saw).
    using TClock = std::chrono::steady_clock;
    for (const TFixture& f : Fixtures) {
        if (RuleEntry(f.Rule).Tier < TRuleTier::Forcing)
            continue;
        SCOPED_TRACE(RuleName(f.Rule));
        TClock::duration whole{};
        std::jthread([&] {
            TSudoku g;
            g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
            const auto start = TClock::now();
            EXPECT_TRUE(ApplyRule(g, f.Rule, false));
            whole = TClock::now() - start;
        }).join();
        for (const bool driver : {true, false})
            for (const double at : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9}) {
                SCOPED_TRACE(testing::Message() << (driver ? "the driver, stopped at " : "the rule, stopped at ") << at);
                std::stop_source stop;
                if (at == 0.0)
                    stop.request_stop();
                bool found = false, stopped = false, unchanged = false;
                TRuleId rule{}, laterRule{};
                std::string move, laterMove;
                std::jthread search([&] {
                    TGame game;
                    TSudoku& g = game.Grid;
                    g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
                    game.Driver.SetAdvancedRules(true);
                    const TCellMasks before = g.CellMasks();
                    {
                        const TSearchStop scope(stop.get_token());
                        rule = driver ? NextMove(game, false) : ApplyRule(g, f.Rule, false) ? f.Rule : TRuleId::None;
                        found = rule != TRuleId::None;
                        stopped = SearchStopped();
                    }
                    move = found ? MoveOf(g) : std::string();
                    unchanged = g.CellMasks() == before;
                    if (driver)
                        laterRule = NextMove(game, false);
                    else
                        laterRule = ApplyRule(g, f.Rule, false) ? f.Rule : TRuleId::None;
                    laterMove = MoveOf(g);
                });
                if (at > 0.0) {
                    std::this_thread::sleep_for(std::chrono::duration_cast<TClock::duration>(whole * at));
                    stop.request_stop();
                }
                search.join();
                EXPECT_TRUE(unchanged);
                if (stopped) {
                    EXPECT_FALSE(found);
                    EXPECT_EQ(rule, TRuleId::None);
                } else { // it ended before the stop came
                    EXPECT_EQ(rule, f.Rule);
                    EXPECT_EQ(move, f.Move);
                }
                EXPECT_EQ(laterRule, f.Rule);
                EXPECT_EQ(laterMove, f.Move);
            }
    }
}

TEST(AdvancedRulesTest, RunOnlyWhenAskedAndOnlyAfterTheElevenFindNothing)
{
    const std::string p = ExpertCorpus()[0];
    TGame plain, advanced;
    Load(plain.Grid, p);
    Load(advanced.Grid, p);
    advanced.Driver.SetAdvancedRules(true);
    // The same moves as long as the eleven find one.
    for (TRuleId rule; (rule = NextMove(plain, true)) != TRuleId::None;) {
        ASSERT_EQ(NextMove(advanced, true), rule);
        ASSERT_EQ(plain.Grid.CellMasks(), advanced.Grid.CellMasks());
    }
    EXPECT_FALSE(plain.Grid.IsSolved());
    // Turned on for the stuck grid (digits unchanged), the next move is advanced.
    plain.Driver.SetAdvancedRules(true);
    EXPECT_TRUE(IsAdvancedRule(NextMove(plain, false)));
    const TMove& move = plain.Grid.LastMove();
    EXPECT_NE(move.StruckCells().Count() + (move.PlaceCell >= 0 ? 1 : 0), 0);
    // And off again: stuck again, even with the rule known from before.
    plain.Driver.SetAdvancedRules(false);
    EXPECT_EQ(NextMove(plain, false), TRuleId::None);
    EXPECT_EQ(plain.Driver.LastRule, TRuleId::None);
    // A copy for Verify takes the switch along: Verify finishes the puzzle
    // the eleven alone get stuck on.
    EXPECT_TRUE(TGame::CreateCopy(advanced).Driver.AdvancedRules());
    EXPECT_EQ(VerifySudoku(advanced.Grid, advanced.Driver), TVerifyResult::SoFarSoGood);
    EXPECT_EQ(VerifySudoku(advanced.Grid), TVerifyResult::Stuck);
}

// A move record as text: what it changes and marks, and the facts the
// words read of a pattern.
std::string RecordOf(const TMove& M)
{
    std::string text = "place " + std::to_string(M.PlaceCell) + "=" + std::to_string(M.PlaceDigit) + " digit " +
                       std::to_string(M.Digit) + " base " + std::to_string(M.Base) + " cover " +
                       std::to_string(M.Cover) + " chain " + std::to_string(M.ChainLength);
    for (int c = 0; c < 81; ++c)
        if (M.Struck(c) != 0 || M.Reasons(c) != 0 || M.Links(c) != 0)
            text += " " + std::to_string(c) + ":" + std::to_string(M.Struck(c)) + "/" + std::to_string(M.Reasons(c)) +
                    "/" + std::to_string(M.Links(c));
    for (const TCellSet& set : M.Sets)
        text += " set " + std::to_string(set.Lo) + "," + std::to_string(set.Hi);
    return text;
}

// The patterns of one digit look at some digits only: on every grid of the
// hardest puzzles' solves and of some expert ones, the search on the
// digits left once those that find nothing alone are dropped finds the
// first instance of the search on all of them, and so does the search that
// remembers the holders it found nothing in (over all the grids before).
TEST(AdvancedRulesTest, PatternsOfOneDigitFindTheSameFirstInstanceOnFewerDigits)
{
    std::vector<std::string> puzzles = Puzzles("hardest-known.txt");
    const std::vector<std::string> expert = ExpertCorpus();
    puzzles.insert(puzzles.end(), expert.begin(), expert.begin() + 150);
    std::map<TRuleId, int> found;
    int grids = 0;
    for (const std::string& p : puzzles) {
        SCOPED_TRACE(p);
        TGame game;
        TSudoku& g = game.Grid;
        game.Driver.SetAdvancedRules(true);
        Load(g, p);
        SolveWatching(game, [&](const TSudoku& G, TRuleId) {
            if (!G.CandidateMode)
                return;
            ++grids;
            const TCellMasks cells = G.CellMasks();
            const TCandidateView view(cells);
            for (const TRuleEntry& e : RuleTable) {
                if (e.FindOnDigits == nullptr)
                    continue;
                TMove all, some, remembered, alone;
                const bool any = e.FindOnMasks(cells, all);
                std::uint16_t digits = 0;
                for (int d = 1; d <= 9; ++d) {
                    alone.Clear();
                    if (e.FindOnDigits(view, DigitBit(d), alone))
                        digits = static_cast<std::uint16_t>(digits | DigitBit(d));
                }
                ASSERT_EQ(any, digits != 0) << e.Name;
                ASSERT_EQ(e.FindOnDigits(view, digits, some), any) << e.Name;
                ASSERT_EQ(FindRemembering(e, cells, remembered), any) << e.Name;
                if (!any)
                    continue;
                ++found[e.Id];
                ASSERT_EQ(RecordOf(some), RecordOf(all)) << e.Name;
                ASSERT_EQ(RecordOf(remembered), RecordOf(all)) << e.Name;
            }
        });
    }
    EXPECT_GT(grids, 1000);
    for (const TRuleEntry& e : RuleTable) {
        if (e.FindOnDigits != nullptr) {
            EXPECT_GT(found[e.Id], 0) << e.Name << " found nothing";
        }
    }
}

} // namespace
} // namespace brenlow::test
