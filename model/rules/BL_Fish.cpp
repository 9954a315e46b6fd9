// Fish: X-Wing, Swordfish and Jellyfish, plain and finned.
#include "BL_Advanced.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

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

// N lines of one kind hold D only in the same N lines across: D leaves the
// rest of those cross lines. Rows first, then columns; digits in order.
bool FindFish(const TCandidateView& v, int N, std::uint16_t Digits, TMove& Move)
{
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            if (!(Digits & DigitBit(d)))
                continue;
            std::uint16_t lines = 0;
            for (int l = 0; l < 9; ++l) {
                const int p = Pop(v.Places[9 * kind + l][d]);
                if (p >= 2 && p <= N)
                    lines = static_cast<std::uint16_t>(lines | (1U << l));
            }
            // The N-line combinations in lexicographic order.
            const bool found = ForEachSubset(lines, N, [&](std::uint16_t BaseLines) {
                std::uint16_t across = 0;
                std::uint32_t base = 0;
                TCellSet baseCells;
                for (int l = 0; l < 9; ++l)
                    if (BaseLines & (1U << l)) {
                        const int u = 9 * kind + l;
                        across = static_cast<std::uint16_t>(across | v.Places[u][d]);
                        base |= 1U << u;
                        baseCells |= UnitCells[u];
                    }
                if (Pop(across) != N)
                    return false;
                TCellSet strike;
                std::uint32_t cover = 0;
                for (int k = 0; k < 9; ++k)
                    if (across & (1U << k)) {
                        const int cu = 9 * (1 - kind) + k;
                        cover |= 1U << cu;
                        strike |= UnitCells[cu];
                    }
                strike = (strike & v.Holders[d]) - baseCells;
                if (strike.Empty())
                    return false;
                StrikeAll(Move, strike, d);
                (baseCells & v.Holders[d]).ForEach([&](int c) {
                    if (cover & (1U << CellUnits[c][1 - kind]))
                        Move.Reason(c, DigitBit(d));
                });
                Move.Digit = d;
                Move.Base = base;
                Move.Cover = cover;
                ShadeUnits(Move, base);
                return Move.Found();
            });
            if (found)
                return true;
        }
    return false;
}

// The most places that the chosen base lines of each band hold inside each
// stack of the cross lines: two bits for stack S and band B at 2 (3S + B).
using TMostInside = std::uint32_t;

constexpr int MostInside(TMostInside Most, int S, int B) { return static_cast<int>((Most >> (2 * (3 * S + B))) & 3U); }

// Most with a base line of band B added, whose places inside the stacks are
// Inside (two bits for stack S at 2S).
constexpr TMostInside WithLine(TMostInside Most, int B, unsigned Inside)
{
    for (int s = 0; s < 3; ++s) {
        const auto n = static_cast<int>((Inside >> (2 * s)) & 3U);
        if (n > MostInside(Most, s, B))
            Most = (Most & ~(3U << (2 * (3 * s + B)))) | (static_cast<unsigned>(n) << (2 * (3 * s + B)));
    }
    return Most;
}

// Whether stack S of the cross lines can hold the fins of a finned fish of
// N lines whose base lines hold the places Across across and Most inside
// the stacks: the cover takes every place outside the stack, at most N
// lines, and the rest of its lines from inside; a base line with more
// places inside than the cover has lines left there has a fin, and all
// such lines lie in one band. More base lines only leave the cover fewer
// lines inside, so a stack that cannot hold the fins of some lines cannot
// hold those of more.
bool StackCanHoldFins(std::uint16_t Across, TMostInside Most, int N, int S)
{
    const int rest = N - Pop(static_cast<std::uint16_t>(Across & ~(0x7U << (3 * S))));
    if (rest < 0)
        return false;
    int finned = 0;
    for (int b = 0; b < 3; ++b)
        finned += MostInside(Most, S, b) > rest ? 1 : 0;
    return finned <= 1;
}

