#include "BL_Sudoku.h"

#include "BL_Const.h"
#include "BL_Scan.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace brenlow {

using namespace geometry;

namespace {

// The cell under a pixel of the grid (see geometry::CellAt); false when the
// point is outside the grid.
bool CellAtPoint(int X, int Y, int& Col, int& Row)
{
    const int cell = CellAt(X, Y);
    Col = cell < 0 ? -1 : ColOf(cell);
    Row = cell < 0 ? -1 : RowOf(cell);
    return cell >= 0;
}

} // namespace

// ---------------------------------------------------------------- TSudField

void TSudField::Assign(const TSudField& Source)
{
    Marks = Source.Marks;
    Digits = Source.Digits;
    LinkDigits = Source.LinkDigits;
    HintDigit = Source.HintDigit;
    StrikeDigits = Source.StrikeDigits;
    ReasonDigits = Source.ReasonDigits;
    ConflictDigits = Source.ConflictDigits;
}

bool TSudField::ToggleDigit(int D)
{
    if (D < 0 || D > 9)
        return false;
    if (D == 0)
        Digits.Clear();
    else if (Digits.Contains(D))
        Digits.Exclude(D);
    else
        Digits.Include(D);
    return true;
}

void TSudField::ResetMarks()
{
    Marks = TFieldMarks();
    HintDigit = 0;
    StrikeDigits.Clear();
    ReasonDigits.Clear();
    LinkDigits = 0;
    ConflictDigits = TDigitSet();
}

// ---------------------------------------------------------------- TSudoku: structure

TSudoku::TSudoku()
{
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            Cells[CellIndex(c, r)] = TSudField(c, r);
    for (int u = 0; u < UnitCount; ++u)
        for (int k = 0; k < 9; ++k)
            Unit(u, k).UnitIndex[u / 9] = u;
}

TSudoku::TSudoku(TSudoku&&) noexcept = default;
TSudoku& TSudoku::operator=(TSudoku&&) noexcept = default;
TSudoku::~TSudoku() = default;

void TSudoku::CopyCellsFrom(const TSudoku& Source)
{
    FPicture = THintPicture::Marks;
    CandidateMode = Source.CandidateMode;
    for (int i = 0; i < CellCount; ++i)
        Cells[i].Assign(Source.Cells[i]);
}

TSudoku TSudoku::CreateCopy(const TSudoku& Source)
{
    TSudoku copy;
    copy.CopyCellsFrom(Source);
    return copy;
}

void TSudoku::Assign(const TSudoku& Source)
{
    FPressed = Source.FPressed;
    FSelected = Source.FSelected;
    CopyCellsFrom(Source);
}

void TSudoku::AdoptMoveFrom(const TSudoku& Source)
{
    CopyCellsFrom(Source);
    FMove = Source.FMove;
    FPicture = Source.FPicture;
}

void TSudoku::LoadPuzzle(int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Sudokus.size())
        return; // no such puzzle: the grid stays as it is
    LoadText(Item(Sudokus, Index));
}

bool TSudoku::LoadText(std::string_view Text)
{
    if (Text.size() != CellCount)
        return false;
    // Digits and marks in one pass: every mark goes.
    for (int i = 0; i < CellCount; ++i) {
        const char ch = Item(Text, i);
        TSudField& cell = Cells[i];
        cell.Digits.Clear();
        if (ch >= '1' && ch <= '9')
            cell.Digits.SetSingle(ch - '0');
        cell.ResetMarks();
    }
    CandidateMode = false;
    ClearSelection();
    return true;
}

TCellMasks TSudoku::CellMasks() const
{
    TCellMasks masks{};
    for (int i = 0; i < CellCount; ++i)
        Item(masks, i) = Cells[i].Digits.Mask();
    return masks;
}

void TSudoku::LoadDigits(const TCellMasks& Masks, bool Candidates)
{
    for (int i = 0; i < CellCount; ++i) {
        TSudField& cell = Cells[i];
        cell.Digits.SetMask(Item(Masks, i));
        cell.ResetMarks();
    }
    CandidateMode = Candidates;
    ClearSelection();
}

