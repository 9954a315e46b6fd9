// The three rules on the overlap of a box and a line.
#include "BL_Rules.h"

#include <array>
#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// Bit s/3 for each segment s (0, 3, 6) of a 9-bit member mask that has a member.
constexpr unsigned SegmentsOf(unsigned Members)
{
    return ((Members & 0x007U) ? 1U : 0U) | ((Members & 0x038U) ? 2U : 0U) | ((Members & 0x1C0U) ? 4U : 0U);
}

// OneSegment[members]: 1 + the segment of a 9-bit member mask whose members
// all lie in that one segment; 0 for none, or for members in two or three.
constexpr auto OneSegment = [] {
    std::array<std::uint8_t, 512> one{};
    for (unsigned m = 1; m < 512; ++m) {
        const unsigned segs = SegmentsOf(m);
        if (IsSingleBit(segs))
            one[m] = static_cast<std::uint8_t>(1 + LowestBit(segs));
    }
    return one;
}();

// SegmentBox[u][1 + s]: the box of segment s of line u (index 0 as index 1).
constexpr auto SegmentBox = [] {
    std::array<std::array<std::uint8_t, 4>, 18> box{};
    for (int u = 0; u < 18; ++u)
        for (int s = 0; s < 3; ++s) {
            Item(Item(box, u), 1 + s) =
                static_cast<std::uint8_t>(BoxOfSegment(u, 3 * s));
            if (s == 0)
                Item(box, u)[0] = Item(box, u)[1];
        }
    return box;
}();

