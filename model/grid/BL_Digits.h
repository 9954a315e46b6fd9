// Digit sets: the content of a cell and the digits of its marks.
#pragma once

#include "BL_Bits.h"

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace brenlow {

// A set of the values 0..255 in four 64-bit words. The program only ever puts
// 1..9 into it, so the rules read the digits as a 9-bit mask (DigitMask: bit d
// for digit d); the wider range keeps any value a caller puts in well defined.
class TDigitSet {
public:
    constexpr TDigitSet() = default;

    static constexpr TDigitSet Of(std::initializer_list<int> Values)
    {
        TDigitSet s;
        for (int v : Values)
            s.Include(v);
        return s;
    }
    // The digits whose bits are set in Mask (bit d for value d, d < 64).
    static constexpr TDigitSet FromMask(std::uint64_t Mask)
    {
        TDigitSet s;
        s.FWords[0] = Mask;
        return s;
    }

    [[nodiscard]] constexpr bool Contains(int D) const
    {
        return D >= 0 && D < 256 && ((FWords[D >> 6] >> (D & 63)) & 1U) != 0;
    }
    constexpr void Include(int D)
    {
        if (D >= 0 && D < 256)
            FWords[D >> 6] |= std::uint64_t{1} << (D & 63);
    }
    constexpr void Exclude(int D)
    {
        if (D >= 0 && D < 256)
            FWords[D >> 6] &= ~(std::uint64_t{1} << (D & 63));
    }
    // Removes the digits whose bits are set in Mask (bit d for value d, d < 64).
    constexpr void ExcludeMask(std::uint64_t Mask) { FWords[0] &= ~Mask; }
    [[nodiscard]] constexpr bool Empty() const
    {
        return (FWords[0] | FWords[1] | FWords[2] | FWords[3]) == 0;
    }
    // Bits 1..9: the digits of the set.
    [[nodiscard]] constexpr std::uint16_t DigitMask() const
    {
        return static_cast<std::uint16_t>(FWords[0] & AllDigits);
    }
    [[nodiscard]] constexpr std::uint64_t Word(int N) const { return FWords[N]; }

    constexpr TDigitSet& operator|=(const TDigitSet& Other)
    {
        for (int n = 0; n < 4; ++n)
            FWords[n] |= Other.FWords[n];
        return *this;
    }
    friend constexpr TDigitSet operator|(TDigitSet A, const TDigitSet& B) { return A |= B; }
    friend constexpr bool operator==(const TDigitSet&, const TDigitSet&) = default;

private:
    std::array<std::uint64_t, 4> FWords{};
};

// The ascending decimal text of a digit set ("137"), built on the stack.
class TDigitText {
public:
    // 0..9 one character each, 10..99 two, 100..255 three.
    static constexpr int Capacity = 10 + 90 * 2 + 156 * 3;

    constexpr explicit TDigitText(const TDigitSet& Members)
    {
        for (int v = 0; v < 256; ++v)
            if (Members.Contains(v))
                Append(v);
    }
    [[nodiscard]] constexpr std::string_view View() const { return {FChars.data(), FLength}; }
    constexpr operator std::string_view() const { return View(); } // NOLINT: reads like the text it is
    [[nodiscard]] constexpr std::size_t size() const { return FLength; }

private:
    constexpr void Append(int V)
    {
        if (V >= 100)
            FChars[FLength++] = static_cast<char>('0' + V / 100);
        if (V >= 10)
            FChars[FLength++] = static_cast<char>('0' + V / 10 % 10);
        FChars[FLength++] = static_cast<char>('0' + V % 10);
    }

    std::array<char, Capacity> FChars{};
    std::size_t FLength = 0;
};

// A set of digits with its text: Text is the members in ascending decimal
// order, Count the length of that text and Value the digit it spells when it
// is one character long. The text length and the digit mask are kept up to
// date on every change, so Count, Value and Mask are constant-time; the text
// itself is built on demand.
class TDigits {
public:
    constexpr TDigits() = default;

    [[nodiscard]] constexpr const TDigitSet& Members() const { return FMembers; }
    [[nodiscard]] constexpr TDigitText Text() const { return TDigitText(FMembers); }
    [[nodiscard]] constexpr int Count() const { return static_cast<int>(FKey >> 16); }
    // The single digit when Count is 1, else 0.
    [[nodiscard]] constexpr int Value() const
    {
        return Count() == 1 ? LowestBit(FMembers.Word(0)) : 0;
    }
    [[nodiscard]] constexpr bool Contains(int D) const { return FMembers.Contains(D); }
    // Bits 1..9 of the members.
    [[nodiscard]] constexpr std::uint16_t Mask() const { return static_cast<std::uint16_t>(FKey); }
    // Mask and Count in one number: equal keys give the rules equal cells.
    [[nodiscard]] constexpr std::uint32_t Key() const { return FKey; }

    constexpr void Assign(const TDigits& Source) { *this = Source; }
    constexpr void SetSingle(int D)
    {
        if (D < 1 || D > 9) {
            FMembers = TDigitSet::Of({D});
            Recount();
            return;
        }
        // A digit: one member, one character.
        FMembers = TDigitSet::FromMask(std::uint64_t{1} << D);
        FKey = std::uint32_t{1} << 16 | std::uint32_t{1} << D;
    }
    constexpr void Include(int D)
    {
        if (FMembers.Contains(D) || D < 0 || D > 255)
            return;
        FMembers.Include(D);
        Recount();
    }
    constexpr void Exclude(int D)
    {
        if (!FMembers.Contains(D))
            return;
        FMembers.Exclude(D);
        Recount();
    }
    // Removes every digit of Mask (bits 1..9) at once.
    constexpr void ExcludeMask(std::uint16_t Mask)
    {
        FMembers.ExcludeMask(Mask);
        Recount();
    }
    constexpr void SetMembers(const TDigitSet& S)
    {
        FMembers = S;
        Recount();
    }
    // Keeps only the digits 1..9 of Mask: the rules' quick form of SetMembers.
    constexpr void SetMask(std::uint16_t Mask) { SetMembers(TDigitSet::FromMask(Mask & AllDigits)); }
    constexpr void Clear()
    {
        if (FKey == 0) // Count 0: already empty
            return;
        FMembers = TDigitSet();
        FKey = 0;
    }

    friend constexpr bool operator==(const TDigits&, const TDigits&) = default;

private:
    // Count is the length of the ascending decimal text of the members.
    constexpr void Recount()
    {
        const std::uint64_t w0 = FMembers.Word(0), w1 = FMembers.Word(1);
        int count;
        if (((w0 >> 10) | w1 | FMembers.Word(2) | FMembers.Word(3)) == 0) {
            count = Pop(static_cast<unsigned>(w0)); // the usual case: digits only
        } else {
            constexpr std::uint64_t below100 = (std::uint64_t{1} << 36) - 1; // 64..99 in word 1
            count = PopCount(w0 & 0x3FFU) + 2 * PopCount(w0 >> 10) + 2 * PopCount(w1 & below100) +
                    3 * PopCount(w1 >> 36) + 3 * PopCount(FMembers.Word(2)) + 3 * PopCount(FMembers.Word(3));
        }
        FKey = static_cast<std::uint32_t>(count) << 16 | FMembers.DigitMask();
    }

    TDigitSet FMembers;
    std::uint32_t FKey = 0; // bits 0..15 the digit mask, 16..31 Count
};

} // namespace brenlow
