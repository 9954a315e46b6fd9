// Every move of every rule: sound, the driver's first, and none missing.
// What a rule's search finds first on a grid turned or relabelled is one of
// its instances on the grid itself; the list must hold each of them.
#include "AdvancedPositions.h"
#include "BL_MoveList.h"
#include "BL_Solutions.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>

namespace brenlow::test {
namespace {

// A symmetry of the Sudoku grid: rows within bands and the bands shuffled,
// the same for columns, perhaps a transpose, and the digits relabelled.
struct TSymmetry {
    std::array<int, 81> To{};   // cell c goes to To[c]
    std::array<int, 81> From{}; // and back
    std::array<int, 10> Digit{}, DigitBack{};

    explicit TSymmetry(std::mt19937& Random)
    {
        const auto lines = [&] {
            std::array<int, 3> bands{0, 1, 2};
            std::shuffle(bands.begin(), bands.end(), Random);
            std::array<int, 9> order{};
            for (int b = 0; b < 3; ++b) {
                std::array<int, 3> in{0, 1, 2};
                std::shuffle(in.begin(), in.end(), Random);
                for (int k = 0; k < 3; ++k)
                    order[3 * b + k] = 3 * bands[b] + in[k];
            }
            return order;
        };
        const std::array<int, 9> rows = lines(), cols = lines();
        const bool transpose = Random() % 2 == 1;
        for (int c = 0; c < 81; ++c) {
            int r = rows[c / 9], k = cols[c % 9];
            if (transpose)
                std::swap(r, k);
            To[c] = 9 * r + k;
            From[To[c]] = c;
        }
        std::array<int, 9> d{};
        std::iota(d.begin(), d.end(), 1);
        std::shuffle(d.begin(), d.end(), Random);
        for (int n = 1; n <= 9; ++n) {
            Digit[n] = d[n - 1];
            DigitBack[d[n - 1]] = n;
        }
    }