// ---------------------------------------------------------------- checks

bool TSudoku::IsSolved() const
{
    // Every cell a value and every unit's values cover 1..9: each digit once.
    // Inside Solve's loop the kept picture is current after each step and
    // says so at once; elsewhere the cells are read. A value is a single
    // member that is a digit 1..9, as the scan counts it.
    if (FCache.ScanCurrent()) {
        CheckScan();
        const TGridScan& scan = FCache.Scan;
        if (scan.Values != CellCount)
            return false;
        for (int u = 0; u < UnitCount; ++u)
            if (scan.ValueMask[u] != AllDigits)
                return false;
        return true;
    }
    std::array<std::uint16_t, UnitCount> values{};
    for (int i = 0; i < CellCount; ++i) {
        const std::uint32_t key = Cells[i].Digits.Key();
        const auto mask = static_cast<std::uint16_t>(key & 0xFFFFU);
        if ((key >> 16) != 1 || mask == 0)
            return false;
        for (int u : CellUnits[i])
            values[u] = static_cast<std::uint16_t>(values[u] | mask);
    }
    for (int u = 0; u < UnitCount; ++u)
        if (values[u] != AllDigits)
            return false;
    return true;
}

void TSudoku::ClearSolvedMarks()
{
    ClearHighlights();
    ClearHintMarks();
}

bool TSudoku::TooFewValues() const
{
    const auto values = std::count_if(Cells.begin(), Cells.end(),
                                      [](const TSudField& c) { return c.Value() != 0; });
    return values <= 9;
}

bool TSudoku::MarkConflicts()
{
    // Inside Solve no conflict digits are marked but here, and a check that
    // marks some ends the loop: after a clean check there is nothing to clear.
    if (FCache.ConflictsClear())
        CheckConflictsClear();
    else
        for (TSudField& c : Cells)
            c.ClearConflicts();
    FCache.SetConflictsClear(true);
    TGridScan& scan = CurrentScan();
    if (MarkRepeatedValues(scan) || (CandidateMode && MarkPairTriples(scan))) {
        FCache.SetConflictsClear(false);
        return true;
    }
    return false;
}

bool TSudoku::RefillEmptyCandidateCells()
{
    if (!CandidateMode)
        return false;
    return RefillEmptyCells(CurrentScan());
}

bool TSudoku::MarkRepeatedValues(const TGridScan& Scan)
{
    if (!Scan.AnyRepeat)
        return false;
    std::array<std::uint16_t, UnitCount> seen{}, repeated{};
    for (int i = 0; i < CellCount; ++i) {
        const int v = Cells[i].Value();
        if (v == 0)
            continue;
        for (int u : CellUnits[i]) {
            repeated[u] |= static_cast<std::uint16_t>(seen[u] & DigitBit(v));
            seen[u] |= DigitBit(v);
        }
    }
    for (int u = 0; u < UnitCount; ++u)
        for (int d = 1; d <= 9; ++d)
            if (repeated[u] & DigitBit(d))
                for (int k = 0; k < 9; ++k)
                    if (Unit(u, k).Value() == d)
                        Unit(u, k).AddConflict(TDigitSet::Of({d}));
    return true;
}

