// Wings: XY-Wing, XYZ-Wing and W-Wing.
#include "BL_Advanced.h"

#include <bit>
#include <optional>

namespace brenlow {

using namespace geometry;

namespace {

// A pivot of two digits x, y sees a cell of x, z and one of y, z: one of
// those holds z, and z leaves the cells that see both.
bool FindXYWingIn(const TCellMasks& M, bool WithZ, TMove& Move)
{
    // The candidates, worked out when a wing first needs them: most grids
    // have none.
    std::optional<TCandidateView> v;
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        const std::uint16_t pm = M[pivot];
        if (Pop(pm) != (WithZ ? 3 : 2))
            continue;
        int pincers[20];
        int n = 0;
        PeerCells[pivot].ForEach([&](int c) {
            if (Pop(M[c]) == 2 && Pop(static_cast<unsigned>(M[c] & pm)) == (WithZ ? 2 : 1))
                pincers[n++] = c;
        });
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const std::uint16_t a = M[pincers[i]], b = M[pincers[j]];
                if (a == b)
                    continue;
                std::uint16_t z;
                if (WithZ) {
                    z = static_cast<std::uint16_t>(a & b);
                } else {
                    // a = {x, z}, b = {y, z} with x, y the pivot's digits.
                    z = static_cast<std::uint16_t>(a & b & ~pm);
                    if ((a & pm) == (b & pm))
                        continue;
                }
                if (Pop(z) != 1)
                    continue;
                const int zd = LowestBit(z);
                if (!v)
                    v.emplace(M);
                TCellSet strike = SeeingAll(pincers[i], pincers[j]) & v->Holders[zd];
                if (WithZ)
                    strike &= PeerCells[pivot];
                strike.Remove(pivot);
                if (!StrikeAll(Move, strike, zd))
                    continue;
                for (int c : {pivot, pincers[i], pincers[j]})
                    Move.SetReason(c, M[c]);
                Move.Cells = {pivot, pincers[i], pincers[j], -1};
                Move.OtherDigit = zd;
                if (Move.Found())
                    return true;
            }
    }
    return false;
}

} // namespace

bool FindXYWing(const TCellMasks& Cells, TMove& Move) { return FindXYWingIn(Cells, false, Move); }
bool FindXYZWing(const TCellMasks& Cells, TMove& Move) { return FindXYWingIn(Cells, true, Move); }

// Two cells of the same two digits x, y that do not see each other, and a
// unit that holds x only in two cells, one seeing each: one of the pair
// holds y, which leaves the cells that see both.
bool FindWWing(const TCellMasks& M, TMove& Move)
{
    // The candidates, worked out when a pair first needs them.
    std::optional<TCandidateView> view;
    for (int a = 0; a < CellCount; ++a) {
        if (Pop(M[a]) != 2)
            continue;
        for (int b = a + 1; b < CellCount; ++b) {
            if (M[b] != M[a] || PeerCells[a].Has(b))
                continue;
            if (!view)
                view.emplace(M);
            const TCandidateView& v = *view;
            for (const int x : BitsOf(M[a])) {
                const int y = LowestBit(static_cast<unsigned>(M[a] & ~DigitBit(x)));
                const TCellSet strike = SeeingAll(a, b) & v.Holders[y];
                if (strike.Empty())
                    continue;
                for (int u = 0; u < UnitCount; ++u) {
                    const std::uint16_t p = v.Places[u][x];
                    if (Pop(p) != 2)
                        continue;
                    const int p1 = UnitMembers[u][LowestBit(p)];
                    const int p2 = UnitMembers[u][15 - std::countl_zero(p)];
                    if (p1 == a || p1 == b || p2 == a || p2 == b)
                        continue;
                    int e1 = -1, e2 = -1;
                    if (PeerCells[a].Has(p1) && PeerCells[b].Has(p2))
                        e1 = p1, e2 = p2;
                    else if (PeerCells[a].Has(p2) && PeerCells[b].Has(p1))
                        e1 = p2, e2 = p1;
                    if (e1 < 0)
                        continue;
                    StrikeAll(Move, strike, y);
                    Move.SetReason(a, M[a]);
                    Move.SetReason(b, M[b]);
                    Move.Reason(e1, DigitBit(x));
                    Move.Reason(e2, DigitBit(x));
                    Move.Cells = {a, b, e1, e2};
                    Move.Digit = x;
                    Move.OtherDigit = y;
                    Move.Units[0] = u;
                    Move.ShadeUnit(u);
                    if (Move.Found())
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace brenlow
