// The move driver: the rules in the order the rule table gives, and the
// switch from the value phase to the candidate phase. Each rule writes its
// move into the grid's record; the grid shows it or makes it.
#include "BL_Driver.h"

#include "BL_RuleTable.h"
#include "BL_Stop.h"

namespace brenlow {

namespace {

// Runs the search of Rule into the grid's record and, when it finds a move,
// makes it (Execute) or shows it.
bool FindAndApply(TSudoku& Grid, const TRuleEntry& Rule, TGridScan& Scan, bool Execute)
{
    TMove& move = Grid.MoveRecord();
    if (!(Rule.FindOnMasks ? FindRemembering(Rule, Scan.Mask, move) : Rule.Find(Grid, Scan, move)))
        return false;
    if (Execute) {
        Grid.MakeMove(move);
    } else {
        Grid.ShowHint(move, HintPictureOf(Rule.Id));
    }
    return true;
}

} // namespace


TRuleId NextMove(TSudoku& Grid, TDriver& Driver, bool Execute)
{
    // Inside a trusted run the step after a hint makes the hint's move.
    if (Grid.TakeHintPending() && Execute) {
        Grid.StepFromHint();
        return Driver.LastRule;
    }
    Grid.ClearMoveMarks();
    Grid.ClearSelection();
    Driver.LastRule = TRuleId::None;
    TGridScan& scan = Grid.CurrentScan();
    const bool mode = Grid.CandidateMode;
    if (mode)
        scan.NeedHolders();
    // Rules before the first one known to find a move on these digits find
    // nothing (what is known was found with the same rules: SetAdvancedRules
    // forgets it).
    const std::uint64_t digits = Grid.ScanNumber();
    const bool known = Driver.FFirstRuleKnown && Driver.FFirstRuleMode == mode && Driver.FScanNumber == digits;
    if (known && Driver.FFirstRule == TRuleId::None)
        return TRuleId::None;
    const int start = known ? static_cast<int>(Driver.FFirstRule) - 1 : 0;
    // Known from here on, whatever the rules find; a stop forgets it again.
    Driver.FFirstRuleKnown = true;
    Driver.FFirstRuleMode = mode;
    Driver.FScanNumber = digits;
    Driver.FFirstRule = TRuleId::None;
    // The advanced rules only when asked for.
    const int end = Driver.AdvancedRules() ? static_cast<int>(RuleTable.size()) : BasicEntryCount;
    // A finder writes into the record only when it finds its move.
    TMove& move = Grid.MoveRecord();
    move.Clear();
    move.Justify = !Execute;
    for (int n = start; n < end; ++n) {
        const TRuleEntry& e = Item(RuleTable, n);
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (!runs)
            continue;
        if (e.Kind == TRuleKind::PhaseSwitch) {
            if (!Grid.SwitchToCandidates(scan))
                continue;
            Driver.FFirstRuleKnown = false; // new digits: the switch saw to the picture
            return Driver.LastRule = e.Id;
        }
        if (!FindAndApply(Grid, e, scan, Execute)) {
            if (SearchStopped()) { // found nothing because it stopped: nothing is known
                Driver.FFirstRuleKnown = false;
                return TRuleId::None;
            }
            continue;
        }
        Driver.FFirstRule = e.Id; // on the digits before the step, if it made one
        if (!Execute)
            Grid.NoteHintPending();
        return Driver.LastRule = e.Id;
    }
    return TRuleId::None;
}

bool ApplyRule(TSudoku& Grid, TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TGridScan& scan = Grid.CurrentScan();
    scan.NeedHolders();
    TMove& move = Grid.MoveRecord();
    move.Clear();
    move.Justify = !Execute;
    const TRuleEntry& e = RuleEntry(Rule);
    if (e.Kind == TRuleKind::PhaseSwitch)
        return Grid.SwitchToCandidates(scan);
    return FindAndApply(Grid, e, scan, Execute);
}

} // namespace brenlow
