// Units in which a search found nothing, remembered by their cells' digits:
// what a search of one unit finds depends on the digits of its nine cells
// alone, and a grid followed further, or a step of the solve, leaves most
// units as they were. The patterns of one digit remember the digit's
// holders the same way.
#pragma once

#include "BL_CellSet.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace brenlow {

// The digits of a unit's nine cells, in member order, and a tag for the
// search and what it looked for, on which that search found nothing. A
// slot keeps its whole key, so a look-up never mistakes one unit for
// another; a collision only forgets.
class TUnitMemory {
public:
    struct TKey {
        std::uint64_t A = 0, B = 0;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    // Tag below 1 << 20.
    static TKey KeyOf(const TCellMasks& M, int Unit, unsigned Tag = 0)
    {
        TKey k;
        for (int i = 0; i < 6; ++i)
            k.A |= std::uint64_t{M[geometry::UnitMembers[Unit][i]]} << (10 * i);
        for (int i = 6; i < 9; ++i)
            k.B |= std::uint64_t{M[geometry::UnitMembers[Unit][i]]} << (10 * (i - 6));
        k.B |= std::uint64_t{Tag} << 30;
        k.B |= std::uint64_t{1} << 63; // an empty slot matches no key
        return k;
    }
    // The holders of one digit (a set of cells), and a tag below 1 << 30.
    static TKey KeyOf(const TCellSet& Holders, unsigned Tag)
    {
        return {Holders.Lo, Holders.Hi | std::uint64_t{Tag} << 32 | std::uint64_t{1} << 63};
    }
    [[nodiscard]] bool Has(const TKey& Key) const { return FSlots[Slot(Key)] == Key; }
    void Add(const TKey& Key) { FSlots[Slot(Key)] = Key; }

private:
    static constexpr int SlotBits = 14;
    static std::size_t Slot(const TKey& Key)
    {
        const std::uint64_t h = Key.A * 0x9E3779B97F4A7C15ULL ^ Key.B * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>(h >> (64 - SlotBits));
    }
    std::array<TKey, std::size_t{1} << SlotBits> FSlots{};
};

} // namespace brenlow
