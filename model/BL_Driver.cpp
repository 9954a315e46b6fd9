// The move driver: the rules in the order they are tried, and the switch
// from the value phase to the candidate phase.
#include "BL_RuleTable.h"

#include "BL_Explain.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace brenlow {

namespace {

bool CarriesMoveMarks(const TSudField& C)
{
    constexpr TFieldMarks moveMarks{TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged};
    return C.Marks.Intersects(moveMarks) || C.HintDigit != 0 ||
           (C.StrikeDigits.Key() | C.ReasonDigits.Key() | C.LinkDigits) != 0;
}

} // namespace

std::string_view RuleName(TRuleId Rule)
{
    return Rule == TRuleId::None ? std::string_view() : RuleEntry(Rule).Name;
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
        FCache.ForEachMarked([&](int i) { clear(Cells[static_cast<std::size_t>(i)]); });
    } else {
        for (TSudField& c : Cells)
            if (CarriesMoveMarks(c))
                clear(c);
    }
    FCache.MarksCleared();
}

TGridScan& TSudoku::CurrentScan()
{
    if (FCache.ScanCurrent()) {
        CheckScan();
        return FCache.Scan;
    }
    FCache.NoteScanCurrent();
    if (FCache.Scan.Refresh(*this))
        FCache.ForgetFirstRule();
    return FCache.Scan;
}

bool TSudoku::NextMove(bool Execute)
{
    if (FCache.TakeHintPending() && Execute && FCache.MarksKnown())
        return StepFromHint();
    ClearMoveMarks();
    ClearSelection();
    LastRule = TRuleId::None;
    TGridScan& scan = CurrentScan();
    const bool mode = CandidateMode;
    if (mode)
        scan.NeedHolders();
    // Rules before the first one known to find a move on these digits find nothing.
    const std::optional<TRuleId> first = FCache.FirstRule(mode);
    if (first == TRuleId::None)
        return false;
    const int start = first ? static_cast<int>(*first) - 1 : 0;
    FCache.SetFirstRule(mode, TRuleId::None);
    // The advanced rules only when asked for (SetAdvancedRules forgets the
    // first rule, so what the cache knows was found with the same rules).
    const int end = FAdvancedRules ? static_cast<int>(TRuleTable::Entries.size()) : BasicEntryCount;
    for (int n = start; n < end; ++n) {
        const TRuleEntry& e = TRuleTable::Entries[static_cast<std::size_t>(n)];
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (runs && (this->*e.Apply)(Execute, scan)) {
            LastRule = e.Id;
            FCache.SetFirstRule(mode, e.Id);
            FCache.SetHintPending(!Execute && e.Id != TRuleId::SwitchToCandidates);
            if (e.Id == TRuleId::SwitchToCandidates)
                FCache.ForgetFirstRule(); // new digits: the rule saw to the picture
            else if (Execute)
                RefreshFromMarkedCells();
            return true;
        }
    }
    return false;
}

