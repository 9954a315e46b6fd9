// Listing every move: each rule's search walks on past its first instance
// into a sink that keeps what it has not seen.
#include "BL_MoveList.h"

#include "BL_Stop.h"

namespace brenlow {

// Takes one rule's instances into the list, each change once.
class TRuleLister final : public TMoveSink {
public:
    TRuleLister(TMoveList& List, TRuleId Rule) : FList(List), FRule(Rule), FFirst(List.FCount) {}

    bool Take(const TMove& Move) override
    {
        if (SearchStopped()) {
            FList.FCut = true;
            return false;
        }
        for (std::size_t n = FFirst; n < FList.FCount; ++n)
            if (SameChange(FList.FMoves[n].Move, Move))
                return true;
        if (FList.FCount == TMoveList::MaxMoves) {
            FList.FCut = true;
            return false;
        }
        if (FList.FCount == FList.FMoves.size())
            FList.FMoves.emplace_back();
        TListedMove& listed = FList.FMoves[FList.FCount++];
        listed.Rule = FRule;
        listed.Move = Move;
        listed.Move.Sink = nullptr;
        return true;
    }

private:
    TMoveList& FList;
    TRuleId FRule;
    std::size_t FFirst;
};

namespace {

// The first instance as the driver finds it, then every other one.
void ListRule(const TRuleEntry& Rule, const TSudoku& Grid, TGridScan& Scan, TMove& Work, TMoveList& Out)
{
    const auto find = [&](TMove& Move) {
        return Rule.FindOnMasks ? Rule.FindOnMasks(Scan.Mask, Move) : Rule.Find(Grid, Scan, Move);
    };
    Work.Clear();
    Work.Sink = nullptr;
    Work.Justify = true;
    if (!find(Work))
        return;
    TRuleLister lister(Out, Rule.Id);
    if (!lister.Take(Work))
        return;
    Work.Clear();
    Work.Sink = &lister;
    (void)find(Work);
    Work.Sink = nullptr;
}

} // namespace

void ListMoves(TSudoku& Grid, bool AdvancedRules, TMoveList& Out)
{
    Out.FCount = 0;
    Out.FCut = false;
    TGridScan& scan = Grid.CurrentScan();
    const bool mode = Grid.CandidateMode;
    if (mode)
        scan.NeedHolders();
    static thread_local TMove work;
    const int end = AdvancedRules ? static_cast<int>(RuleTable.size()) : BasicEntryCount;
    for (int n = 0; n < end && !Out.FCut; ++n) {
        const TRuleEntry& e = Item(RuleTable, n);
        // A later tier only where the ones before have nothing.
        if (n > 0 && e.Tier != Item(RuleTable, n - 1).Tier && !Out.Empty())
            break;
        const bool runs = e.Phases == TRulePhases::Both || (e.Phases == TRulePhases::CandidateOnly) == mode;
        if (!runs)
            continue;
        if (e.Kind == TRuleKind::PhaseSwitch) {
            if (!Out.Empty())
                break;
            TSudoku copy = TSudoku::CreateCopy(Grid);
            if (copy.SwitchToCandidates(copy.CurrentScan())) {
                work.Clear();
                TRuleLister lister(Out, e.Id);
                (void)lister.Take(work);
            }
            break; // the rules after the switch need candidates
        }
        ListRule(e, Grid, scan, work, Out);
        if (SearchStopped())
            Out.FCut = true;
    }
}

bool MoveTouches(const TMove& Move, int Cell, int Digit)
{
    if (Move.PlaceCell == Cell)
        return true;
    const std::uint16_t struck = Move.Struck(Cell);
    return Digit > 0 ? (struck & (1U << Digit)) != 0 : struck != 0;
}

} // namespace brenlow