bool TSudoku::MarkPairTriples(TGridScan& Scan)
{
    // Only members holding exactly two digits can be equal pairs, and a unit
    // found free of them stays so until its cells change.
    const auto& pairs = Scan.PairMembers;
    for (const int u : BitsOf(~Scan.PairsChecked & ((1U << UnitCount) - 1))) {
        if (Pop(pairs[u]) < 3) {
            Scan.PairsChecked |= 1U << u;
            continue;
        }
        for (unsigned pi = pairs[u]; pi != 0; pi &= pi - 1) {
            const int i = LowestBit(pi);
            // The later pair members with the same key: equal keys are equal
            // digits 1..9; the full sets decide the rest.
            const std::uint32_t key = Scan.Key[UnitMembers[u][i]];
            unsigned same = 0;
            for (const int j : BitsOf(pi & (pi - 1))) {
                same |= static_cast<unsigned>(Scan.Key[UnitMembers[u][j]] == key) << j;
            }
            if (Pop(same) < 2)
                continue;
            TSudField& first = Unit(u, i);
            const TDigitSet& s = first.Digits.Members();
            unsigned equal = 0;
            for (const int j : BitsOf(same))
                if (Unit(u, j).Digits.Members() == s)
                    equal |= 1U << j;
            if (Pop(equal) < 2)
                continue;
            first.AddConflict(s);
            for (const int j : BitsOf(equal))
                Unit(u, j).AddConflict(s);
            return true;
        }
        Scan.PairsChecked |= 1U << u;
    }
    return false;
}

// The digits that no valued member of the cell's row, column or box holds.
static std::uint16_t FreeDigits(const TSudoku& Grid, int Cell)
{
    std::uint16_t taken = 0;
    for (int u : CellUnits[Cell])
        for (int k = 0; k < 9; ++k)
            if (const int v = Grid.Unit(u, k).Value(); v != 0)
                taken |= DigitBit(v);
    return static_cast<std::uint16_t>(AllDigits & ~taken);
}

bool TSudoku::RefillEmptyCells(const TGridScan& Scan)
{
    if (Scan.EmptyCells == 0)
        return false;
    FCache.NoteDigitsChanged();
    bool result = false;
    for (int i = 0; i < CellCount; ++i) {
        if (Cells[i].Digits.Count() != 0)
            continue;
        // A cell that the last executed move left without any digit is dead:
        // refilling it would let the same move find it again, for ever.
        if (Cells[i].Marks.Contains(TFieldMark::fmChanged)) {
            result = true;
            continue;
        }
        const std::uint16_t free = FreeDigits(*this, i);
        if (free == 0)
            result = true;
        else
            Cells[i].Digits.SetMask(free);
    }
    return result;
}

void TSudoku::ComputeCandidates(const TGridScan& Scan)
{
    FCache.NoteDigitsChanged();
    // Cell by cell: an open cell left with one digit is a value for the cells after it.
    auto values = Scan.ValueMask;
    for (int i = 0; i < CellCount; ++i) {
        if (Scan.Value[i] != 0)
            continue;
        const auto& units = CellUnits[i];
        const unsigned free = AllDigits & ~(values[units[0]] | values[units[1]] | values[units[2]]);
        Cells[i].Digits.SetMask(static_cast<std::uint16_t>(free)); // an empty set leaves the cell empty
        if (IsSingleBit(free))
            for (int u : units)
                values[u] = static_cast<std::uint16_t>(values[u] | free);
    }
}

bool TSudoku::ComputeCandidates()
{
    const TGridScan& scan = CurrentScan();
    const bool open = scan.Values < CellCount;
    ComputeCandidates(scan);
    return open;
}

void TSudoku::ResetAllMarks()
{
    FPicture = THintPicture::Marks;
    for (TSudField& c : Cells)
        c.ResetMarks();
}

void TSudoku::ClearHighlights()
{
    for (TSudField& c : Cells)
        c.ClearHighlight();
}

void TSudoku::ClearHintMarks()
{
    FPicture = THintPicture::Marks;
    for (TSudField& c : Cells) {
        c.ClearReason();
        c.ClearHint();
        c.ClearChanged();
    }
}

// ---------------------------------------------------------------- editing

void TSudoku::FireSelectionChange(bool CellSelected) const
{
    if (OnSelectionChange)
        OnSelectionChange(CellSelected);
}

void TSudoku::MouseDown(int X, int Y)
{
    FPressed = -1;
    int col = 0, row = 0;
    if (!CellAtPoint(X, Y, col, row))
        return;
    ClearHintMarks();
    FPressed = CellIndex(col, row);
}

