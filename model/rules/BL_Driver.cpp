// The move driver: the rules in the order the rule table gives, and the
// switch from the value phase to the candidate phase. Each rule writes its
// move into the grid's record; the grid shows it or makes it.
#include "BL_Driver.h"

#include "BL_RuleTable.h"
#include "BL_Stop.h"

#include <optional>

namespace brenlow {

namespace {

// Runs the search of Rule into the record and, when it finds a move, makes
// it (Execute) or shows it.
bool FindAndApply(TSudoku& Grid, TSudoku::TDriverSide& Side, const TRuleEntry& Rule, TGridScan& Scan, bool Execute)
{
    TMove& move = Side.Record();
    if (!(Rule.FindOnMasks ? FindRemembering(Rule, Scan.Mask, move) : Rule.Find(Grid, Scan, move)))
        return false;
    if (Execute) {
        Side.MakeMove(move);
    } else {
        using enum TRuleId;
        using THintPicture = TSudoku::THintPicture;
        Side.ShowMove(move, Rule.Tier == TRuleTier::Basic                           ? THintPicture::Marks
                            : Rule.Id == ColourTrap || Rule.Id == ColourWrap ? THintPicture::Colouring
                                                                             : THintPicture::Structure);
    }
    return true;
}

} // namespace

bool NextMove(TSudoku& Grid, bool Execute)
{
    TSudoku::TDriverSide side(Grid);
    TDriverCache& cache = side.Cache();
    if (cache.TakeHintPending() && Execute && cache.MarksKnown())
        return side.StepFromHint();
    side.ClearMoveMarks();
    Grid.ClearSelection();
    Grid.LastRule = TRuleId::None;
    TGridScan& scan = side.CurrentScan();
    const bool mode = Grid.CandidateMode;
    if (mode)
        scan.NeedHolders();
    // Rules before the first one known to find a move on these digits find nothing.
    const std::optional<TRuleId> first = cache.FirstRule(mode);
    if (first == TRuleId::None)
        return false;
    const int start = first ? static_cast<int>(*first) - 1 : 0;
    cache.SetFirstRule(mode, TRuleId::None);
    // The advanced rules only when asked for (SetAdvancedRules forgets the
    // first rule, so what the cache knows was found with the same rules).
    const int end = AdvancedRules(Grid) ? static_cast<int>(RuleTable.size()) : BasicEntryCount;
    // A finder writes into the record only when it finds its move.
    TMove& move = side.Record();
    move.Clear();
    move.Justify = !Execute;
    for (int n = start; n < end; ++n) {
        const TRuleEntry& e = Item(RuleTable, n);
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (!runs)
            continue;
        if (e.Kind == TRuleKind::PhaseSwitch) {
            if (!side.SwitchToCandidates(scan))
                continue;
            Grid.LastRule = e.Id;
            cache.SetFirstRule(mode, e.Id);
            cache.ForgetFirstRule(); // new digits: the switch saw to the picture
            return true;
        }
        if (!FindAndApply(Grid, side, e, scan, Execute)) {
            if (SearchStopped()) { // found nothing because it stopped: nothing is known
                cache.ForgetFirstRule();
                return false;
            }
            continue;
        }
        Grid.LastRule = e.Id;
        cache.SetFirstRule(mode, e.Id);
        cache.SetHintPending(!Execute);
        if (Execute)
            side.RefreshFromMarkedCells();
        return true;
    }
    return false;
}

bool ApplyRule(TSudoku& Grid, TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TSudoku::TDriverSide side(Grid);
    TGridScan& scan = side.CurrentScan();
    scan.NeedHolders();
    TMove& move = side.Record();
    move.Clear();
    move.Justify = !Execute;
    const TRuleEntry& e = RuleEntry(Rule);
    if (e.Kind == TRuleKind::PhaseSwitch)
        return side.SwitchToCandidates(scan);
    return FindAndApply(Grid, side, e, scan, Execute);
}

bool AdvancedRules(const TSudoku& Grid)
{
    return TSudoku::TDriverSide::AdvancedRules(Grid);
}

void SetAdvancedRules(TSudoku& Grid, bool On)
{
    if (On == AdvancedRules(Grid))
        return;
    TSudoku::TDriverSide side(Grid);
    side.SetAdvancedRules(On);
    side.Cache().ForgetFirstRule();
}

} // namespace brenlow
