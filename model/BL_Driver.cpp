// The move driver: the rules in the order they are tried, and the switch
// from the value phase to the candidate phase.
#include "BL_Scan.h"
#include "BL_Sudoku.h"

#include <bit>
#include <iterator>

namespace brenlow {

namespace {

enum class TPhases : std::uint8_t { ValueOnly, CandidateOnly, Both };

struct TRuleEntry {
    TRuleId Id;
    std::string_view Name;
    bool (TSudoku::*Apply)(bool Execute, TGridScan& Scan);
    TPhases Phases;
};

} // namespace

// The order of this table is the order in which NextMove tries the rules.
// The switch to candidate mode fails when the grid holds too few values; the
// rules after it run only in candidate mode, so NextMove then returns false.
struct TRuleTable {
    static constexpr TRuleEntry Entries[] = {
        {TRuleId::ClearValueFromPeers, "ClearValueFromPeers", &TSudoku::ClearValueFromPeers,
         TPhases::CandidateOnly},
        {TRuleId::CrossHatchBox, "CrossHatchBox", &TSudoku::CrossHatchBox, TPhases::Both},
        {TRuleId::OnlyPlaceInUnit, "OnlyPlaceInUnit", &TSudoku::OnlyPlaceInUnit,
         TPhases::CandidateOnly},
        {TRuleId::LastEmptyCell, "LastEmptyCell", &TSudoku::LastEmptyCell, TPhases::Both},
        {TRuleId::OnlyPossibleDigit, "OnlyPossibleDigit", &TSudoku::OnlyPossibleDigit,
         TPhases::Both},
        {TRuleId::SwitchToCandidates, "SwitchToCandidates", &TSudoku::SwitchToCandidates,
         TPhases::ValueOnly},
        {TRuleId::FullSegmentLine, "FullSegmentLine", &TSudoku::FullSegmentLine,
         TPhases::CandidateOnly},
        {TRuleId::LockedInBox, "LockedInBox", &TSudoku::LockedInBox, TPhases::CandidateOnly},
        {TRuleId::LockedInBand, "LockedInBand", &TSudoku::LockedInBand, TPhases::CandidateOnly},
        {TRuleId::LockedInLine, "LockedInLine", &TSudoku::LockedInLine, TPhases::CandidateOnly},
        {TRuleId::HiddenSubset, "HiddenSubset", &TSudoku::HiddenSubset, TPhases::CandidateOnly},
        {TRuleId::NakedSubset, "NakedSubset", &TSudoku::NakedSubset, TPhases::CandidateOnly},
    };
};

namespace {

constexpr bool TableFollowsTheIds()
{
    int n = 1;
    for (const TRuleEntry& e : TRuleTable::Entries)
        if (static_cast<int>(e.Id) != n++)
            return false;
    return true;
}
static_assert(TableFollowsTheIds(), "rule table entries are in TRuleId order");

const TRuleEntry& EntryOf(TRuleId Rule)
{
    return TRuleTable::Entries[static_cast<int>(Rule) - 1];
}

} // namespace

std::string_view RuleName(TRuleId Rule)
{
    return Rule == TRuleId::None ? std::string_view() : EntryOf(Rule).Name;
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
    for (int n = start; n < static_cast<int>(std::size(TRuleTable::Entries)); ++n) {
        const TRuleEntry& e = TRuleTable::Entries[n];
        const bool runs = e.Phases == TPhases::Both || (e.Phases == TPhases::CandidateOnly) == mode;
        if (runs && (this->*e.Apply)(Execute, scan)) {
            FFirstRule = LastRule = e.Id;
            FDigitsChanged |= Execute || e.Id == TRuleId::SwitchToCandidates;
            return true;
        }
    }
    return false;
}

bool TSudoku::ApplyRule(TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TGridScan& scan = CurrentScan();
    scan.NeedHolders();
    return (this->*EntryOf(Rule).Apply)(Execute, scan);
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
