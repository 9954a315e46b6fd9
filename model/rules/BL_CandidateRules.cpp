// The candidate singles and the full-segment rule.
#include "BL_Rules.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// The first value cell from From on, row-major, whose value a peer still
// holds, among the cells whose values are in Any; CellCount for none. A
// value cell has such a peer exactly when, in one of its units, two members
// hold that digit: row by row, the first column among the values of the row
// that qualify. (The first search, from 0, is the driver's: Resume false
// leaves out the test of From.)
template <bool Resume> int NextClearable(const TGridScan& Scan, unsigned Any, int From)
{
    for (int r = From / 9; r < 9; ++r) {
        int first = CellCount;
        for (const int d : BitsOf(Scan.ValueMask[r] & Any)) {
            const int i = 9 * r + Item(Item(Scan.ValueCol, d), r);
            const auto& units = CellUnits[i];
            if ((!Resume || i >= From) && i < first &&
                ((Scan.HeldTwice[units[0]] | Scan.HeldTwice[units[1]] | Scan.HeldTwice[units[2]]) & DigitBit(d)))
                first = i;
        }
        if (first != CellCount)
            return first;
    }
    return CellCount;
}

template <bool Listing> bool ClearValueFromPeersWalk(const TSudoku&, TGridScan& Scan, TMove& Move)
{
    // The values that some unit holds twice: only a cell of one qualifies.
    unsigned any = 0;
    for (int u = 0; u < UnitCount; ++u)
        any |= Scan.HeldTwice[u] & Scan.ValueMask[u];
    if (any == 0)
        return false;
    for (int cell = NextClearable<false>(Scan, any, 0); cell < CellCount;
         cell = NextClearable<true>(Scan, any, cell + 1)) {
        const int v = Scan.Value[cell];
        Move.Digit = v;
        Move.Cells[0] = cell;
        const auto& units = CellUnits[cell];
        const auto& at = MemberIndex[cell];
        TCellSet peers; // a peer in the row or column and the box comes twice
        for (int n = 0; n < 3; ++n) {
            const int u = units[n];
            const unsigned held = Scan.Places[u][v] & ~(1U << at[n]);
            if (held == 0)
                continue;
            for (const int k : BitsOf<unsigned>(held))
                peers.Add(UnitMembers[u][k]);
            Move.ShadeUnit(u);
        }
        Move.StrikeAll(peers, v);
        Move.SetReason(cell, DigitBit(v));
        if (Ends<Listing>(Move))
            return true;
    }
    return false;
}

} // namespace

// A value cell whose value a peer still holds, row-major: the value is
// removed from the whole neighbourhood in one move.
bool ClearValueFromPeers(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? ClearValueFromPeersWalk<false>(Grid, Scan, Move)
                                : ClearValueFromPeersWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool OnlyPlaceInUnitWalk(const TSudoku&, TGridScan& Scan, TMove& Move)
{
    for (int u = 0; u < UnitCount; ++u) {
        // Held by one member only, and not as its value: that member holds more.
        const unsigned single =
            Scan.HeldOnce[u] & ~Scan.HeldTwice[u] & ~static_cast<unsigned>(Scan.ValueMask[u]);
        if (single == 0)
            continue;
        for (const int d : BitsOf(single)) {
            int k = 0;
            while ((Scan.Mask[UnitMembers[u][k]] & DigitBit(d)) == 0)
                ++k;
            // A hint shows the cell's other digits struck and d as the reason.
            const int cell = UnitMembers[u][k];
            Move.Place(cell, d, /*ShownAsStrikes=*/true);
            Move.Strike(cell, static_cast<std::uint16_t>(Scan.Mask[cell] & ~DigitBit(d)));
            Move.SetReason(cell, DigitBit(d));
            Move.Digit = d;
            Move.Units[0] = u;
            Move.ShadeUnit(u);
            if (Ends<Listing>(Move))
                return true;
        }
    }
    return false;
}

} // namespace

// A digit that only one unsolved cell of a unit holds. Units before digits.
bool OnlyPlaceInUnit(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? OnlyPlaceInUnitWalk<false>(Grid, Scan, Move)
                                : OnlyPlaceInUnitWalk<true>(Grid, Scan, Move);
}

