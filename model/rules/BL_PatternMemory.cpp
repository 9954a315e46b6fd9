// The searches of the patterns of one digit, sparing the digits whose
// holders showed a pattern nothing before.
#include "BL_RuleTable.h"
#include "BL_ThreadScratch.h"

#include <array>
#include <bit>

namespace brenlow {

namespace {

// The holders of one digit on which a pattern of one digit found nothing,
// remembered per thread: the branches of the forcing chains leave most
// digits as they were, and so does a step of the solve, and a pattern finds
// in the same holders what it found before. A slot keeps its whole key, so
// a look-up never mistakes one holders' set for another; a collision only
// forgets.
class TNothingFound {
public:
    [[nodiscard]] bool Has(int Rule, const TCellSet& Holders) const
    {
        const TSlot& s = FSlots[Slot(Rule, Holders)];
        return s.Lo == Holders.Lo && s.Hi == Key(Rule, Holders);
    }
    void Add(int Rule, const TCellSet& Holders) { FSlots[Slot(Rule, Holders)] = {Holders.Lo, Key(Rule, Holders)}; }

private:
    struct TSlot {
        std::uint64_t Lo = 0, Hi = 0;
    };
    static constexpr int SlotBits = 14;

    // The rule's number above the 17 cells of the high word; never 0, so an
    // empty slot matches nothing.
    static std::uint64_t Key(int Rule, const TCellSet& Holders)
    {
        return Holders.Hi | (static_cast<std::uint64_t>(Rule + 1) << 32);
    }
    static std::size_t Slot(int Rule, const TCellSet& Holders)
    {
        const std::uint64_t h = Holders.Lo * 0x9E3779B97F4A7C15ULL ^ Key(Rule, Holders) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>(h >> (64 - SlotBits));
    }

    std::array<TSlot, std::size_t{1} << SlotBits> FSlots{};
};

} // namespace

bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, const TCandidateView& View, TMove& Move)
{
    if (Rule.FindOnDigits == nullptr)
        return Rule.FindOnMasks(Cells, Move);
    // Only the digits whose holders the pattern has not seen fail; when it
    // fails on them, it has failed on each.
    static thread_local TThreadScratch<TNothingFound> scratch;
    TNothingFound& nothing = scratch.Get();
    const int rule = static_cast<int>(Rule.Id);
    std::uint16_t digits = 0;
    for (int d = 1; d <= 9; ++d) {
        const TCellSet& holders = Item(View.Holders, d);
        if (!holders.Empty() && !nothing.Has(rule, holders))
            digits = static_cast<std::uint16_t>(digits | DigitBit(d));
    }
    if (digits == 0)
        return false;
    if (Rule.FindOnDigits(View, digits, Move))
        return true;
    for (const int d : BitsOf<std::uint16_t>(digits))
        nothing.Add(rule, Item(View.Holders, d));
    return false;
}

bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, TMove& Move)
{
    if (Rule.FindOnDigits == nullptr)
        return Rule.FindOnMasks(Cells, Move);
    return FindRemembering(Rule, Cells, TCandidateView(Cells), Move);
}

} // namespace brenlow
