// The candidate singles and the full-segment rule.
#include "BL_Scan.h"
#include "BL_Sudoku.h"

#include <bit>

namespace brenlow {

using namespace geometry;

// The first cell, row-major, whose value a peer still holds: the value is
// removed from the whole neighbourhood in one move.
bool TSudoku::ClearValueFromPeers(bool Execute, TGridScan& Scan)
{
    // A value cell has a peer holding its value exactly when, in one of its
    // units, two members hold that digit. Find the first such cell: row by
    // row, the first column among the values of the row that can qualify.
    unsigned any = 0;
    for (int u = 0; u < UnitCount; ++u)
        any |= Scan.HeldTwice[u] & Scan.ValueMask[u];
    if (any == 0)
        return false;
    int first = CellCount;
    for (int r = 0; r < 9 && first == CellCount; ++r) { // one exists: some unit holds one of its values twice
        for (unsigned m = Scan.ValueMask[r] & any; m != 0; m &= m - 1) {
            const int d = std::countr_zero(m);
            const int c = Scan.ValueCol[static_cast<std::size_t>(d)][static_cast<std::size_t>(r)];
            const int i = 9 * r + c;
            const auto& units = CellUnits[i];
            if (i < first &&
                ((Scan.HeldTwice[units[0]] | Scan.HeldTwice[units[1]] | Scan.HeldTwice[units[2]]) & DigitBit(d)))
                first = i;
        }
    }
    if (first == CellCount)
        return false;
    const int v = Scan.Value[first];
    TSudField& cell = Cells[first];
    const auto& units = CellUnits[first];
    const auto& at = MemberIndex[first];
    for (int n = 0; n < 3; ++n) {
        const int u = units[n];
        // (A peer in the row or column and the box comes twice: a hint strikes
        // v twice, a step drops it once.)
        const unsigned held = Scan.Places[u][v] & ~(1U << at[n]);
        if (held == 0)
            continue;
        for (unsigned m = held; m != 0; m &= m - 1)
            DropCandidate(Unit(u, std::countr_zero(m)), v, Execute);
        if (!Execute) {
            Touched(cell).SetReason(v);
            MarkWholeUnit(u);
        }
    }
    return true;
}

// A digit that only one unsolved cell of a unit holds. Units before digits.
bool TSudoku::OnlyPlaceInUnit(bool Execute, TGridScan& Scan)
{
    for (int u = 0; u < UnitCount; ++u) {
        // Held by one member only, and not as its value: that member holds more.
        const unsigned single =
            Scan.HeldOnce[u] & ~Scan.HeldTwice[u] & ~static_cast<unsigned>(Scan.ValueMask[u]);
        if (single == 0)
            continue;
        const int d = std::countr_zero(single);
        int k = 0;
        while ((Scan.Mask[UnitMembers[u][k]] & DigitBit(d)) == 0)
            ++k;
        TSudField& cell = Unit(u, k);
        if (Execute) {
            cell.Digits.SetSingle(d);
            Touched(cell).MarkChanged();
            return true;
        }
        Touched(cell).SetReason(d);
        for (int x = 1; x <= 9; ++x)
            if (x != d && cell.Digits.Contains(x))
                cell.AddStrike(x);
        MarkWholeUnit(u);
        return true;
    }
    return false;
}

// A line whose three cells in exactly one box are values. Bands in order,
// lines in order within a band.
bool TSudoku::FullSegmentLine(bool Execute, TGridScan& Scan)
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
            if (CheckFullSegment(j, full, a, b, l1, l2, v, Execute, Scan))
                return true;
        }
    }
    return false;
}

bool TSudoku::CheckFullSegment(int J, int F, int A, int B, int L1, int L2, std::uint16_t V, bool Execute,
                               const TGridScan& Scan)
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
    for (unsigned single = once & ~twice & ~static_cast<unsigned>(V) & AllDigits; single != 0; single &= single - 1) {
        const int d = std::countr_zero(single);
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
                if (Unit(t, k).Digits.Contains(d))
                    DropCandidate(Unit(t, k), d, Execute);
        if (!Execute) {
            Touched(Unit(h, p)).SetReason(d);
            auto markSegment = [&](int Line, int Start) {
                for (int k = Start; k < Start + 3; ++k) {
                    TSudField& c = Touched(Unit(Line, k));
                    c.MarkHintUnit();
                    if (Line != h && c.Digits.Contains(d))
                        c.SetReason(d);
                }
            };
            markSegment(t, F);
            markSegment(h, 3 * (p / 3));
            if (inA)
                markSegment(J, A);
            if (inB)
                markSegment(J, B);
        }
        return true;
    }
    return false;
}

} // namespace brenlow
