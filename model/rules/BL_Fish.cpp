// Fish: X-Wing, Swordfish and Jellyfish, plain and finned.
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

// Calls Fn(mask) for each mask of N bits among the bits of Of, in
// increasing order, until Fn returns true; true when one did.
template <class F> bool ForEachSubset(std::uint16_t Of, int N, F&& Fn)
{
    int bits[9];
    int n = 0;
    for (int k = 0; k < 9; ++k)
        if (Of & (1U << k))
            bits[n++] = k;
    if (n < N)
        return false;
    int pick[4] = {0, 1, 2, 3};
    for (;;) {
        std::uint16_t mask = 0;
        for (int i = 0; i < N; ++i)
            mask = static_cast<std::uint16_t>(mask | (1U << bits[pick[i]]));
        if (Fn(mask))
            return true;
        int i = N - 1;
        while (i >= 0 && pick[i] == n - N + i)
            --i;
        if (i < 0)
            return false;
        ++pick[i];
        for (int j = i + 1; j < N; ++j)
            pick[j] = pick[j - 1] + 1;
    }
}

// A fish with fins: N lines of one kind hold D in N lines across but for a
// few cells, the fins, all in one box. Either a fin holds D, or the fish
// is whole and D leaves the rest of the cross lines; a cell of those lines
// in the fins' box loses D both ways. Sashimi when a base line holds D only
// once outside its fins. Rows first, then columns; digits in order.
bool FindFinnedFish(const TCellMasks& M, int N, TMove& Move)
{
    const TCandidateView v(M);
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            std::uint16_t lines = 0;
            for (int l = 0; l < 9; ++l)
                if (v.Places[9 * kind + l][d] != 0)
                    lines = static_cast<std::uint16_t>(lines | (1U << l));
            const bool found = ForEachSubset(lines, N, [&](std::uint16_t BaseLines) {
                std::uint16_t across = 0;
                for (int l = 0; l < 9; ++l)
                    if (BaseLines & (1U << l))
                        across = static_cast<std::uint16_t>(across | v.Places[9 * kind + l][d]);
                return ForEachSubset(across, N, [&](std::uint16_t Cover) {
                    // The fins, and the box that holds them all.
                    TCellSet fins, baseCells;
                    int finBox = -1;
                    bool oneBox = true;
                    for (int l = 0; l < 9 && oneBox; ++l) {
                        if (!(BaseLines & (1U << l)))
                            continue;
                        const int u = 9 * kind + l;
                        baseCells |= UnitCells[u];
                        if ((v.Places[u][d] & Cover) == 0)
                            oneBox = false; // the line would need a fin for all its places
                        for (std::uint16_t f = static_cast<std::uint16_t>(v.Places[u][d] & ~Cover); f != 0;
                             f &= static_cast<std::uint16_t>(f - 1)) {
                            const int c = UnitMembers[u][std::countr_zero(f)];
                            if (finBox >= 0 && BoxOf(c) != finBox)
                                oneBox = false;
                            finBox = BoxOf(c);
                            fins.Add(c);
                        }
                    }
                    if (!oneBox || fins.Empty())
                        return false;
                    TCellSet coverCells;
                    std::uint32_t cover = 0;
                    for (int k = 0; k < 9; ++k)
                        if (Cover & (1U << k)) {
                            cover |= 1U << (9 * (1 - kind) + k);
                            coverCells |= UnitCells[9 * (1 - kind) + k];
                        }
                    const TCellSet strike = (coverCells & UnitCells[FirstBoxUnit + finBox] & v.Holders[d]) - baseCells;
                    if (strike.Empty())
                        return false;
                    StrikeAll(Move, strike, d);
                    std::uint32_t base = 0;
                    for (int l = 0; l < 9; ++l)
                        if (BaseLines & (1U << l))
                            base |= 1U << (9 * kind + l);
                    (baseCells & coverCells & v.Holders[d]).ForEach([&](int c) { Move.Reason(c, DigitBit(d)); });
                    fins.ForEach([&](int c) { Move.Link(c, DigitBit(d)); });
                    Move.Digit = d;
                    Move.Base = base;
                    Move.Cover = cover;
                    Move.Sets[0] = fins;
                    Move.Units[0] = FirstBoxUnit + finBox;
                    ShadeUnits(Move, base);
                    return true;
                });
            });
            if (found)
                return true;
        }
    return false;
}

} // namespace

bool FindFinnedXWing(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(Cells, 2, Move); }
bool FindFinnedSwordfish(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(Cells, 3, Move); }
bool FindFinnedJellyfish(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(Cells, 4, Move); }

bool FindXWing(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 2, Move); }
bool FindSwordfish(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 3, Move); }
bool FindJellyfish(const TCellMasks& Cells, TMove& Move) { return FindFish(Cells, 4, Move); }

} // namespace brenlow