namespace {

// Line J has its segment F full of values; L1 and L2 are the other lines
// of its band, A and B the segments other than F; V the values of J's full
// segment. A digit that one of L1, L2 holds as a value in A or B, and J's
// full segment lacks, must go into the other line's segment F.
template <bool Listing>
[[gnu::always_inline]] inline bool CheckFullSegment(const TSudoku& Grid, int J, int F, int A, int B, int L1, int L2,
                                                   std::uint16_t V, const TGridScan& Scan, TMove& Move)
{
    // The twelve cells of L1 and L2 in segments A and B: L1's six, then L2's.
    int at[12];
    int n = 0;
    for (int line : {L1, L2})
        for (int s : {A, B})
            for (int k = s; k < s + 3; ++k)
                at[n++] = UnitMembers[line][k];
    // The digits that exactly one of the twelve holds as its value, all at once.
    unsigned once = 0, twice = 0;
    for (int x : at) {
        const unsigned value = DigitBit(Scan.Value[x]);
        twice |= once & value;
        once |= value;
    }
    for (const int d : BitsOf(once & ~twice & ~static_cast<unsigned>(V) & AllDigits)) {
        int hit = 0;
        while (Scan.Value[at[hit]] != d)
            ++hit;
        const int h = hit < 6 ? L1 : L2;
        const int p = (hit % 6 < 3 ? A : B) + hit % 3;
        const int t = h == L1 ? L2 : L1;
        // T must take d in segment F: drop it from T's segments A and B.
        const int* tCells = at + (t == L1 ? 0 : 6);
        std::uint16_t inA = 0, inB = 0;
        for (int k = 0; k < 3; ++k) {
            inA |= (Scan.Mask[tCells[k]] & DigitBit(d)) ? 1U << k : 0U;
            inB |= (Scan.Mask[tCells[3 + k]] & DigitBit(d)) ? 1U << k : 0U;
        }
        if ((inA | inB) == 0)
            continue;
        for (int s : {A, B})
            for (int k = s; k < s + 3; ++k)
                if (Grid.Unit(t, k).Digits.Contains(d))
                    Move.Strike(UnitMembers[t][k], DigitBit(d));
        Move.Digit = d;
        Move.Units = {J, t, BoxOfSegment(J, F)};
        Move.Cells[0] = UnitMembers[h][p];
        Move.SetReason(UnitMembers[h][p], DigitBit(d));
        auto markSegment = [&](int Line, int Start) {
            for (int k = Start; k < Start + 3; ++k) {
                Move.Shaded.Add(UnitMembers[Line][k]);
                if (Line != h && Grid.Unit(Line, k).Digits.Contains(d))
                    Move.SetReason(UnitMembers[Line][k], DigitBit(d));
            }
        };
        markSegment(t, F);
        markSegment(h, 3 * (p / 3));
        if (inA)
            markSegment(J, A);
        if (inB)
            markSegment(J, B);
        if (Ends<Listing>(Move))
            return true;
    }
    return false;
}

template <bool Listing> bool FullSegmentLineWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    for (int band = 0; band < 6; ++band) {
        for (int j = 3 * band; j < 3 * band + 3; ++j) {
            int full = -1, fullCount = 0;
            for (int s = 0; s < 9; s += 3)
                if (((Scan.OpenMembers[j] >> s) & 7U) == 0) {
                    full = s;
                    ++fullCount;
                }
            if (fullCount != 1)
                continue;
            const int a = full == 0 ? 3 : 0;
            const int b = full == 6 ? 3 : 6;
            const int l1 = j == 3 * band ? j + 1 : 3 * band;
            const int l2 = j == 3 * band + 2 ? j - 1 : 3 * band + 2;
            std::uint16_t v = 0;
            for (int k = full; k < full + 3; ++k)
                v |= DigitBit(Scan.Value[UnitMembers[j][k]]);
            if (CheckFullSegment<Listing>(Grid, j, full, a, b, l1, l2, v, Scan, Move))
                return true;
        }
    }
    return false;
}

} // namespace

// A line whose three cells in exactly one box are values. Bands in order,
// lines in order within a band.
bool FullSegmentLine(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? FullSegmentLineWalk<false>(Grid, Scan, Move)
                                : FullSegmentLineWalk<true>(Grid, Scan, Move);
}

} // namespace brenlow