    [[nodiscard]] std::uint16_t Digits(std::uint16_t Mask, const std::array<int, 10>& Map) const
    {
        std::uint16_t out = 0;
        for (int n = 1; n <= 9; ++n)
            if (Mask & (1U << n))
                out = static_cast<std::uint16_t>(out | (1U << Map[n]));
        return out;
    }
    [[nodiscard]] TCellMasks Apply(const TCellMasks& M) const
    {
        TCellMasks out{};
        for (int c = 0; c < 81; ++c)
            out[To[c]] = Digits(M[c], Digit);
        return out;
    }
    // The change of Move, found on the turned grid, on the grid itself.
    [[nodiscard]] TMove Back(const TMove& Move) const
    {
        TMove back;
        if (Move.PlaceCell >= 0)
            back.Place(From[Move.PlaceCell], DigitBack[Move.PlaceDigit]);
        Move.ForEachStruck([&](int c, std::uint16_t d) { back.Strike(From[c], Digits(d, DigitBack)); });
        return back;
    }
};

std::string ChangeText(const TMove& Move)
{
    std::string out;
    if (Move.PlaceCell >= 0)
        out += CellName(Move.PlaceCell % 9, Move.PlaceCell / 9) + "=" + std::to_string(Move.PlaceDigit) + " ";
    Move.ForEachStruck([&](int c, std::uint16_t d) {
        out += CellName(c % 9, c / 9) + "-";
        for (int n = 1; n <= 9; ++n)
            if (d & (1U << n))
                out += static_cast<char>('0' + n);
        out += " ";
    });
    return out;
}

// The grid after Move, as masks.
TCellMasks After(TCellMasks M, const TMove& Move)
{
    if (Move.PlaceCell >= 0)
        M[Move.PlaceCell] = static_cast<std::uint16_t>(1U << Move.PlaceDigit);
    Move.ForEachStruck([&](int c, std::uint16_t d) { M[c] = static_cast<std::uint16_t>(M[c] & ~d); });
    return M;
}

// Whether a record holds the cells that make its move: digits marked as
// reasons or links, shaded units, a unit with a role, a chain.
bool HasWhy(const TMove& Move)
{
    bool why = !Move.Shaded.Empty() || Move.ChainLength > 0 || Move.Units[0] >= 0;
    Move.MarkedCells().ForEach([&](int c) { why = why || Move.Reasons(c) != 0 || Move.Links(c) != 0; });
    return why;
}

// Checks the list of the position Grid is at; Driver runs as the driver
// would there.
void CheckPosition(TSudoku& Grid, const TDriver& Driver, int Turns, std::mt19937& Random)
{
    const TCellMasks masks = Grid.CellMasks();
    TMoveList list;
    ListMoves(Grid, Driver.AdvancedRules(), list);
    ASSERT_FALSE(list.Cut());
    // The driver's move comes first.
    TGame game = TGame::CreateCopy(Grid, Driver);
    const TRuleId hint = NextMove(game, false);
    ASSERT_EQ(list.Empty(), hint == TRuleId::None);
    if (hint == TRuleId::None)
        return;
    ASSERT_EQ(list.Moves()[0].Rule, hint);
    EXPECT_EQ(ChangeText(list.Moves()[0].Move), ChangeText(game.Grid.LastMove()));
    // Every move keeps the solution (each puzzle here has exactly one).
    const bool counting = Grid.CandidateMode;
    for (const TListedMove& m : list.Moves()) {
        EXPECT_TRUE(m.Rule == TRuleId::SwitchToCandidates || m.Move.PlaceCell >= 0 || !m.Move.StruckCells().Empty())
            << RuleName(m.Rule);
        EXPECT_TRUE(m.Rule == TRuleId::SwitchToCandidates || HasWhy(m.Move)) << RuleName(m.Rule) << " has no why";
        if (counting && m.Rule != TRuleId::SwitchToCandidates) {
            EXPECT_EQ(CountSolutions(After(masks, m.Move), 1), 1)
                << RuleName(m.Rule) << " " << ChangeText(m.Move) << " on " << ChangeText(list.Moves()[0].Move);
        }
    }
    // The first instance of each listed rule on turned grids is listed too.
    for (int t = 0; t < Turns; ++t) {
        const TSymmetry s(Random);
        TSudoku turned;
        turned.LoadDigits(s.Apply(masks), Grid.CandidateMode);
        TRuleId last = TRuleId::None;
        for (const TListedMove& m : list.Moves()) {
            if (m.Rule == last || m.Rule == TRuleId::SwitchToCandidates)
                continue;
            last = m.Rule;
            ASSERT_TRUE(ApplyRule(turned, m.Rule, false)) << RuleName(m.Rule);
            const TMove back = s.Back(turned.LastMove());
            const bool listed = std::any_of(list.Moves().begin(), list.Moves().end(), [&](const TListedMove& l) {
                return l.Rule == m.Rule && SameChange(l.Move, back);
            });
            EXPECT_TRUE(listed) << RuleName(m.Rule) << " " << ChangeText(back) << " is missing";
        }
    }
}

// The positions on the driver's way through the first Count puzzles of
// File, every Every-th of them.
void CheckFile(const std::string& File, int Count, int Every, bool Advanced, int Turns)
{
    std::mt19937 random(7);
    int n = 0;
    for (const std::string& line : ReadLines(File)) {
        if (line[0] == '#' || line.size() < 81)
            continue;
        if (n++ == Count)
            break;
        TSudoku g;
        ASSERT_TRUE(g.LoadText(line.substr(0, 81)));
        TDriver driver;
        driver.SetAdvancedRules(Advanced);
        for (int step = 0; step < 400; ++step) {
            if (step % Every == 0) {
                SCOPED_TRACE(line + " step " + std::to_string(step));
                CheckPosition(g, driver, Turns, random);
                if (::testing::Test::HasFailure())
                    return;
            }
            if (NextMove(g, driver, true) == TRuleId::None)
                break;
        }
    }
}

TEST(MoveListTest, TheElevenRulesListEveryMoveOnTheIntermediatePuzzles)
{
    CheckFile(BRENLOW_TEST_DATA "/qqwing-intermediate.txt", 30, 3, false, 6);
}

TEST(MoveListTest, TheAdvancedRulesListEveryMoveOnTheExpertPuzzles)
{
    CheckFile(BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt", 40, 5, true, 3);
}

TEST(MoveListTest, TheForcingChainsListEveryMoveOnTheHardestPuzzles)
{
    CheckFile(BRENLOW_BENCH_DATA "/hardest-known.txt", 3, 25, true, 2);
}

// Takes the first Keep instances, then wants no more.
struct TKeepingSink final : TMoveSink {
    explicit TKeepingSink(int Keep) : Keep(Keep) {}
    bool Take(const TMove& Move) override
    {
        OfferedAfterNo = OfferedAfterNo || Offered > Keep;
        Whole = Whole && (Move.PlaceCell >= 0 || !Move.StruckCells().Empty());
        return ++Offered <= Keep;
    }
    int Keep;
    int Offered = 0;
    bool Whole = true, OfferedAfterNo = false;
};

TEST(MoveListTest, AnAdvancedSearchOffersWholeInstancesUntilItsSinkWantsNoMore)
{
    for (const TFixture& f : Fixtures) {
        const TRuleEntry& rule = RuleEntry(f.Rule);
        SCOPED_TRACE(rule.Name);
        const TCellMasks masks = MasksOf(f.Cells);
        TMove move;
        // A sink that takes everything: the walk ends by itself, false, and
        // leaves the record empty.
        TKeepingSink all(INT_MAX);
        move.Sink = &all;
        EXPECT_FALSE(rule.FindOnMasks(masks, move));
        EXPECT_GE(all.Offered, 1);
        EXPECT_TRUE(all.Whole);
        EXPECT_TRUE(move.PlaceCell < 0 && move.StruckCells().Empty());
        // One that wants only some: the search ends at the first it refuses,
        // true, with that instance in the record.
        for (const int keep : {0, all.Offered / 2, all.Offered - 1}) {
            TKeepingSink some(keep);
            move.Clear();
            move.Sink = &some;
            EXPECT_TRUE(rule.FindOnMasks(masks, move));
            EXPECT_EQ(some.Offered, keep + 1);
            EXPECT_FALSE(some.OfferedAfterNo);
            EXPECT_TRUE(move.PlaceCell >= 0 || !move.StruckCells().Empty());
        }
    }
}

// Every puzzle of the test and benchmark files, where it starts and where
// the eleven rules first stop: sound moves, the hint first, each with its why.
TEST(MoveListTest, EveryPuzzleListsSoundMovesWhereItStartsAndWhereTheElevenStop)
{
    std::mt19937 random(11);
    for (const char* file : {BRENLOW_TEST_DATA "/qqwing-intermediate.txt", BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt",
                             BRENLOW_BENCH_DATA "/qqwing-intermediate-2000.txt", BRENLOW_BENCH_DATA "/hardest-known.txt",
                             BRENLOW_BENCH_DATA "/hard-for-search.txt"}) {
        for (const std::string& line : ReadLines(file)) {
            if (line[0] == '#' || line.size() < 81)
                continue;
            SCOPED_TRACE(line);
            TSudoku g;
            ASSERT_TRUE(g.LoadText(line.substr(0, 81)));
            if (CountSolutions(g, 2) != 1) // soundness is judged against the one solution
                continue;
            TDriver driver;
            driver.SetAdvancedRules(true);
            CheckPosition(g, driver, 0, random);
            for (int step = 0; step < 400; ++step) {
                TGame probe = TGame::CreateCopy(g, driver);
                const TRuleId rule = NextMove(probe, false);
                if (rule == TRuleId::None)
                    break;
                if (IsAdvancedRule(rule)) {
                    CheckPosition(g, driver, 0, random);
                    break;
                }
                (void)NextMove(g, driver, true);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(MoveListTest, MoveTouchesReadsThePlacementAndTheStrikes)
{
    TMove m;
    m.Place(10, 4);
    m.Strike(20, 0b1010);
    EXPECT_TRUE(MoveTouches(m, 10));
    EXPECT_TRUE(MoveTouches(m, 10, 7)); // a placed cell settles every candidate
    EXPECT_TRUE(MoveTouches(m, 20));
    EXPECT_TRUE(MoveTouches(m, 20, 3));
    EXPECT_FALSE(MoveTouches(m, 20, 2));
    EXPECT_FALSE(MoveTouches(m, 21));
}

} // namespace
} // namespace brenlow::test
