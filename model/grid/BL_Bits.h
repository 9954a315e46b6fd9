// Bit helpers for the small masks of the model: digit masks (bit d for digit
// d, 1..9) and member masks (bit k for member k of a unit, 0..8). Counting
// uses a table rather than std::popcount, which compiles to a library call
// on the baseline x86-64 target; wider words count with PopCount.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace brenlow {

#if defined(__x86_64__) && !defined(__POPCNT__)
// Whether the processor has the popcnt instruction, asked once as the
// program starts; false until then, which only makes PopCount slower.
inline const bool HasPopcnt = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}();
#endif

// The members of a 64-bit word (a cell set's half, say). The baseline
// x86-64 target has no popcnt instruction, and std::popcount there calls a
// library routine that counts in a dozen steps: this takes the instruction
// wherever the processor has it, checked at run time.
constexpr int PopCount(std::uint64_t Word)
{
#if defined(__x86_64__) && !defined(__POPCNT__)
    if (!std::is_constant_evaluated() && HasPopcnt) {
        std::uint64_t n;
        asm("popcnt %1, %0" : "=r"(n) : "rm"(Word) : "cc");
        return static_cast<int>(n);
    }
#endif
    return std::popcount(Word);
}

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

// The lowest member of a mask that is not empty.
template <std::unsigned_integral T> constexpr int LowestBit(T Mask) { return std::countr_zero(Mask); }

// The members of a mask, lowest first, for a range-for loop:
// `for (const int d : BitsOf(Mask))`. Each step clears the lowest bit of a
// copy of the mask, the same loop that would be written out by hand, so
// break and continue in the body work as they would there.
template <std::unsigned_integral T> class TBits {
public:
    struct TEnd {};
    class TIterator {
    public:
        constexpr explicit TIterator(T Mask) : FMask(Mask) {}
        constexpr int operator*() const { return std::countr_zero(FMask); }
        constexpr TIterator& operator++()
        {
            FMask &= static_cast<T>(FMask - 1);
            return *this;
        }
        constexpr bool operator!=(TEnd) const { return FMask != 0; }

    private:
        T FMask;
    };

    constexpr explicit TBits(T Mask) : FMask(Mask) {}
    constexpr TIterator begin() const { return TIterator(FMask); }
    constexpr TEnd end() const { return {}; }

private:
    T FMask;
};

// The mask is walked in its own type; BitsOf<std::uint16_t>(a & b) names
// the type where the expression would widen it.
template <std::unsigned_integral T> constexpr TBits<T> BitsOf(T Mask) { return TBits<T>(Mask); }

// Element I of an array (or anything indexed by size_t) for an int index,
// which the model uses throughout for cells, digits and units.
template <class A, std::integral I> constexpr decltype(auto) Item(A& Array, I Index)
{
    return Array[static_cast<std::size_t>(Index)];
}

} // namespace brenlow
