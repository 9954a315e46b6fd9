// Simple colouring: the colour trap and the colour wrap.
#include "BL_Advanced.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// The cells of digit D joined in pairs along units that hold D only twice,
// in two colours: in each chain of pairs one colour holds every D.
struct TColouring {
    std::array<std::int8_t, CellCount> Colour{}; // -1 uncoloured, else 2 * chain + side
    int Chains = 0;

    // A breadth-first walk from each uncoloured cell that has a pair link gives linked cells
    // opposite sides. Pair links work both ways, so one walk colours its whole chain, and a later
    // start can't run into an earlier chain.
    TColouring(const TCandidateView& V, int D)
    {
        Colour.fill(-1);
        V.Holders[D].ForEach([&](int start) {
            if (Colour[start] >= 0)
                return;
            // Only cells with a pair link start a chain.
            bool linked = false;
            // Places holds a nine-bit mask of the unit's positions that hold D, so two set bits
            // make a pair link.
            for (int u : CellUnits[start])
                linked = linked || Pop(V.Places[u][D]) == 2;
            // The cap keeps the largest colour at 2 * 39 + 1 = 79, which fits the signed byte.
            if (!linked || Chains >= 40)
                return;
            // A cell is coloured as it is queued, so it enters at most once and CellCount entries
            // are enough.
            int queue[CellCount];
            int head = 0, tail = 0;
            queue[tail++] = start;
            Colour[start] = static_cast<std::int8_t>(2 * Chains);
            while (head < tail) {
                const int c = queue[head++];
                for (int u : CellUnits[c]) {
                    const std::uint16_t p = V.Places[u][D];
                    if (Pop(p) != 2)
                        continue;
                    for (int k = 0; k < 9; ++k) {
                        const int o = UnitMembers[u][k];
                        if ((p & (1U << k)) && o != c && Colour[o] < 0) {
                            // Flipping the lowest bit changes the side and keeps the chain: in
                            // chain 3, colour 6 gives 7 and 7 gives 6.
                            Colour[o] = static_cast<std::int8_t>(Colour[c] ^ 1);
                            queue[tail++] = o;
                        }
                    }
                }
            }
            ++Chains;
        });
    }
    [[nodiscard]] TCellSet Side(int S) const
    {
        TCellSet s;
        for (int c = 0; c < CellCount; ++c)
            if (Colour[c] == S)
                s.Add(c);
        return s;
    }
};

// The marks explain the move and strike nothing. In a trap neither colour is known to hold D, so
// which one is passed as On is arbitrary.
void MarkColours(const TCellSet& On, const TCellSet& Off, int D, TMove& Move)
{
    On.ForEach([&](int c) { Move.Reason(c, DigitBit(D)); });
    Off.ForEach([&](int c) { Move.Link(c, DigitBit(D)); });
    Move.Digit = D;
}

bool FindColouring(const TCandidateView& v, bool Wrap, std::uint16_t Digits, TMove& Move)
{
    for (int d = 1; d <= 9; ++d) {
        if (!(Digits & DigitBit(d)))
            continue;
        const TColouring col(v, d);
        for (int chain = 0; chain < col.Chains; ++chain) {
            const TCellSet a = col.Side(2 * chain), b = col.Side(2 * chain + 1);
            if (Wrap) {
                // Two cells of one colour see each other: that colour holds no D.
                for (int side = 0; side < 2; ++side) {
                    const TCellSet& s = side == 0 ? a : b;
                    int first = -1, second = -1;
                    s.ForEach([&](int c) {
                        // Only the first clashing pair is kept, since one clash already rules out
                        // the whole colour.
                        if (first < 0 && !(PeerCells[c] & s).Empty()) {
                            first = c;
                            second = (PeerCells[c] & s).First();
                        }
                    });
                    if (first < 0)
                        continue;
                    // The strikes, marks and cell pair must all be in Move before Found is asked,
                    // because with a sink that call offers the record; false sends the search on.
                    StrikeAll(Move, s, d);
                    MarkColours(side == 0 ? b : a, s, d, Move);
                    Move.Cells = {first, second, -1, -1};
                    if (Move.Found())
                        return true;
                }
                continue;
            }
            // A cell outside the chain that sees both colours.
            TCellSet seesA, seesB;
            a.ForEach([&](int c) { seesA |= PeerCells[c]; });
            b.ForEach([&](int c) { seesB |= PeerCells[c]; });
            // One colour holds D throughout, so a cell that sees both loses D either way. The
            // chain's own cells are left out: two of one colour that see each other are the wrap's
            // case.
            const TCellSet strike = (seesA & seesB & v.Holders[d]) - (a | b);
            if (StrikeAll(Move, strike, d)) {
                MarkColours(a, b, d, Move);
                if (Move.Found())
                    return true;
            }
        }
    }
    return false;
}

} // namespace

bool FindColourTrap(const TCellMasks& Cells, TMove& Move) { return FindColouring(TCandidateView(Cells), false, AllDigits, Move); }
bool FindColourWrap(const TCellMasks& Cells, TMove& Move) { return FindColouring(TCandidateView(Cells), true, AllDigits, Move); }
// Works on the caller's view and only the digits in the mask, where FindColourTrap builds a view
// and tries all nine.
bool FindColourTrapOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move)
{
    return FindColouring(View, false, Digits, Move);
}
bool FindColourWrapOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move)
{
    return FindColouring(View, true, Digits, Move);
}

} // namespace brenlow