template <bool Listing> bool LockedInBoxWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    Scan.NeedPlaces();
    // All digits at once: held[l][j], the digits that line l holds in its
    // segment j (members 3j to 3j + 2); found[band][j], those that exactly
    // one line of the band holds in segment j and that line also elsewhere.
    unsigned held[18][3];
    for (int l = 0; l < 18; ++l)
        for (int j = 0; j < 3; ++j) {
            const auto& m = UnitMembers[l];
            held[l][j] = Scan.Mask[m[3 * j]] | Scan.Mask[m[3 * j + 1]] | Scan.Mask[m[3 * j + 2]];
        }
    unsigned found[6][3], any = 0;
    for (int band = 0; band < 6; ++band)
        for (int j = 0; j < 3; ++j) {
            const int l = 3 * band;
            const unsigned a = held[l][j], b = held[l + 1][j], c = held[l + 2][j];
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            found[band][j] = (a & ~b & ~c & (held[l][j1] | held[l][j2])) |
                             (b & ~a & ~c & (held[l + 1][j1] | held[l + 1][j2])) |
                             (c & ~a & ~b & (held[l + 2][j1] | held[l + 2][j2]));
            any |= found[band][j];
        }
    if (any == 0)
        return false;
    // The digits in order, then the bands, then the segment.
    for (const int d : BitsOf(any)) {
        for (int band = 0; band < 6; ++band) {
            for (int s = 0; s < 9; s += 3) {
                if (!(found[band][s / 3] & DigitBit(d)))
                    continue;
                int line = 3 * band;
                while (!(held[line][s / 3] & DigitBit(d)))
                    ++line;
                const int box = BoxOfSegment(line, s);
                Move.Digit = d;
                Move.Units = {box, line, -1};
                Move.ShadeUnit(line);
                Move.ShadeUnit(box);
                for (int k = 0; k < 9; ++k)
                    if (Grid.Unit(box, k).Digits.Contains(d))
                        Move.SetReason(UnitMembers[box][k], DigitBit(d));
                for (int k = 0; k < 9; ++k)
                    if ((k < s || k >= s + 3) && Grid.Unit(line, k).Digits.Contains(d))
                        Move.Strike(UnitMembers[line][k], DigitBit(d));
                if (Ends<Listing>(Move))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

// A digit that a box holds only on one of its lines is removed from the rest
// of that line. Digits, then bands, then the box's segment.
bool LockedInBox(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? LockedInBoxWalk<false>(Grid, Scan, Move)
                                : LockedInBoxWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool LockedInBandWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    Scan.NeedPlaces();
    for (int band = 0; band < 6; ++band) {
        const int first = 3 * band;
        for (int d = 1; d <= 9; ++d) {
            // lines[s]: bit p when line p of the band holds d in segment s.
            unsigned lines[3] = {0, 0, 0};
            for (int p = 0; p < 3; ++p) {
                const unsigned segs = SegmentsOf(Scan.Places[first + p][d]);
                for (int s = 0; s < 3; ++s)
                    lines[s] |= ((segs >> s) & 1U) << p;
            }
            auto single = [&](int s) { return IsSingleBit(lines[s]); };
            int one, two, target;
            if (single(0) && single(1)) {
                one = 0, two = 1, target = 2;
            } else if (single(0) && single(2)) {
                one = 0, two = 2, target = 1;
            } else if (single(1) && single(2)) {
                one = 1, two = 2, target = 0;
            } else {
                continue;
            }
            if (lines[one] == lines[two] || Pop(lines[target]) < 2)
                continue;
            const int p = LowestBit(lines[one]);
            const int q = LowestBit(lines[two]);
            const int r = 3 - p - q;
            Move.Digit = d;
            Move.Units = {first, BoxOfSegment(first, 3 * target), -1};
            for (int l = first; l < first + 3; ++l)
                for (int k = 0; k < 9; ++k)
                    if (Grid.Unit(l, k).Digits.Contains(d))
                        Move.SetReason(UnitMembers[l][k], DigitBit(d));
            for (auto [line, seg] : {std::pair{p, one}, {q, two}, {r, target}})
                for (int k = 3 * seg; k < 3 * seg + 3; ++k)
                    Move.Shaded.Add(UnitMembers[first + line][k]);
            for (int l = 0; l < 3; ++l) {
                if (l == r)
                    continue;
                for (int k = 3 * target; k < 3 * target + 3; ++k)
                    if (Grid.Unit(first + l, k).Digits.Contains(d))
                        Move.Strike(UnitMembers[first + l][k], DigitBit(d));
            }
            if (Ends<Listing>(Move))
                return true;
        }
    }
    return false;
}

} // namespace

// Two boxes of a band that confine a digit to two different lines leave the
// third box only the remaining line. Bands, then digits.
bool LockedInBand(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? LockedInBandWalk<false>(Grid, Scan, Move)
                                : LockedInBandWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool LockedInLineWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    Scan.NeedPlaces();
    for (int u = 0; u < 18; ++u) {
        // The digits the line holds within one box only, when that box holds
        // them elsewhere too: all nine digits at once, without a branch.
        const auto& segmentBox = Item(SegmentBox, u);
        const unsigned line = LineInBox(u);
        unsigned found = 0;
        for (int d = 1; d <= 9; ++d) {
            const unsigned one = OneSegment[Scan.Places[u][d]];
            const unsigned outside = Scan.Places[segmentBox[one]][d] & ~line;
            found |= static_cast<unsigned>((one != 0) & (outside != 0)) << d;
        }
        for (const int d : BitsOf(found)) {
            const int box = segmentBox[OneSegment[Scan.Places[u][d]]];
            Move.Digit = d;
            Move.Units = {u, box, -1};
            Move.ShadeUnit(u);
            for (int k = 0; k < 9; ++k) {
                const int c = UnitMembers[box][k];
                if (!Item(Grid.Cells, c).Digits.Contains(d))
                    continue;
                if (UnitCells[u].Has(c))
                    Move.SetReason(c, DigitBit(d));
                else
                    Move.Strike(c, DigitBit(d));
            }
            if (Ends<Listing>(Move))
                return true;
        }
    }
    return false;
}

} // namespace

// A digit that a line holds only within one box is removed from the rest of
// that box. Lines, then digits.
bool LockedInLine(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? LockedInLineWalk<false>(Grid, Scan, Move)
                                : LockedInLineWalk<true>(Grid, Scan, Move);
}

} // namespace brenlow
