// Bit helpers for the small masks of the model: digit masks (bit d for digit
// d, 1..9) and member masks (bit k for member k of a unit, 0..8). Counting
// uses a table rather than std::popcount, which compiles to a library call
// on the baseline x86-64 target.
#pragma once

// Marks a hot search that counts the cells of many cell sets: the compiler
// builds it twice, once with the popcnt instruction and once for the
// baseline x86-64 target, and the loader picks the one the processor runs
// (checked at run time, once). Elsewhere std::popcount of a cell set's words
// stays a library call. Nothing where the target has popcnt already, or is
// not x86-64.
#if defined(__x86_64__) && !defined(__POPCNT__) && defined(__ELF__)
#define BRENLOW_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define BRENLOW_POPCNT_CLONES
#endif

#include <array>
#include <cstdint>

namespace brenlow {

inline constexpr std::array<std::uint8_t, 1024> BitCount10 = [] {
    std::array<std::uint8_t, 1024> t{};
    for (unsigned i = 1; i < t.size(); ++i)
        t[i] = static_cast<std::uint8_t>(t[i >> 1] + (i & 1U));
    return t;
}();

// Every digit: bits 1..9.
inline constexpr std::uint16_t AllDigits = 0x3FE;
// Every member of a unit: bits 0..8.
inline constexpr std::uint16_t AllMembers = 0x1FF;

// The mask of digit D alone.
constexpr std::uint16_t DigitBit(int D) { return static_cast<std::uint16_t>(1U << D); }
// Members of a mask below 1024.
constexpr int Pop(unsigned Mask) { return BitCount10[Mask]; }
constexpr bool IsSingleBit(unsigned Mask) { return Mask != 0 && (Mask & (Mask - 1)) == 0; }
// A cell's digits that are candidates rather than a value: two or more.
constexpr bool IsOpen(std::uint16_t Mask) { return Pop(Mask) >= 2; }
// 1 for a mask of one member, else 0, worked out without a branch.
constexpr unsigned SingleBitFlag(unsigned Mask)
{
    return static_cast<unsigned>((Mask != 0) & ((Mask & (Mask - 1)) == 0));
}

} // namespace brenlow
