// Moves on the grid: the picture of the digits it keeps between calls, and
// a move record turned into marks (a hint) or changes (a step).
#include "BL_Sudoku.h"

#include "BL_Scan.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace brenlow {

namespace {

bool CarriesMoveMarks(const TSudField& C)
{
    constexpr TFieldMarks moveMarks{TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged};
    return C.Marks.Intersects(moveMarks) || C.HintDigit != 0 ||
           (C.StrikeDigits.Key() | C.ReasonDigits.Key() | C.LinkDigits) != 0;
}

} // namespace

std::uint64_t TGridCache::NewScanNumber()
{
    // Shared by all grids on all threads, so that no two pictures have one
    // number, whichever grid a number is compared with.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// ClearHighlights and ClearHintMarks in one walk. Most cells carry none of
// these marks: inside Solve only the marked cells are visited, elsewhere each
// cell is tested once before anything is written.
void TSudoku::ClearMoveMarks()
{
    constexpr TFieldMarks moveMarks{TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged};
    auto clear = [&](TSudField& c) {
        c.Marks.ExcludeAll(moveMarks);
        c.ClearHint();
        c.ClearReason();
    };
    if (FCache.MarksKnown()) {
        CheckMarkedCells();
        FCache.ForEachMarked([&](int i) { clear(Item(Cells, i)); });
    } else {
        for (TSudField& c : Cells)
            if (CarriesMoveMarks(c))
                clear(c);
    }
    FCache.MarksCleared();
    FPicture = THintPicture::Marks;
}

TSudoku::THintPicture TSudoku::HintPicture() const
{
    if (FPicture == THintPicture::Marks)
        return FPicture;
    // Editing may have taken the hint's marks away since.
    bool shown = true;
    FMove.ForEachStruck([&](int i, std::uint16_t Digits) {
        for (int d = 1; d <= 9; ++d)
            if ((Digits >> d & 1U) && !Item(Cells, i).StrikeDigits.Contains(d))
                shown = false;
    });
    if (FMove.PlaceCell >= 0 && !FMove.PlaceShownAsStrikes &&
        Item(Cells, FMove.PlaceCell).HintDigit != FMove.PlaceDigit)
        shown = false;
    return shown ? FPicture : THintPicture::Marks;
}

TGridScan& TSudoku::CurrentScan()
{
    if (FCache.ScanCurrent()) {
        CheckScan();
        return FCache.Scan;
    }
    FCache.NoteScanCurrent();
    if (FCache.Scan.Refresh(Cells))
        FCache.NoteScanChanged();
    return FCache.Scan;
}

void TSudoku::MakeMove(const TMove& Move)
{
    Move.ForEachStruck([&](int i, std::uint16_t Digits) {
        FCache.NoteMarked(i);
        TSudField& cell = Item(Cells, i);
        cell.MarkChanged();
        cell.Digits.ExcludeMask(Digits);
    });
    if (const int i = Move.PlaceCell; i >= 0) {
        FCache.NoteMarked(i);
        TSudField& cell = Item(Cells, i);
        cell.MarkChanged();
        cell.Digits.SetSingle(Move.PlaceDigit);
    }
    RefreshFromMarkedCells();
}

void TSudoku::ShowMove(const TMove& Move)
{
    Move.MarkedCells().ForEach([&](int i) {
        TSudField& cell = Touched(Item(Cells, i));
        for (const int d : BitsOf<std::uint16_t>(Move.Struck(i)))
            cell.AddStrike(d);
        if (const std::uint16_t r = Move.Reasons(i); r != 0)
            cell.SetReasonDigits(TDigitSet::FromMask(r));
        if (const std::uint16_t l = Move.Links(i); l != 0)
            cell.LinkDigits = l;
    });
    Move.Shaded.ForEach([&](int i) { Touched(Item(Cells, i)).MarkHintUnit(); });
    if (Move.PlaceCell >= 0 && !Move.PlaceShownAsStrikes)
        Touched(Item(Cells, Move.PlaceCell)).SetHintDigit(Move.PlaceDigit);
}

void TSudoku::ShowMarks(const TMove& Move)
{
    ClearMoveMarks();
    ClearSelection();
    ShowMove(Move);
}

void TSudoku::StepFromHint()
{
    ClearMoveMarks();
    ClearSelection();
    MakeMove(FMove);
}

// After a step: inside Solve every cell a step changes is among the cells it
// marked, so the picture takes over those alone; elsewhere it is compared
// with all cells when next needed.
void TSudoku::RefreshFromMarkedCells()
{
    if (!FCache.MarksKnown()) {
        FCache.NoteDigitsChanged();
        return;
    }
    std::array<std::uint8_t, geometry::CellCount> cells;
    int n = 0;
    FCache.ForEachMarked([&](int i) { Item(cells, n++) = static_cast<std::uint8_t>(i); });
    if (FCache.Scan.RefreshCells(Cells, cells.data(), n))
        FCache.NoteScanChanged();
    FCache.NoteScanCurrent();
}

TSudField& TSudoku::Touched(TSudField& Cell)
{
    FCache.NoteMarked(static_cast<int>(&Cell - Cells.data()));
    return Cell;
}

bool TMove::FoundInSink()
{
    if (!Sink->Take(*this))
        return true;
    Clear();
    return false;
}

bool TSudoku::SwitchToCandidates(TGridScan& Scan)
{
    if (Scan.Values <= 9) // too few values: no puzzle to work on
        return false;
    CandidateMode = true;
    ComputeCandidates(Scan);
    // Only the open cells changed: the picture takes them over at once.
    if (&Scan == &FCache.Scan && Scan.TakeCandidates(Cells)) {
        FCache.NoteScanCurrent();
        FCache.NoteScanChanged();
    }
    return true;
}

#ifdef BRENLOW_CHECK_GRID_CACHE
namespace {
[[noreturn]] void CacheFault(const char* What)
{
    std::fprintf(stderr, "brenlow: the grid's cache is wrong: %s\n", What);
    std::abort();
}
} // namespace

void TSudoku::CheckScan() const
{
    if (!FCache.Scan.Matches(Cells))
        CacheFault("the kept picture differs from the digits");
}

void TSudoku::CheckMarkedCells() const
{
    for (int i = 0; i < geometry::CellCount; ++i)
        if (!FCache.IsMarked(i) && CarriesMoveMarks(Item(Cells, i)))
            CacheFault("a cell carries move marks that no move noted");
}

void TSudoku::CheckConflictsClear() const
{
    for (const TSudField& c : Cells)
        if (!c.ConflictDigits.Empty())
            CacheFault("a cell holds conflict digits after a clean check");
}
#else
void TSudoku::CheckScan() const {}
void TSudoku::CheckMarkedCells() const {}
void TSudoku::CheckConflictsClear() const {}
#endif

} // namespace brenlow
