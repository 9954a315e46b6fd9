// An exhaustive solution counter for puzzle texts, independent of Brenlow's
// logical rules: depth-first search over bit masks that always branches on
// the open cell with the fewest digits left. The puzzle generator and the
// tests of the built-in table use it to prove that a puzzle has exactly one
// solution.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace brenlow::tools {

class TSolutionCounter {
public:
    // Counts the solutions of Puzzle (81 characters, '0' or '.' for an empty
    // cell) up to Limit. The first solution found is kept in Solution. A
    // puzzle whose givens already repeat a digit in a unit has none.
    int Count(std::string_view Puzzle, int Limit = 2)
    {
        FRows = FCols = FBoxes = {};
        FCount = 0;
        FLimit = Limit;
        Solution.assign(81, '0');
        for (int i = 0; i < 81; ++i) {
            const char ch = Puzzle[static_cast<std::size_t>(i)];
            if (ch < '1' || ch > '9') {
                FCells[i] = 0;
                continue;
            }
            const int d = ch - '0';
            const unsigned bit = 1U << d;
            if ((Used(i) & bit) != 0)
                return 0;
            Place(i, d);
        }
        Search();
        return FCount;
    }

    std::string Solution; // the first solution found, when Count gave one or more

    // Fills Digits with a random full grid; Next() gives random numbers.
    template <class TRandom>
    void RandomGrid(TRandom& Next, std::string& Digits)
    {
        FRows = FCols = FBoxes = {};
        FCells = {};
        FillRandom(0, Next);
        Digits.assign(81, '0');
        for (int i = 0; i < 81; ++i)
            Digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + FCells[i]);
    }

private:
    static constexpr int Box(int I) { return I / 27 * 3 + I % 9 / 3; }
    unsigned Used(int I) const { return FRows[I / 9] | FCols[I % 9] | FBoxes[Box(I)]; }
    void Place(int I, int D)
    {
        FCells[I] = static_cast<std::uint8_t>(D);
        FRows[I / 9] ^= 1U << D;
        FCols[I % 9] ^= 1U << D;
        FBoxes[Box(I)] ^= 1U << D;
    }

    void Search()
    {
        int best = -1, bestCount = 10;
        unsigned bestFree = 0;
        for (int i = 0; i < 81; ++i) {
            if (FCells[i] != 0)
                continue;
            const unsigned free = ~Used(i) & 0x3FEU;
            const int n = std::popcount(free);
            if (n < bestCount) {
                best = i, bestCount = n, bestFree = free;
                if (n <= 1)
                    break;
            }
        }
        if (best < 0) { // every cell filled
            if (FCount++ == 0)
                for (int i = 0; i < 81; ++i)
                    Solution[static_cast<std::size_t>(i)] = static_cast<char>('0' + FCells[i]);
            return;
        }
        for (unsigned f = bestFree; f != 0 && FCount < FLimit; f &= f - 1) {
            const int d = std::countr_zero(f);
            Place(best, d);
            Search();
            Place(best, d); // the masks toggle back
            FCells[best] = 0;
        }
    }

    template <class TRandom>
    bool FillRandom(int I, TRandom& Next)
    {
        if (I == 81)
            return true;
        std::array<int, 9> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int n = 8; n > 0; --n)
            std::swap(order[n], order[Next() % static_cast<unsigned>(n + 1)]);
        for (int d : order) {
            if (Used(I) & (1U << d))
                continue;
            Place(I, d);
            if (FillRandom(I + 1, Next))
                return true;
            Place(I, d);
            FCells[I] = 0;
        }
        return false;
    }

    std::array<std::uint8_t, 81> FCells{};
    std::array<unsigned, 9> FRows{}, FCols{}, FBoxes{};
    int FCount = 0;
    int FLimit = 2;
};

} // namespace brenlow::tools