// The step of the hint just found: each marked cell takes the hint digit and
// loses its struck digits, which is what the rule's own step does (the
// driver tests check that on every move of the qqwing corpus).
bool TSudoku::StepFromHint()
{
    struct TChange {
        std::uint8_t Cell;
        std::uint8_t Hint;
        std::uint16_t Strikes;
    };
    std::array<TChange, geometry::CellCount> changes;
    int count = 0;
    FCache.ForEachMarked([&](int i) {
        const TSudField& c = Cells[static_cast<std::size_t>(i)];
        if (c.HintDigit != 0 || c.StrikeDigits.Count() != 0)
            changes[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(i),
                                                          static_cast<std::uint8_t>(c.HintDigit),
                                                          c.StrikeDigits.Mask()};
    });
    const TRuleId rule = LastRule;
    ClearMoveMarks();
    ClearSelection();
    for (int k = 0; k < count; ++k) {
        const TChange& change = changes[static_cast<std::size_t>(k)];
        TSudField& cell = Touched(Cells[change.Cell]);
        cell.MarkChanged();
        if (change.Hint != 0)
            cell.Digits.SetSingle(change.Hint);
        for (std::uint16_t s = change.Strikes; s != 0; s &= static_cast<std::uint16_t>(s - 1))
            cell.Digits.Exclude(std::countr_zero(s));
    }
    LastRule = rule;
    RefreshFromMarkedCells();
    return true;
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
    FCache.ForEachMarked([&](int i) { cells[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(i); });
    if (FCache.Scan.RefreshCells(*this, cells.data(), n))
        FCache.ForgetFirstRule();
    FCache.NoteScanCurrent();
}

TSudField& TSudoku::Touched(TSudField& Cell)
{
    FCache.NoteMarked(static_cast<int>(&Cell - Cells.data()));
    return Cell;
}

#ifdef BRENLOW_CHECK_DRIVER_CACHE
namespace {
[[noreturn]] void CacheFault(const char* What)
{
    std::fprintf(stderr, "brenlow: the move driver's cache is wrong: %s\n", What);
    std::abort();
}
} // namespace

void TSudoku::CheckScan() const
{
    if (!FCache.Scan.Matches(*this))
        CacheFault("the kept picture differs from the digits");
}

void TSudoku::CheckMarkedCells() const
{
    for (int i = 0; i < geometry::CellCount; ++i)
        if (!FCache.IsMarked(i) && CarriesMoveMarks(Cells[static_cast<std::size_t>(i)]))
            CacheFault("a cell carries move marks that no rule noted");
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

bool TSudoku::ApplyRule(TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TGridScan& scan = CurrentScan();
    scan.NeedHolders();
    return (this->*RuleEntry(Rule).Apply)(Execute, scan);
}

void TSudoku::SetAdvancedRules(bool On)
{
    if (On == FAdvancedRules)
        return;
    FAdvancedRules = On;
    FCache.ForgetFirstRule();
}

std::string_view TSudoku::AdvancedSentence() const
{
    return FAdvanced && IsBeyondEleven(LastRule) ? std::string_view(FAdvanced->Sentence) : std::string_view();
}

bool TSudoku::AdvancedMove(TRuleId Rule, bool Execute, const TGridScan& Scan)
{
    if (!FAdvanced)
        FAdvanced = std::make_unique<TAdvancedWork>();
    TAdvancedMove& move = FAdvanced->Move;
    move.Clear();
    if (!RuleEntry(Rule).Find(Scan.Mask, move))
        return false;
    FAdvanced->Sentence = DescribeAdvancedMove(Rule, move, Scan.Mask);
    for (int i = 0; i < geometry::CellCount; ++i) {
        TSudField& cell = Cells[static_cast<std::size_t>(i)];
        for (std::uint16_t s = move.Strike[static_cast<std::size_t>(i)]; s != 0; s &= static_cast<std::uint16_t>(s - 1))
            DropCandidate(cell, std::countr_zero(s), Execute);
        if (Execute)
            continue;
        if (const std::uint16_t r = move.Reason[static_cast<std::size_t>(i)]; r != 0)
            Touched(cell).SetReasonDigits(TDigitSet::FromMask(r));
        if (const std::uint16_t l = move.Link[static_cast<std::size_t>(i)]; l != 0)
            Touched(cell).LinkDigits = l;
    }
    if (move.PlaceCell >= 0) {
        TSudField& cell = Touched(Cells[static_cast<std::size_t>(move.PlaceCell)]);
        if (Execute) {
            cell.MarkChanged();
            cell.Digits.SetSingle(move.PlaceDigit);
        } else {
            cell.SetHintDigit(move.PlaceDigit);
        }
    }
    if (!Execute)
        for (int u = 0; u < geometry::UnitCount; ++u)
            if (move.Units & (1U << u))
                MarkWholeUnit(u);
    return true;
}

bool TSudoku::SwitchToCandidates(bool /*Execute*/, TGridScan& Scan)
{
    if (Scan.Values <= 9) // too few values: no puzzle to work on
        return false;
    CandidateMode = true;
    ComputeCandidates(Scan);
    // Only the open cells changed: the picture takes them over at once.
    if (&Scan == &FCache.Scan && Scan.TakeCandidates(*this))
        FCache.NoteScanCurrent();
    return true;
}

void TSudoku::DropCandidate(TSudField& Cell, int D, bool Execute)
{
    Touched(Cell);
    if (Execute) {
        Cell.MarkChanged();
        Cell.Digits.Exclude(D);
    } else {
        Cell.AddStrike(D);
    }
}

} // namespace brenlow
