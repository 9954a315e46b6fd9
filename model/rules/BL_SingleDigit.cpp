// Single-digit patterns of two strong links: the Skyscraper and the 2-String Kite.
#include "BL_Advanced.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

TChainNode Node(int Cell, int Digit, int Unit, bool Strong)
{
    TChainNode n;
    n.Digit = static_cast<std::uint8_t>(Digit);
    n.Count = 1;
    n.Cells[0] = static_cast<std::uint8_t>(Cell);
    n.Unit = static_cast<std::int8_t>(Unit);
    n.Strong = Strong;
    return n;
}

// Two lines that hold D in two cells each, one end of each seeing the other
// end: one of the two far ends holds D. Skyscraper: two rows (or columns)
// whose near ends share a column (row). 2-String Kite: a row and a column
// whose near ends share a box.
bool FindTwoLinks(const TCellMasks& M, bool Kite, TMove& Move)
{
    const TCandidateView v(M);
    for (int d = 1; d <= 9; ++d) {
        for (int a = 0; a < 18; ++a) {
            if (Pop(v.Places[a][d]) != 2)
                continue;
            for (int b = Kite ? 9 : a + 1; b < 18; ++b) {
                if (Kite ? a >= 9 : (a < 9) != (b < 9))
                    continue;
                if (Pop(v.Places[b][d]) != 2)
                    continue;
                const int pa[2] = {UnitMembers[a][std::countr_zero(v.Places[a][d])],
                                   UnitMembers[a][15 - std::countl_zero(v.Places[a][d])]};
                const int pb[2] = {UnitMembers[b][std::countr_zero(v.Places[b][d])],
                                   UnitMembers[b][15 - std::countl_zero(v.Places[b][d])]};
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) {
                        const int x = pa[i], y = pb[j], p = pa[1 - i], q = pb[1 - j];
                        if (x == y || p == q || x == q || y == p)
                            continue;
                        int joint;
                        if (Kite) {
                            if (BoxOf(x) != BoxOf(y))
                                continue;
                            joint = FirstBoxUnit + BoxOf(x);
                        } else {
                            joint = a < 9 ? (ColOf(x) == ColOf(y) ? FirstColumnUnit + ColOf(x) : -1)
                                          : (RowOf(x) == RowOf(y) ? RowOf(x) : -1);
                            if (joint < 0 || (a < 9 ? ColOf(p) == ColOf(q) : RowOf(p) == RowOf(q)))
                                continue;
                        }
                        const TCellSet strike = SeeingAll(p, q) & v.Holders[d];
                        TCellSet pattern;
                        for (int c : {p, q, x, y})
                            pattern.Add(c);
                        if (!StrikeAll(Move, strike - pattern, d))
                            continue;
                        for (int c : {p, q, x, y})
                            Move.Reason(c, DigitBit(d));
                        Move.Digit = d;
                        Move.Chain[0] = Node(p, d, -1, false);
                        Move.Chain[1] = Node(x, d, a, true);
                        Move.Chain[2] = Node(y, d, joint, false);
                        Move.Chain[3] = Node(q, d, b, true);
                        Move.ChainLength = 4;
                        ShadeUnits(Move, (1U << a) | (1U << b));
                        return true;
                    }
            }
        }
    }
    return false;
}

} // namespace

bool FindSkyscraper(const TCellMasks& Cells, TMove& Move) { return FindTwoLinks(Cells, false, Move); }
bool FindTwoStringKite(const TCellMasks& Cells, TMove& Move) { return FindTwoLinks(Cells, true, Move); }

} // namespace brenlow