// Calls Fn(base lines, their places across, their most places inside) for
// each choice of Left more lines from line From on (in increasing order)
// for which some stack of the cross lines can hold the fins: the base lines
// a finned fish of N lines may have. Inside holds each line's places inside
// the stacks (two bits for stack S at 2S). True as soon as Fn returns true.
template <class F>
bool WalkBases(const std::array<std::uint16_t, 9>& Places, const std::array<std::uint8_t, 9>& Inside, int From,
               int Left, std::uint16_t Chosen, std::uint16_t Across, TMostInside Most, int N, F& Fn)
{
    if (Left == 0)
        return Fn(Chosen, Across, Most);
    for (int l = From; l <= 9 - Left; ++l) {
        const std::uint16_t places = Item(Places, l);
        if (places == 0)
            continue;
        const auto across = static_cast<std::uint16_t>(Across | places);
        const TMostInside most = WithLine(Most, l / 3, Item(Inside, l));
        bool possible = false;
        for (int s = 0; s < 3 && !possible; ++s)
            possible = StackCanHoldFins(across, most, N, s);
        if (possible && WalkBases(Places, Inside, l + 1, Left - 1, static_cast<std::uint16_t>(Chosen | (1U << l)),
                                  across, most, N, Fn))
            return true;
    }
    return false;
}

// The finned fish of base lines BaseLines and cross lines Cover, if its
// fins lie in one box and it removes something; true when the walk is to
// end there (see TMove::Found). The fins lie in one stack of the cross
// lines already (the caller chose Cover so).
bool Finned(const TCandidateView& v, int kind, int d, std::uint16_t BaseLines, std::uint16_t Cover, TMove& Move)
{
    // The fins' band of base lines, and the cross lines they are on.
    int finBand = -1;
    std::uint16_t finLines = 0;
    for (const int line : BitsOf(BaseLines)) {
        const std::uint16_t places = v.Places[9 * kind + line][d];
        if ((places & Cover) == 0)
            return false; // the line would need a fin for all its places
        const auto fins = static_cast<std::uint16_t>(places & ~Cover);
        if (fins == 0)
            continue;
        if (finBand >= 0 && line / 3 != finBand)
            return false;
        finBand = line / 3;
        finLines = static_cast<std::uint16_t>(finLines | fins);
    }
    if (finBand < 0)
        return false;
    const int stack = LowestBit(finLines) / 3;
    const auto bandLines = static_cast<std::uint16_t>(0x7U << (3 * finBand));
    // The cross lines in the fins' stack lose D in the fins' band, off the base lines.
    bool strikes = false;
    for (int k = 3 * stack; k < 3 * stack + 3; ++k)
        if ((Cover & (1U << k)) && (v.Places[9 * (1 - kind) + k][d] & bandLines & ~BaseLines))
            strikes = true;
    if (!strikes)
        return false;
    TCellSet baseCells, coverCells, fins;
    std::uint32_t base = 0, cover = 0;
    for (int l = 0; l < 9; ++l) {
        if (BaseLines & (1U << l)) {
            base |= 1U << (9 * kind + l);
            baseCells |= UnitCells[9 * kind + l];
        }
        if (Cover & (1U << l)) {
            cover |= 1U << (9 * (1 - kind) + l);
            coverCells |= UnitCells[9 * (1 - kind) + l];
        }
    }
    const int finBox = kind == 0 ? 3 * finBand + stack : 3 * stack + finBand;
    const TCellSet box = UnitCells[FirstBoxUnit + finBox];
    StrikeAll(Move, (coverCells & box & v.Holders[d]) - baseCells, d);
    (baseCells & v.Holders[d]).ForEach([&](int c) {
        if (coverCells.Has(c)) {
            Move.Reason(c, DigitBit(d));
        } else {
            Move.Link(c, DigitBit(d));
            fins.Add(c);
        }
    });
    Move.Digit = d;
    Move.Base = base;
    Move.Cover = cover;
    Move.Sets[0] = fins;
    Move.Units[0] = FirstBoxUnit + finBox;
    ShadeUnits(Move, base);
    return Move.Found();
}

