// Bit counting for the small masks of the model (digits 0..9, members 0..8).
// A table rather than std::popcount, which compiles to a library call on the
// baseline x86-64 target.
#pragma once

#include <array>
#include <cstdint>

namespace brenlow {

inline constexpr std::array<std::uint8_t, 1024> BitCount10 = [] {
    std::array<std::uint8_t, 1024> t{};
    for (unsigned i = 1; i < t.size(); ++i)
        t[i] = static_cast<std::uint8_t>(t[i >> 1] + (i & 1U));
    return t;
}();

// Members of a mask below 1024.
constexpr int Pop(unsigned Mask) { return BitCount10[Mask]; }
constexpr bool IsSingleBit(unsigned Mask) { return Mask != 0 && (Mask & (Mask - 1)) == 0; }
// 1 for a mask of one member, else 0, worked out without a branch.
constexpr unsigned SingleBitFlag(unsigned Mask)
{
    return static_cast<unsigned>((Mask != 0) & ((Mask & (Mask - 1)) == 0));
}

} // namespace brenlow
