// The searches: the solution count against the independent counter of the
// tools, the mistake verdict on histories built by hand, and the
// propagation that goes on from grids it followed to their end.
#include "BL_Mistake.h"
#include "BL_Propagate.h"
#include "BL_Solutions.h"
#include "BL_Trace.h"
#include "GridFixtures.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace brenlow::test {
namespace {

TCellMasks MasksOf(const std::string& Puzzle)
{
    TCellMasks masks{};
    for (int i = 0; i < geometry::CellCount; ++i) {
        const char c = Puzzle[static_cast<std::size_t>(i)];
        masks[static_cast<std::size_t>(i)] = c >= '1' && c <= '9' ? DigitBit(c - '0') : AllDigits;
    }
    return masks;
}

// Random puzzles of every kind the window meets: a full grid with many of
// its cells emptied (one solution or several), and the same with a wrong
// digit that clashes with no given (often none). Both counters must agree
// on none, one and more than one.
TEST(SolutionCountTest, AgreesWithTheIndependentCounterOnRandomGrids)
{
    std::mt19937 random(20261216);
    tools::TSolutionCounter counter;
    int seen[3] = {};
    std::string full;
    for (int round = 0; round < 3000; ++round) {
        counter.RandomGrid(random, full);
        std::string puzzle = full;
        const int keep = 22 + static_cast<int>(random() % 30);
        std::vector<int> cells(81);
        for (int i = 0; i < 81; ++i)
            cells[static_cast<std::size_t>(i)] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        for (int k = keep; k < 81; ++k)
            puzzle[static_cast<std::size_t>(cells[static_cast<std::size_t>(k)])] = '0';
        if (round % 3 == 0) { // a wrong digit in an empty cell, clashing with no given
            const int at = cells[static_cast<std::size_t>(keep)];
            const char right = full[static_cast<std::size_t>(at)];
            for (char d = '1'; d <= '9'; ++d) {
                bool clash = d == right;
                for (int i = 0; i < 81 && !clash; ++i)
                    clash = puzzle[static_cast<std::size_t>(i)] == d &&
                            (i / 9 == at / 9 || i % 9 == at % 9 || (i / 27 == at / 27 && i % 9 / 3 == at % 9 / 3));
                if (!clash) {
                    puzzle[static_cast<std::size_t>(at)] = d;
                    break;
                }
            }
        }
        const int expected = counter.Count(puzzle, 2);
        ASSERT_EQ(CountSolutions(MasksOf(puzzle), 2), expected) << puzzle;
        ++seen[expected];
    }
    // The rounds reached every answer.
    EXPECT_GT(seen[0], 100);
    EXPECT_GT(seen[1], 100);
    EXPECT_GT(seen[2], 100);
}

// A grid that plain depth-first search needs seconds to prove without a
// solution, with its transposition: both counters say none.
TEST(SolutionCountTest, AgreesWithTheIndependentCounterOnTheGridHardForSearch)
{
    std::ifstream file(BRENLOW_BENCH_DATA "/hard-for-search.txt");
    std::string puzzle;
    ASSERT_TRUE(std::getline(file, puzzle));
    for (char& c : puzzle)
        if (c == '.')
            c = '0';
    std::string transposed = puzzle;
    for (int i = 0; i < 81; ++i)
        transposed[static_cast<std::size_t>(i % 9 * 9 + i / 9)] = puzzle[static_cast<std::size_t>(i)];
    tools::TSolutionCounter counter;
    EXPECT_EQ(CountSolutions(MasksOf(puzzle), 2), counter.Count(puzzle, 2));
    EXPECT_EQ(CountSolutions(MasksOf(transposed), 2), 0);
}

// ---------------------------------------------------------------- the mistake verdict

constexpr const char* Solved = "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

THistoryState StateOf(const std::string& Cells, bool Candidates = false)
{
    THistoryState s;
    for (int i = 0; i < geometry::CellCount; ++i) {
        const char c = Cells[static_cast<std::size_t>(i)];
        s.Cells[static_cast<std::size_t>(i)] = c >= '1' && c <= '9' ? DigitBit(c - '0') : 0;
    }
    s.Candidates = Candidates;
    return s;
}

TEST(MistakeVerdictTest, NamesTheChangeAfterTheLatestStateThatCouldBeSolved)
{
    using enum TMistake::TKind;
    std::string puzzle = Solved;
    for (int i = 0; i < 81; i += 2)
        puzzle[static_cast<std::size_t>(i)] = '0';
    // Right digits, then a wrong one (r1c1 = 9), then another right one.
    std::string good = puzzle, wrong, after;
    good[2] = Solved[2];
    wrong = good;
    wrong[0] = '9';
    after = wrong;
    after[4] = Solved[4];
    const std::vector<THistoryState> states{StateOf(puzzle), StateOf(good), StateOf(wrong), StateOf(after)};

    const std::optional<TMistake> found = FindMistake(states, /*ReachesLoad=*/true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Kind, Found);
    EXPECT_EQ(found->Looked, 3);
    EXPECT_EQ(found->Back, 2);
    EXPECT_EQ(found->Cell, 0);
    EXPECT_EQ(found->Before, 0);
    EXPECT_EQ(found->After, DigitBit(9));
    EXPECT_EQ(found->CellsChanged, 1);

    // Nothing wrong: the present state could be solved.
    const std::vector<THistoryState> fine{StateOf(puzzle), StateOf(good)};
    EXPECT_EQ(FindMistake(fine, true)->Kind, None);
}

// With no state that could be solved, the verdict tells whether the history
// still reaches the load (the puzzle had no solution) or lost its oldest
// states to the undo limit (it cannot say where).
TEST(MistakeVerdictTest, NoGoodStateAtTheLoadOrBeyondTheHistory)
{
    using enum TMistake::TKind;
    std::string broken = Solved;
    for (int i = 0; i < 81; i += 2)
        broken[static_cast<std::size_t>(i)] = '0';
    broken[0] = '9'; // clashes with no given, and leaves no solution
    std::string later = broken;
    later[2] = '0';
    const std::vector<THistoryState> states{StateOf(broken), StateOf(later)};
    ASSERT_EQ(CountSolutions(states[0].Cells, 1), 0);

    EXPECT_EQ(FindMistake(states, /*ReachesLoad=*/true)->Kind, AtLoad);
    const std::optional<TMistake> beyond = FindMistake(states, /*ReachesLoad=*/false);
    EXPECT_EQ(beyond->Kind, BeyondHistory);
    EXPECT_EQ(beyond->Looked, 1);
}

// Before the switch to candidates a cell with several digits holds notes,
// not candidates: it may take any digit. After it they are candidates.
TEST(MistakeVerdictTest, SeveralDigitsAreNotesBeforeTheSwitchAndCandidatesAfter)
{
    THistoryState s = StateOf(Solved);
    s.Cells[0] = DigitBit(1) | DigitBit(2); // the solution's 4 is not among them
    EXPECT_EQ(Solvable(s), std::optional<bool>(true));
    s.Candidates = true;
    EXPECT_EQ(Solvable(s), std::optional<bool>(false));
    // A stop asked for before the count gives no answer.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(Solvable(s, stop.get_token()), std::nullopt);
}

// A contradiction as text, for comparing.
std::string Text(const TContradiction& Why)
{
    return std::to_string(static_cast<int>(Why.Kind)) + " cell " + std::to_string(Why.Cell) + " unit " +
           std::to_string(Why.Unit) + " digit " + std::to_string(Why.Digit);
}

// The propagation that goes on from grids it followed to their end looks
// only at what changed since, and ends as one that follows everything
// again: the same digits, the same verdict, the same contradiction. For
// each digit of each open cell of the hardest puzzles' grids, assumed true
// and assumed false, and for two assumptions that held met in one grid.
TEST(PropagationTest, GoingOnFromGridsFollowedToTheirEndEndsAsFollowingItAll)
{
    const TPropagation with{.BoxLine = true, .Subsets = true};
    std::ifstream file(BRENLOW_BENCH_DATA "/hardest-known.txt");
    int puzzles = 0, broke = 0, met = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.size() != 81)
            continue;
        SCOPED_TRACE(line);
        ++puzzles;
        TCellMasks settled = MasksOf(line);
        TContradiction why;
        TCellSet done;
        ASSERT_TRUE(Propagate(settled, with, why, done));
        std::vector<TCellMasks> held;
        std::vector<TCellSet> heldDone;
        for (int c = 0; c < geometry::CellCount; ++c)
            for (int d = 1; d <= 9; ++d) {
                if (!IsOpen(settled[static_cast<std::size_t>(c)]) || !(settled[static_cast<std::size_t>(c)] & DigitBit(d)))
                    continue;
                for (const bool assumeTrue : {true, false}) {
                    TCellMasks going = settled;
                    going[static_cast<std::size_t>(c)] = assumeTrue
                        ? DigitBit(d)
                        : static_cast<std::uint16_t>(going[static_cast<std::size_t>(c)] & ~DigitBit(d));
                    TCellMasks all = going;
                    TContradiction whyGoing, whyAll;
                    TCellSet doneGoing = done;
                    const bool holds = Propagate(going, with, whyGoing, doneGoing, &settled);
                    ASSERT_EQ(Propagate(all, with, whyAll), holds) << c << " " << d;
                    ASSERT_EQ(going, all) << c << " " << d;
                    ASSERT_EQ(Text(whyGoing), Text(whyAll)) << c << " " << d;
                    broke += holds ? 0 : 1;
                    if (holds && assumeTrue) {
                        held.push_back(going);
                        heldDone.push_back(doneGoing);
                    }
                }
            }
        // Two assumptions met: from what each led to, the units that differ from both.
        for (std::size_t i = 0; i + 1 < held.size(); ++i) {
            const TCellMasks& a = held[i];
            const TCellMasks& b = held[i + 1];
            TCellMasks going;
            for (std::size_t c = 0; c < going.size(); ++c)
                going[c] = static_cast<std::uint16_t>(a[c] & b[c]);
            if (std::find(going.begin(), going.end(), std::uint16_t{0}) != going.end())
                continue;
            TCellMasks all = going;
            TContradiction whyGoing, whyAll;
            TCellSet doneGoing = heldDone[i] | heldDone[i + 1];
            const bool holds = Propagate(going, with, whyGoing, doneGoing, &a, &b);
            ASSERT_EQ(Propagate(all, with, whyAll), holds) << i;
            ASSERT_EQ(going, all) << i;
            ASSERT_EQ(Text(whyGoing), Text(whyAll)) << i;
            ++met;
        }
    }
    EXPECT_EQ(puzzles, 13);
    EXPECT_GT(broke, 50);
    EXPECT_GT(met, 100);
}

