// libFuzzer target: any bytes pasted into the window. They are read as the
// window's paste reads them (TMainForm::PasteText): as a puzzle text first
// (one line, nine lines, a drawn grid), else as a pencil-mark grid, else as a
// candidate line, else the window says why they hold no puzzle. Checks:
//   - a puzzle text is 81 cells '0'..'9' and loads in value mode; a
//     pencil-mark grid holds digits 1..9 only, has a cell of several digits
//     (a grid of single digits is a puzzle text) and loads in candidate mode;
//     a candidate line gives every cell one digit or more and loads in
//     candidate mode;
//   - what Copy writes of the pasted position (the pencil-mark grid in
//     candidate mode, else the line), pasted back, gives every cell's digits
//     and the candidate mode again (but for a candidate line of single digits,
//     whose pencil-mark grid is a puzzle text), and Copy then writes the same
//     text;
//   - both written forms read back through their own reader, whatever the
//     mode: the line gives each cell's value (a cell of several digits
//     open), the pencil-mark grid each cell's digits;
//   - the count of solutions that a paste starts is 0, 1 or 2, 1 for a
//     solved grid and 0 for a candidate grid with a cell without digits;
//   - the reason for text without a puzzle is one printable sentence.
#include "BL_Bits.h"
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"
#include "BL_Sudoku.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace brenlow;

#define CHECK(Condition) \
    ((Condition) ? static_cast<void>(0) : (std::fprintf(stderr, "check failed: %s\n", #Condition), std::abort()))

namespace {

struct TPasted {
    TCellMasks Cells{};
    bool Candidates = false;
    bool operator==(const TPasted&) const = default;
};

// The window's paste on a grid of its own; nothing when Text holds no puzzle.
std::optional<TPasted> Paste(std::string_view Text)
{
    const auto cells = ParsePuzzleText(Text);
    const auto pencil = cells ? std::nullopt : ParsePencilMarkGrid(Text);
    const auto line = cells || pencil ? std::nullopt : ParseCandidateLine(Text);
    const auto marks = pencil ? pencil : line;
    if (!cells && !marks)
        return std::nullopt;
    TSudoku grid;
    if (cells) {
        CHECK(cells->size() == 81);
        CHECK(std::all_of(cells->begin(), cells->end(), [](char c) { return c >= '0' && c <= '9'; }));
        CHECK(grid.LoadText(*cells));
    } else {
        CHECK(std::all_of(marks->begin(), marks->end(), [](std::uint16_t m) { return (m & ~AllDigits) == 0; }));
        if (pencil)
            CHECK(std::any_of(marks->begin(), marks->end(), [](std::uint16_t m) { return std::popcount(m) > 1; }));
        else
            CHECK(std::none_of(marks->begin(), marks->end(), [](std::uint16_t m) { return m == 0; }));
        grid.LoadDigits(*marks, /*Candidates=*/true);
    }
    grid.MarkConflicts();
    const TPasted pasted{grid.CellMasks(), grid.CandidateMode};
    CHECK(pasted.Candidates == !cells);
    if (marks)
        CHECK(pasted.Cells == *marks);
    return pasted;
}

std::string Copy(const TPasted& Position)
{
    return Position.Candidates ? PencilMarkGrid(Position.Cells) : PositionLine(Position.Cells);
}

void Fail(const char* What, std::string_view Text)
{
    std::fprintf(stderr, "round trip failed: %s\n--- text ---\n%.*s\n--- end ---\n", What, static_cast<int>(Text.size()),
                 Text.data());
    __builtin_trap();
}

void CheckCount(const TPasted& Position)
{
    TSudoku grid;
    grid.LoadDigits(Position.Cells, Position.Candidates);
    const int count = CountSolutions(CountingMasks(grid), 2);
    CHECK(count >= 0 && count <= 2);
    bool solved = true;
    for (int u = 0; u < geometry::UnitCount; ++u) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k)
            seen |= grid.Unit(u, k).Digits.Count() == 1 ? grid.Unit(u, k).Digits.Mask() : 0U;
        solved = solved && seen == AllDigits;
    }
    solved = solved && std::all_of(Position.Cells.begin(), Position.Cells.end(),
                                   [](std::uint16_t m) { return std::popcount(m) == 1; });
    if (solved)
        CHECK(count == 1);
    if (Position.Candidates && std::find(Position.Cells.begin(), Position.Cells.end(), 0) != Position.Cells.end())
        CHECK(count == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<TPasted> pasted = Paste(text);
    if (!pasted) {
        const std::string why = WhyNoPuzzleText(text);
        CHECK(!why.empty() && why.back() == '.');
        CHECK(std::all_of(why.begin(), why.end(), [](char c) { return c >= ' ' && c < 127; }));
        return 0;
    }

    // Copy, then paste what was copied.
    const std::string copied = Copy(*pasted);
    const std::optional<TPasted> back = Paste(copied);
    if (!back)
        Fail("the copy is no puzzle", copied);
    const bool singles = std::all_of(pasted->Cells.begin(), pasted->Cells.end(),
                                     [](std::uint16_t m) { return std::popcount(m) == 1; });
    if (back->Candidates != pasted->Candidates && !singles)
        Fail("the copy pastes in the other mode", copied);
    if (back->Cells != pasted->Cells)
        Fail("the copy pastes other digits", copied);
    if (Copy(*back) != copied)
        Fail("a second copy differs", copied);

    // Each written form through its own reader.
    const std::string line = PositionLine(pasted->Cells);
    const std::optional<std::string> values = ParsePuzzleText(line);
    if (!values)
        Fail("the line is no puzzle", line);
    for (std::size_t i = 0; i < 81; ++i) {
        const std::uint16_t m = pasted->Cells[i];
        const char value = std::popcount(m) == 1 ? static_cast<char>('0' + std::countr_zero(m)) : '0';
        if ((*values)[i] != value)
            Fail("the line reads back another value", line);
    }
    const std::string grid = PencilMarkGrid(pasted->Cells);
    const std::optional<TCellMasks> cells = ParsePencilMarkGrid(grid);
    if (!cells || *cells != pasted->Cells)
        Fail("the pencil-mark grid reads back other digits", grid);

    CheckCount(*pasted);
    return 0;
}
