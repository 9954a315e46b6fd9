// The move driver: the rules in the order they are tried, and the switch
// from the value phase to the candidate phase.
#include "BL_RuleTable.h"

#include <utility>

#include <bit>
#include <iterator>

namespace brenlow {

std::string_view RuleName(TRuleId Rule)
{
    return Rule == TRuleId::None ? std::string_view() : RuleEntry(Rule).Name;
}

// ClearHighlights and ClearHintMarks in one walk. Most cells carry none of
// these marks, so each cell is tested once before anything is written.
void TSudoku::ClearMoveMarks()
{
    constexpr TFieldMarks moveMarks{TFieldMark::fmSameDigit, TFieldMark::fmHintUnit, TFieldMark::fmChanged};
    auto clear = [&](TSudField& c) {
        c.Marks.ExcludeAll(moveMarks);
        c.ClearHint();
        c.ClearReason();
        c.InLine = false;
    };
    if (FScanTrusted && FMarkedKnown) {
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = FMarkedCells[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1)
                clear(Cells[static_cast<std::size_t>(64 * w + std::countr_zero(bits))]);
    } else {
        for (TSudField& c : Cells) {
            const bool marked = c.Marks.Intersects(moveMarks) || c.HintDigit != 0 || c.InLine ||
                                (c.StrikeDigits.Key() | c.ReasonDigits.Key()) != 0;
            if (marked)
                clear(c);
        }
    }
    FMarkedCells = {};
    FMarkedKnown = FScanTrusted;
}

TGridScan& TSudoku::CurrentScan()
{
    if (FScanTrusted && !FDigitsChanged && FScan.Built())
        return FScan;
    FDigitsChanged = false;
    if (FScan.Refresh(*this))
        FFirstRuleKnown = false;
    return FScan;
}

bool TSudoku::NextMove(bool Execute)
{
    if (std::exchange(FHintPending, false) && Execute && FScanTrusted && FMarkedKnown)
        return StepFromHint();
    ClearMoveMarks();
    ClearSelection();
    LastRule = TRuleId::None;
    TGridScan& scan = CurrentScan();
    const bool mode = CandidateMode;
    if (mode)
        scan.NeedHolders();
    // Rules before the first one known to find a move on these digits find nothing.
    const bool known = FFirstRuleKnown && FFirstRuleMode == mode;
    if (known && FFirstRule == TRuleId::None)
        return false;
    const int start = known ? static_cast<int>(FFirstRule) - 1 : 0;
    FFirstRuleKnown = true;
    FFirstRuleMode = mode;
    FFirstRule = TRuleId::None;
    for (int n = start; n < static_cast<int>(TRuleTable::Entries.size()); ++n) {
        const TRuleEntry& e = TRuleTable::Entries[static_cast<std::size_t>(n)];
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (runs && (this->*e.Apply)(Execute, scan)) {
            FFirstRule = LastRule = e.Id;
            FHintPending = !Execute && e.Id != TRuleId::SwitchToCandidates;
            if (e.Id == TRuleId::SwitchToCandidates)
                FDigitsChanged = true;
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
        bool InLine; // the working flag the rule's own step leaves set
    };
    std::array<TChange, geometry::CellCount> changes;
    int count = 0;
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t bits = FMarkedCells[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1) {
            const int i = 64 * w + std::countr_zero(bits);
            const TSudField& c = Cells[static_cast<std::size_t>(i)];
            if (c.HintDigit != 0 || c.StrikeDigits.Count() != 0 || c.InLine)
                changes[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(i),
                                                              static_cast<std::uint8_t>(c.HintDigit),
                                                              c.StrikeDigits.Mask(), c.InLine};
        }
    const TRuleId rule = LastRule;
    ClearMoveMarks();
    ClearSelection();
    for (int k = 0; k < count; ++k) {
        const TChange& change = changes[static_cast<std::size_t>(k)];
        TSudField& cell = Touched(Cells[change.Cell]);
        cell.InLine = change.InLine;
        if (change.Hint == 0 && change.Strikes == 0)
            continue;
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
    if (!FScanTrusted || !FMarkedKnown) {
        FDigitsChanged = true;
        return;
    }
    std::array<std::uint8_t, geometry::CellCount> cells;
    int n = 0;
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t bits = FMarkedCells[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1)
            cells[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
    if (FScan.RefreshCells(*this, cells.data(), n))
        FFirstRuleKnown = false;
    FDigitsChanged = false;
}

bool TSudoku::ApplyRule(TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TGridScan& scan = CurrentScan();
    scan.NeedHolders();
    return (this->*RuleEntry(Rule).Apply)(Execute, scan);
}

bool TSudoku::SwitchToCandidates(bool /*Execute*/, TGridScan& Scan)
{
    if (Scan.Values <= 9) // too few values: no puzzle to work on
        return false;
    CandidateMode = true;
    ComputeCandidates();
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
