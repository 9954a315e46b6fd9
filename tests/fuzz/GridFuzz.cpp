// libFuzzer target: the grid under arbitrary editing. The bytes are a program
// of operations (presses and releases at any pixel, any digit, the moves,
// hints and steps, the checks, loading any puzzle number, copies, Solve and
// Verify); after every one the grid's invariants must hold:
//   - each digit set holds 1..9 only, and its count, value and text match its members;
//   - the selection and the cells marked selected agree;
//   - a hint changes no digit, except the one switch to candidates;
//   - a step right after a hint changes exactly what the hint marked;
//   - a fresh copy finds the same next move as the grid (this checks the
//     grid's cached analysis against one made from scratch);
//   - Solve and Verify end within the bound of the termination measure;
//   - inside Solve's loop (with a listener, as the window and --trace use
//     it, watching the hints or the steps only) every hint changes no
//     digit and every step makes exactly what the hint before it marked;
//   - with the advanced rules on, each move of theirs on a grid with at
//     most a few solutions is sound: a struck candidate put back alone, or
//     a placed digit taken away, leaves the grid without a solution.
// Solve, Verify and the copy's search are the costly operations: an input
// runs at most one of them, so that the fuzzer tries many inputs. An input
// starts from a built-in puzzle, or from a position where an advanced rule
// applies (the seeds start from each), so that the moves reach every rule.
#include "AdvancedPositions.h"
#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace brenlow;