// A fish with fins: N lines of one kind hold D in N lines across but for a
// few cells, the fins, all in one box. Either a fin holds D, or the fish
// is whole and D leaves the rest of the cross lines; a cell of those lines
// in the fins' box loses D both ways. Sashimi when a base line holds D only
// once outside its fins. Rows first, then columns; digits in order.
bool FindFinnedFish(const TCandidateView& v, int N, std::uint16_t Digits, TMove& Move)
{
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            if (!(Digits & DigitBit(d)))
                continue;
            // A base line holds D in at most N cross lines and the fins' box.
            std::array<std::uint16_t, 9> places{};
            std::array<std::uint8_t, 9> inside{};
            int lines = 0;
            for (int l = 0; l < 9; ++l) {
                const std::uint16_t p = v.Places[9 * kind + l][d];
                if (p != 0 && Pop(p) <= N + 3) {
                    Item(places, l) = p;
                    for (int s = 0; s < 3; ++s)
                        Item(inside, l) = static_cast<std::uint8_t>(
                            Item(inside, l) | Pop((p >> (3 * s)) & 0x7U) << (2 * s));
                    ++lines;
                }
            }
            if (lines < N)
                continue;
            const auto tryBase = [&](std::uint16_t BaseLines, std::uint16_t Across, TMostInside Most) {
                // The fins lie in one stack of the cross lines: the cover takes every
                // place outside it, and the rest of its lines from inside it.
                for (int stack = 0; stack < 3; ++stack) {
                    const auto inStack = static_cast<std::uint16_t>(0x7U << (3 * stack));
                    const auto outside = static_cast<std::uint16_t>(Across & ~inStack);
                    const int rest = N - Pop(outside);
                    if (rest < 0 || rest > Pop(static_cast<std::uint16_t>(Across & inStack)) ||
                        !StackCanHoldFins(Across, Most, N, stack))
                        continue;
                    // Something goes only where a cross line inside the stack holds D
                    // off the base lines, in the band of a base line with places there.
                    std::uint16_t bands = 0, off = 0;
                    for (const int l : BitsOf<std::uint16_t>(BaseLines))
                        if (Item(places, l) & inStack)
                            bands = static_cast<std::uint16_t>(bands | (0x7U << (3 * (l / 3))));
                    for (const int k : BitsOf<std::uint16_t>(Across & inStack))
                        off = static_cast<std::uint16_t>(off | v.Places[9 * (1 - kind) + k][d]);
                    if ((off & bands & ~BaseLines) == 0)
                        continue;
                    const auto tryCover = [&](std::uint16_t Picked) {
                        return Finned(v, kind, d, BaseLines, static_cast<std::uint16_t>(outside | Picked), Move);
                    };
                    if (rest == 0 ? tryCover(0) : ForEachSubset(static_cast<std::uint16_t>(Across & inStack), rest, tryCover))
                        return true;
                }
                return false;
            };
            if (WalkBases(places, inside, 0, N, 0, 0, 0, N, tryBase))
                return true;
        }
    return false;
}

} // namespace

bool FindFinnedXWing(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(TCandidateView(Cells), 2, AllDigits, Move); }
bool FindFinnedSwordfish(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(TCandidateView(Cells), 3, AllDigits, Move); }
bool FindFinnedJellyfish(const TCellMasks& Cells, TMove& Move) { return FindFinnedFish(TCandidateView(Cells), 4, AllDigits, Move); }

bool FindXWing(const TCellMasks& Cells, TMove& Move) { return FindFish(TCandidateView(Cells), 2, AllDigits, Move); }
bool FindSwordfish(const TCellMasks& Cells, TMove& Move) { return FindFish(TCandidateView(Cells), 3, AllDigits, Move); }
bool FindJellyfish(const TCellMasks& Cells, TMove& Move) { return FindFish(TCandidateView(Cells), 4, AllDigits, Move); }

bool FindFinnedXWingOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFinnedFish(View, 2, Digits, Move); }
bool FindFinnedSwordfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFinnedFish(View, 3, Digits, Move); }
bool FindFinnedJellyfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFinnedFish(View, 4, Digits, Move); }

bool FindXWingOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFish(View, 2, Digits, Move); }
bool FindSwordfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFish(View, 3, Digits, Move); }
bool FindJellyfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move) { return FindFish(View, 4, Digits, Move); }

} // namespace brenlow
