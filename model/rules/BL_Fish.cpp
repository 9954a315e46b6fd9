// Fish: X-Wing, Swordfish and Jellyfish.
#include "BL_Advanced.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// N lines of one kind hold D only in the same N lines across: D leaves the
// rest of those cross lines. Rows first, then columns; digits in order.
bool FindFish(const TCellMasks& M, int N, TMove& Move)
{
    const TCandidateView v(M);
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            int lines[9];
            int n = 0;
            for (int l = 0; l < 9; ++l) {
                const int p = Pop(v.Places[9 * kind + l][d]);
                if (p >= 2 && p <= N)
                    lines[n++] = l;
            }
            if (n < N)
                continue;
            // The N-line combinations in lexicographic order.
            int pick[4] = {0, 1, 2, 3};
            for (;;) {
                std::uint16_t across = 0;
                std::uint32_t base = 0;
                TCellSet baseCells;
                for (int i = 0; i < N; ++i) {
                    const int u = 9 * kind + lines[pick[i]];
                    across |= v.Places[u][d];
                    base |= 1U << u;
                    baseCells |= UnitCells[u];
                }
                if (Pop(across) == N) {
                    TCellSet strike;
                    std::uint32_t cover = 0;
                    for (int k = 0; k < 9; ++k)
                        if (across & (1U << k)) {
                            const int cu = 9 * (1 - kind) + k;
                            cover |= 1U << cu;
                            strike |= UnitCells[cu];
                        }
                    strike = (strike & v.Holders[d]) - baseCells;
                    if (!strike.Empty()) {
                        StrikeAll(Move, strike, d);
                        (baseCells & v.Holders[d]).ForEach([&](int c) {
                            if (cover & (1U << CellUnits[c][1 - kind]))
                                Move.Reason(c, DigitBit(d));
                        });
                        Move.Digit = d;
                        Move.Base = base;
                        Move.Cover = cover;
                        ShadeUnits(Move, base);
                        return true;
                    }
                }
                int i = N - 1;
                while (i >= 0 && pick[i] == n - N + i)
                    --i;
                if (i < 0)
                    break;
                ++pick[i];
                for (int j = i + 1; j < N; ++j)
                    pick[j] = pick[j - 1] + 1;
            }
        }
    return false;
}

} // namespace

bool FindXWing(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 2, Move); }
bool FindSwordfish(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 3, Move); }
bool FindJellyfish(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 4, Move); }

} // namespace brenlow