#define CHECK(Condition) \
    ((Condition) ? static_cast<void>(0) : (std::fprintf(stderr, "check failed: %s\n", #Condition), std::abort()))

namespace {

class TProgram {
public:
    TProgram(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}
    bool More() const { return FPos < FSize; }
    int Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    int Int() { return static_cast<std::int16_t>(Byte() << 8 | Byte()); }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// The program only ever puts 1..9 into a cell, so each cell's members are
// its mask's digits: count, value and key follow from the mask. The text is
// checked on one cell per operation (Probe), as building it walks every
// value a set could hold.
void CheckDigits(const TSudoku& G, int Probe)
{
    for (const TSudField& f : G.Cells) {
        const TDigitSet& m = f.Digits.Members();
        CHECK(m.Word(0) == f.Digits.Mask() && (m.Word(1) | m.Word(2) | m.Word(3)) == 0);
        const int count = std::popcount(f.Digits.Mask());
        CHECK(f.Digits.Count() == count);
        CHECK(f.Digits.Value() == (count == 1 ? std::countr_zero(f.Digits.Mask()) : 0));
        CHECK(f.Digits.Key() == (static_cast<std::uint32_t>(count) << 16 | f.Digits.Mask()));
    }
    const TDigits& probe = G.Cells[static_cast<std::size_t>(Probe % 81)].Digits;
    std::string members;
    for (int d = 1; d <= 9; ++d)
        if (probe.Contains(d))
            members += static_cast<char>('0' + d);
    CHECK(probe.Text().View() == members);
}

void CheckSelection(const TSudoku& G)
{
    CHECK(G.SelectedCell() >= -1 && G.SelectedCell() < 81);
    CHECK(G.SelCol() == (G.SelectedCell() < 0 ? -1 : G.SelectedCell() % 9));
    CHECK(G.SelRow() == (G.SelectedCell() < 0 ? -1 : G.SelectedCell() / 9));
}

using TSnapshot = std::array<TDigits, 81>;

TSnapshot DigitsOf(const TSudoku& G)
{
    TSnapshot s;
    for (int i = 0; i < 81; ++i)
        s[i] = G.Cells[i].Digits;
    return s;
}

int Measure(const TSudoku& G)
{
    int n = 0;
    for (const TSudField& f : G.Cells)
        n += G.CandidateMode ? f.Digits.Count() : (f.Value() == 0);
    return n;
}

// An advanced rule's hint on a grid in candidate mode with one or two
// solutions: every struck candidate alone in its cell, and the cell of a
// placed digit without it, leave no solution.
void CheckAdvancedHint(const TSudoku& G, TRuleId Rule)
{
    if (!G.CandidateMode || !IsAdvancedRule(Rule))
        return;
    const TCellMasks cells = G.CellMasks();
    if (CountSolutions(cells, 3) > 2)
        return;
    for (int i = 0; i < 81; ++i) {
        const TSudField& c = G.Cells[i];
        TCellMasks other = cells;
        if (c.HintDigit != 0) {
            other[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(cells[static_cast<std::size_t>(i)] & ~(1U << c.HintDigit));
            CHECK(CountSolutions(other, 1) == 0);
        }
        for (int d = 1; d <= 9; ++d)
            if (c.StrikeDigits.Contains(d)) {
                other = cells;
                other[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1U << d);
                CHECK(CountSolutions(other, 1) == 0);
            }
    }
}

// A hint, checked; true when it found a move that was not the switch.
bool Hint(TGame& Game)
{
    const TSudoku& G = Game.Grid;
    const TSnapshot before = DigitsOf(G);
    const bool phase = G.CandidateMode;
    const TRuleId found = NextMove(Game, false);
    CHECK(found == Game.Driver.LastRule);
    for (int i = 0; i < 81; ++i)
        if (G.CandidateMode == phase || before[i].Count() == 1)
            CHECK(G.Cells[i].Digits == before[i]);
    if (found != TRuleId::None)
        CheckAdvancedHint(G, found);
    return found != TRuleId::None && G.CandidateMode == phase;
}

// A step right after a hint makes exactly the hint's changes.
void HintThenStep(TGame& Game)
{
    if (!Hint(Game))
        return;
    const TSudoku& G = Game.Grid;
    TSnapshot expected = DigitsOf(G);
    for (int i = 0; i < 81; ++i) {
        const TSudField& c = G.Cells[i];
        if (c.HintDigit != 0)
            expected[i].SetSingle(c.HintDigit);
        for (int d = 1; d <= 9; ++d)
            if (c.StrikeDigits.Contains(d))
                expected[i].Exclude(d);
    }
    CHECK(NextMove(Game, true) != TRuleId::None);
    for (int i = 0; i < 81; ++i)
        CHECK(G.Cells[i].Digits == expected[i]);
}

// The grid and a copy made from scratch find the same move.
void SameMoveAsACopy(TGame& Game)
{
    TGame copy = TGame::CreateCopy(Game);
    CHECK(NextMove(Game, false) == NextMove(copy, false));
    CHECK(Game.Driver.LastRule == copy.Driver.LastRule);
    for (int i = 0; i < 81; ++i) {
        const TSudField &x = Game.Grid.Cells[i], &y = copy.Grid.Cells[i];
        CHECK(x.Digits == y.Digits && x.HintDigit == y.HintDigit && x.StrikeDigits == y.StrikeDigits &&
              x.ReasonDigits == y.ReasonDigits);
    }
}

// The Solve loop, counting steps against the measure's bound.
void BoundedSolve(TGame& Game, bool StepsOnly)
{
    TSudoku& G = Game.Grid;
    const int bound = 81 + 1 + 81 * 9;
    int steps = 0;
    while (!G.MarkConflictsOrRefill()) {
        if (!StepsOnly && NextMove(Game, false) == TRuleId::None)
            break;
        const bool phase = G.CandidateMode;
        const int before = Measure(G);
        const bool moved = NextMove(Game, true) != TRuleId::None;
        CHECK(!moved || G.CandidateMode != phase || Measure(G) < before);
        CHECK(++steps <= bound);
        if (!moved || G.IsSolved())
            break;
    }
}

// Watches Solve's loop the way the window and brenlow-solve --trace do.
class TLoopCheck final : public TSolveListener {
public:
    // The digits before the first move are those after the loop's own
    // conflict test, which refills cells emptied in candidate mode: they are
    // taken at the first hint, not here.
    explicit TLoopCheck(bool Hints) : FHints(Hints) {}

    bool WantsHints() const override { return FHints; }
    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        CHECK(FHints);
        CHECK(Rule != TRuleId::None);
        if (!FStarted)
            FBefore = DigitsOf(Grid); // a hint changes no digit: these are the digits before it
        FStarted = true;
        FSwitch = Rule == TRuleId::SwitchToCandidates;
        FExpected = DigitsOf(Grid);
        for (int i = 0; i < 81; ++i) {
            const TSudField& c = Grid.Cells[i];
            if (!FSwitch)
                CHECK(c.Digits == FBefore[i]); // a hint changes no digit
            if (c.HintDigit != 0)
                FExpected[i].SetSingle(c.HintDigit);
            for (int d = 1; d <= 9; ++d)
                if (c.StrikeDigits.Contains(d))
                    FExpected[i].Exclude(d);
        }
        FHinted = true;
    }
    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        const bool moved = Rule != TRuleId::None;
        CHECK(++FSteps <= 81 + 1 + 81 * 9); // the termination measure's bound
        if (FHints && moved && FHinted && !FSwitch)
            for (int i = 0; i < 81; ++i)
                CHECK(Grid.Cells[i].Digits == FExpected[i]);
        FBefore = DigitsOf(Grid);
        FStarted = true;
        FHinted = false;
    }

private:
    bool FHints;
    TSnapshot FBefore{};
    TSnapshot FExpected{};
    bool FStarted = false;
    bool FSwitch = false;
    bool FHinted = false;
    int FSteps = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TProgram program(Data, Size);
    TGame game;
    TSudoku& grid = game.Grid;
    TSudoku other;
    int selections = 0;
    grid.OnSelectionChange = [&selections](bool) { ++selections; };
    // First byte 0..171: a built-in puzzle; 172..255: an advanced rule's position.
    if (const int start = program.Byte(); start < 172)
        grid.LoadPuzzle(start % 86);
    else
        grid.LoadDigits(test::MasksOf(test::Fixtures[static_cast<std::size_t>(start - 172) % std::size(test::Fixtures)].Cells),
                        /*Candidates=*/true);
    int costly = 0; // Solve, Verify and the copy's search run so far
    for (int ops = 0; program.More() && ops < 200; ++ops) {
        int op = program.Byte() % 17;
        if (op >= 13 && op <= 15 && ++costly > 1)
            op = 3; // a move instead
        switch (op) {
        case 0: grid.MouseDown(program.Int(), program.Int()); break;
        case 1: grid.MouseUp(program.Int(), program.Int()); break;
        case 2: grid.EnterDigit(program.Int()); break;
        case 3: grid.MoveLeft(); break;
        case 4: grid.MoveRight(); break;
        case 5: grid.MoveUp(); break;
        case 6: grid.MoveDown(); break;
        case 7: Hint(game); break;
        case 8: HintThenStep(game); break;
        case 9:
            if (const bool skipEmpty = program.Byte() & 1; !grid.MarkConflicts() && !skipEmpty)
                grid.RefillEmptyCandidateCells();
            break;
        case 10: grid.ComputeCandidates(); break;
        case 11: grid.LoadPuzzle(program.Int()); break;
        case 12: other.Assign(grid); grid.Assign(other); break;
        case 13: SameMoveAsACopy(game); break;
        case 16: game.Driver.SetAdvancedRules((program.Byte() & 1) != 0); break;
        case 14: {
            TGame copy = TGame::CreateCopy(game);
            const int how = program.Byte() % 4;
            if (how >= 2) {
                BoundedSolve(copy, /*StepsOnly=*/how == 3);
            } else {
                TLoopCheck check(/*Hints=*/how == 0);
                SolveSudoku(copy.Grid, copy.Driver, &check);
            }
            break;
        }
        default: {
            TGame copy = TGame::CreateCopy(game);
            SolveSudoku(copy.Grid, copy.Driver);
            VerifySudoku(grid, game.Driver);
            break;
        }
        }
        CheckDigits(grid, ops);
        CheckSelection(grid);
        CHECK(grid.PressedCell() >= -1 && grid.PressedCell() < 81);
    }
    return 0;
}
