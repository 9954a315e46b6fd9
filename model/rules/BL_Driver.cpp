// The move driver: the rules in the order the rule table gives, and the
// switch from the value phase to the candidate phase. Each rule writes its
// move into the grid's record; the grid shows it or makes it.
#include "BL_RuleTable.h"
#include "BL_Stop.h"

#include <optional>

namespace brenlow {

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
    const int end = FAdvancedRules ? static_cast<int>(RuleTable.size()) : BasicEntryCount;
    // A finder writes into the record only when it finds its move.
    FMove.Clear();
    FMove.Justify = !Execute;
    for (int n = start; n < end; ++n) {
        const TRuleEntry& e = RuleTable[static_cast<std::size_t>(n)];
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (!runs)
            continue;
        if (e.Kind == TRuleKind::PhaseSwitch) {
            if (!SwitchToCandidates(scan))
                continue;
            LastRule = e.Id;
            FCache.SetFirstRule(mode, e.Id);
            FCache.ForgetFirstRule(); // new digits: the switch saw to the picture
            return true;
        }
        if (!FindAndApply(e, scan, Execute)) {
            if (SearchStopped()) { // found nothing because it stopped: nothing is known
                FCache.ForgetFirstRule();
                return false;
            }
            continue;
        }
        LastRule = e.Id;
        FCache.SetFirstRule(mode, e.Id);
        FCache.SetHintPending(!Execute);
        if (Execute)
            RefreshFromMarkedCells();
        return true;
    }
    return false;
}

bool TSudoku::ApplyRule(TRuleId Rule, bool Execute)
{
    if (Rule == TRuleId::None)
        return false;
    TGridScan& scan = CurrentScan();
    scan.NeedHolders();
    FMove.Clear();
    FMove.Justify = !Execute;
    const TRuleEntry& e = RuleEntry(Rule);
    if (e.Kind == TRuleKind::PhaseSwitch)
        return SwitchToCandidates(scan);
    return FindAndApply(e, scan, Execute);
}

bool TSudoku::FindAndApply(const TRuleEntry& Rule, TGridScan& Scan, bool Execute)
{
    if (!(Rule.FindOnMasks ? FindRemembering(Rule, Scan.Mask, FMove) : Rule.Find(*this, Scan, FMove)))
        return false;
    if (Execute) {
        MakeMove(FMove);
    } else {
        ShowMove(FMove);
        using enum TRuleId;
        FPicture = Rule.Tier == TRuleTier::Basic                           ? THintPicture::Marks
                   : Rule.Id == ColourTrap || Rule.Id == ColourWrap ? THintPicture::Colouring
                                                                            : THintPicture::Structure;
    }
    return true;
}

void TSudoku::SetAdvancedRules(bool On)
{
    if (On == FAdvancedRules)
        return;
    FAdvancedRules = On;
    FCache.ForgetFirstRule();
}

} // namespace brenlow
