// The searches of the patterns of one digit, sparing the digits whose
// holders showed a pattern nothing before.
#include "BL_RuleTable.h"
#include "BL_ThreadScratch.h"
#include "BL_UnitMemory.h"

#include <array>
#include <bit>

namespace brenlow {


bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, const TCandidateView& View, TMove& Move)
{
    if (Rule.FindOnDigits == nullptr)
        return Rule.FindOnMasks(Cells, Move);
    // Only the digits whose holders the pattern has not seen fail; when it
    // fails on them, it has failed on each. The branches of the forcing
    // chains leave most digits as they were, and so does a step of the solve.
    static thread_local TThreadScratch<TUnitMemory> scratch;
    TUnitMemory& nothing = scratch.Get();
    const unsigned rule = static_cast<unsigned>(Rule.Id);
    std::uint16_t digits = 0;
    for (int d = 1; d <= 9; ++d) {
        const TCellSet& holders = Item(View.Holders, d);
        if (!holders.Empty() && !nothing.Has(TUnitMemory::KeyOf(holders, rule)))
            digits = static_cast<std::uint16_t>(digits | DigitBit(d));
    }
    if (digits == 0)
        return false;
    if (Rule.FindOnDigits(View, digits, Move))
        return true;
    for (const int d : BitsOf<std::uint16_t>(digits))
        nothing.Add(TUnitMemory::KeyOf(Item(View.Holders, d), rule));
    return false;
}

bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, TMove& Move)
{
    if (Rule.FindOnDigits == nullptr)
        return Rule.FindOnMasks(Cells, Move);
    return FindRemembering(Rule, Cells, TCandidateView(Cells), Move);
}

} // namespace brenlow
