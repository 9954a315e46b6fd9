// libFuzzer target: the grid under arbitrary editing. The bytes are a program
// of operations (presses and releases at any pixel, any digit, the moves,
// hints and steps, the checks, loading any puzzle number, copies, Solve and
// Verify); after every one the grid's invariants must hold:
//   - each digit set's count, value and text match its members;
//   - the selection and the cells marked selected agree;
//   - a hint changes no digit, except the one switch to candidates;
//   - a step right after a hint changes exactly what the hint marked;
//   - a fresh copy finds the same next move as the grid (this checks the
//     grid's cached analysis against one made from scratch);
//   - Solve and Verify end within the bound of the termination measure.
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <array>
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

void CheckDigits(const TSudoku& G)
{
    for (const TSudField& f : G.Cells) {
        std::string members;
        for (int d = 1; d <= 9; ++d)
            if (f.Digits.Contains(d))
                members += static_cast<char>('0' + d);
        CHECK(f.Digits.Text().View() == members);
        CHECK(f.Digits.Count() == static_cast<int>(members.size()));
        CHECK(f.Digits.Value() == (members.size() == 1 ? members[0] - '0' : 0));
        CHECK(!f.Digits.Contains(0) && !f.Digits.Contains(10));
    }
}

void CheckSelection(const TSudoku& G)
{
    for (int i = 0; i < 81; ++i) {
        const bool selected = G.SelCol >= 0 && G.SelRow >= 0 && i == G.SelRow * 9 + G.SelCol;
        CHECK(G.Cells[i].Marks.Contains(TFieldMark::fmSelected) == selected);
    }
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

// A hint, checked; true when it found a move that was not the switch.
bool Hint(TSudoku& G)
{
    const TSnapshot before = DigitsOf(G);
    const bool phase = G.CandidateMode;
    const bool found = G.NextMove(false);
    for (int i = 0; i < 81; ++i)
        if (G.CandidateMode == phase || before[i].Count() == 1)
            CHECK(G.Cells[i].Digits == before[i]);
    return found && G.CandidateMode == phase;
}

// A step right after a hint makes exactly the hint's changes.
void HintThenStep(TSudoku& G)
{
    if (!Hint(G))
        return;
    TSnapshot expected = DigitsOf(G);
    for (int i = 0; i < 81; ++i) {
        const TSudField& c = G.Cells[i];
        if (c.HintDigit != 0)
            expected[i].SetSingle(c.HintDigit);
        for (int d = 1; d <= 9; ++d)
            if (c.StrikeDigits.Contains(d))
                expected[i].Exclude(d);
    }
    CHECK(G.NextMove(true));
    for (int i = 0; i < 81; ++i)
        CHECK(G.Cells[i].Digits == expected[i]);
}

// The grid and a copy made from scratch find the same move.
void SameMoveAsACopy(TSudoku& G)
{
    TSudoku copy = TSudoku::CreateCopy(G);
    const bool a = G.NextMove(false), b = copy.NextMove(false);
    CHECK(a == b);
    CHECK(G.LastRule == copy.LastRule);
    for (int i = 0; i < 81; ++i) {
        const TSudField &x = G.Cells[i], &y = copy.Cells[i];
        CHECK(x.Digits == y.Digits && x.HintDigit == y.HintDigit && x.StrikeDigits == y.StrikeDigits &&
              x.ReasonDigits == y.ReasonDigits);
    }
}

// The Solve loop, counting steps against the measure's bound.
void BoundedSolve(TSudoku& G, bool StepsOnly)
{
    const int bound = 81 + 1 + 81 * 9;
    int steps = 0;
    while (!G.HasConflict(false)) {
        if (!StepsOnly && !G.NextMove(false))
            break;
        const bool phase = G.CandidateMode;
        const int before = Measure(G);
        const bool moved = G.NextMove(true);
        CHECK(!moved || G.CandidateMode != phase || Measure(G) < before);
        CHECK(++steps <= bound);
        if (!moved || G.IsSolved())
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TProgram program(Data, Size);
    TSudoku grid, other;
    int selections = 0;
    grid.OnSelectionChange = [&selections](bool) { ++selections; };
    grid.LoadPuzzle(program.Byte() % 86);
    for (int ops = 0; program.More() && ops < 200; ++ops) {
        switch (program.Byte() % 16) {
        case 0: grid.MouseDown(program.Int(), program.Int()); break;
        case 1: grid.MouseUp(program.Int(), program.Int()); break;
        case 2: grid.EnterDigit(program.Int()); break;
        case 3: grid.MoveLeft(); break;
        case 4: grid.MoveRight(); break;
        case 5: grid.MoveUp(); break;
        case 6: grid.MoveDown(); break;
        case 7: Hint(grid); break;
        case 8: HintThenStep(grid); break;
        case 9: grid.HasConflict(program.Byte() & 1); break;
        case 10: grid.ComputeCandidates(); break;
        case 11: grid.LoadPuzzle(program.Int()); break;
        case 12: other.Assign(grid); grid.Assign(other); break;
        case 13: SameMoveAsACopy(grid); break;
        case 14: {
            TSudoku copy = TSudoku::CreateCopy(grid);
            BoundedSolve(copy, /*StepsOnly=*/program.Byte() & 1);
            break;
        }
        default: {
            TSudoku copy = TSudoku::CreateCopy(grid);
            SolveSudoku(copy);
            VerifySudoku(grid);
            break;
        }
        }
        CheckDigits(grid);
        CheckSelection(grid);
        CHECK(grid.PressedCol >= -1 && grid.PressedCol <= 8 && grid.PressedRow >= -1 && grid.PressedRow <= 8);
    }
    return 0;
}