bool TSudoku::MouseUp(int X, int Y)
{
    if (FPressed < 0)
        return false;
    const int pressed = std::exchange(FPressed, -1);
    // The selection handler may press a cell again; the release ends that too.
    struct TReleaseGuard {
        TSudoku& Grid;
        ~TReleaseGuard() { Grid.FPressed = -1; }
    } release{*this};
    int col = 0, row = 0;
    if (!CellAtPoint(X, Y, col, row) || CellIndex(col, row) != pressed || CellIndex(col, row) == FSelected)
        return false;
    SelectAt(col, row);
    if (MarkConflicts())
        ClearHighlights();
    else
        HighlightValueOrClear(Cell(col, row));
    return true;
}

bool TSudoku::SelectFromKeyboard(int Col, int Row)
{
    if (Col < 0 || Col > 8 || Row < 0 || Row > 8 || CellIndex(Col, Row) == FSelected)
        return false;
    SelectAt(Col, Row);
    // The same-digit marks as after a click; the hint's unit marks stay.
    for (TSudField& c : Cells)
        c.Marks.Exclude(TFieldMark::fmSameDigit);
    const bool conflict = MarkConflicts();
    if (const int v = Cell(Col, Row).Value(); v != 0 && !conflict)
        for (TSudField& c : Cells)
            if (c.Value() == v)
                c.MarkSameDigit();
    return true;
}

int TSudoku::HintCell() const
{
    for (int i = 0; i < CellCount; ++i)
        if (Cells[i].HintDigit != 0)
            return i;
    for (int i = 0; i < CellCount; ++i)
        if (Cells[i].StrikeDigits.Count() != 0)
            return i;
    return -1;
}

void TSudoku::SelectAt(int Col, int Row)
{
    ClearSelection();
    FSelected = CellIndex(Col, Row);
    FireSelectionChange(true);
}

void TSudoku::ClearSelection()
{
    if (FSelected < 0)
        return;
    FSelected = -1;
    FireSelectionChange(false);
}

void TSudoku::HighlightDigit(int D)
{
    ClearHighlights();
    for (TSudField& c : Cells)
        if (c.Value() == D)
            c.MarkSameDigit();
}

void TSudoku::HighlightValueOrClear(const TSudField& Cell)
{
    if (const int v = Cell.Value(); v != 0)
        HighlightDigit(v);
    else
        ClearHighlights();
}

void TSudoku::SelectedMoved(int Col, int Row)
{
    FSelected = CellIndex(Col, Row);
    HighlightValueOrClear(Cell(Col, Row));
}

// Left and right walk the cells in reading order, up and down in column
// order; both wrap around from the last cell to the first.
void TSudoku::MoveLeft()
{
    if (FSelected < 0)
        return;
    const int i = (FSelected + CellCount - 1) % CellCount;
    SelectedMoved(ColOf(i), RowOf(i));
}

void TSudoku::MoveRight()
{
    if (FSelected < 0)
        return;
    const int i = (FSelected + 1) % CellCount;
    SelectedMoved(ColOf(i), RowOf(i));
}

void TSudoku::MoveUp()
{
    if (FSelected < 0)
        return;
    const int i = (SelCol() * 9 + SelRow() + CellCount - 1) % CellCount; // column-major index
    SelectedMoved(i / 9, i % 9);
}

void TSudoku::MoveDown()
{
    if (FSelected < 0)
        return;
    const int i = (SelCol() * 9 + SelRow() + 1) % CellCount;
    SelectedMoved(i / 9, i % 9);
}

bool TSudoku::EnterDigit(int D)
{
    if (FSelected < 0)
        return false;
    TSudField& cell = Cells[FSelected];
    const bool changed = cell.ToggleDigit(D);
    if (cell.Digits.Count() == 0)
        cell.ClearChanged(); // emptied by the user, not by a move: refilled as usual
    if (changed && MarkConflicts())
        ClearHighlights();
    else
        HighlightValueOrClear(cell);
    return changed;
}

} // namespace brenlow