// The steps of Steps made one after another on Grid: a step's needs come
// before it.
TCellMasks Made(TCellMasks Grid, const std::vector<TTraceStep>& Steps)
{
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        const TTraceStep& s = Steps[i];
        for (const int n : s.Needs)
            EXPECT_LT(n, static_cast<int>(i)) << "step " << i;
        std::uint16_t& m = Item(Grid, s.Cell);
        m = s.Kind == TTraceStep::TKind::Place ? static_cast<std::uint16_t>(m & DigitBit(s.Digit))
                                               : static_cast<std::uint16_t>(m & ~DigitBit(s.Digit));
    }
    return Grid;
}

// Step by step, each step told to a recorder, the propagation ends as it
// does at once: the same verdict, the same grid. The steps it tells, made
// on the first grid, make the grid it ends with, or the breakdown it ends
// at: what the words tell is what the search did. For assumptions true and
// false on the hardest puzzles' grids.
TEST(PropagationTest, StepByStepEndsAsAtOnceAndItsStepsMakeWhereItEnds)
{
    const TPropagation with{.BoxLine = true, .Subsets = true};
    std::ifstream file(BRENLOW_BENCH_DATA "/hardest-known.txt");
    int held = 0, broke = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.size() != 81)
            continue;
        SCOPED_TRACE(line);
        TCellMasks settled = MasksOf(line);
        TContradiction why;
        ASSERT_TRUE(Propagate(settled, with, why));
        for (int c = 0; c < geometry::CellCount; ++c)
            for (const int d : BitsOf(Item(settled, c))) {
                if (!IsOpen(Item(settled, c)))
                    continue;
                for (const bool assumeTrue : {true, false}) {
                    SCOPED_TRACE(std::to_string(c) + (assumeTrue ? " is " : " is not ") + std::to_string(d));
                    TTraceStep assumption;
                    assumption.Kind = assumeTrue ? TTraceStep::TKind::Place : TTraceStep::TKind::Remove;
                    assumption.Cell = c;
                    assumption.Digit = d;
                    TCellMasks atOnce = Made(settled, {assumption});
                    TContradiction whyAtOnce;
                    const bool holds = Propagate(atOnce, with, whyAtOnce);

                    TStepRecorder recorder(settled, {assumption}, {}, {}); // no goal: to the end
                    TCellMasks stepwise = settled;
                    TContradiction whyStepwise;
                    ASSERT_EQ(PropagateStepByStep(stepwise, with, recorder, whyStepwise), holds);
                    if (holds) {
                        ASSERT_EQ(stepwise, atOnce);
                    }

                    // Every digit gone as the goal: the steps that take them all.
                    TTraceGoal goal;
                    for (int k = 0; k < geometry::CellCount; ++k)
                        Item(goal.Remove, k) = static_cast<std::uint16_t>(Item(settled, k) & ~Item(atOnce, k));
                    TTrace trace;
                    ASSERT_TRUE(TraceOn(settled, {assumption}, holds ? goal : TTraceGoal{}, trace));
                    const TCellMasks made = Made(settled, trace.Steps);
                    if (holds) {
                        EXPECT_EQ(trace.Breakdown.Kind, TContradiction::TKind::None);
                        EXPECT_EQ(made, atOnce);
                        ++held;
                    } else if (trace.Breakdown.Kind == TContradiction::TKind::EmptyCell) {
                        EXPECT_EQ(Item(made, trace.Breakdown.Cell), 0);
                        ++broke;
                    } else {
                        ASSERT_EQ(trace.Breakdown.Kind, TContradiction::TKind::NoPlace);
                        std::uint16_t any = 0;
                        for (const int m : Item(geometry::UnitMembers, trace.Breakdown.Unit))
                            any |= Item(made, m);
                        EXPECT_FALSE(any & DigitBit(trace.Breakdown.Digit));
                        ++broke;
                    }
                }
            }
    }
    EXPECT_GT(held, 3000);
    EXPECT_GT(broke, 50);
}

} // namespace
} // namespace brenlow::test
