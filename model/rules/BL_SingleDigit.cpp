// Single-digit patterns: the Skyscraper and the 2-String Kite (two strong
// links), the Empty Rectangle (a box and a strong link), and the pattern
// overlay (every way to place all nine of a digit).
#include "BL_Advanced.h"
#include "BL_ThreadScratch.h"

#include <array>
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
bool FindTwoLinks(const TCandidateView& v, bool Kite, std::uint16_t Digits, TMove& Move)
{
    for (int d = 1; d <= 9; ++d) {
        if (!(Digits & DigitBit(d)))
            continue;
        for (int a = 0; a < 18; ++a) {
            if (Pop(v.Places[a][d]) != 2)
                continue;
            for (int b = Kite ? 9 : a + 1; b < 18; ++b) {
                if (Kite ? a >= 9 : (a < 9) != (b < 9))
                    continue;
                if (Pop(v.Places[b][d]) != 2)
                    continue;
                const int pa[2] = {UnitMembers[a][LowestBit(v.Places[a][d])],
                                   UnitMembers[a][15 - std::countl_zero(v.Places[a][d])]};
                const int pb[2] = {UnitMembers[b][LowestBit(v.Places[b][d])],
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
                        Move.Chain[0] = Node(p, d, TChainNode::InCell, false);
                        Move.Chain[1] = Node(x, d, a, true);
                        Move.Chain[2] = Node(y, d, joint, false);
                        Move.Chain[3] = Node(q, d, b, true);
                        Move.ChainLength = 4;
                        ShadeUnits(Move, (1U << a) | (1U << b));
                        if (Move.Found())
                            return true;
                    }
            }
        }
    }
    return false;
}

// A box whose D all lie in one row and one column of it (the empty
// rectangle), and a line across that row outside the box that holds D only
// twice, one end in the row: if that end is D, the box's D is in the
// column; if not, the other end is. A cell of the column in the other end's
// line loses D both ways. The same with rows and columns swapped.
bool FindEmptyRectangleOn(const TCandidateView& v, std::uint16_t Digits, TMove& Move)
{
    for (int d = 1; d <= 9; ++d)
        for (int box = 0; box < 9 && (Digits & DigitBit(d)); ++box) {
            const TCellSet inBox = UnitCells[FirstBoxUnit + box] & v.Holders[d];
            if (inBox.Count() < 2)
                continue;
            const int top = 3 * (box / 3), left = 3 * (box % 3);
            for (int r = top; r < top + 3; ++r)
                for (int c = left; c < left + 3; ++c) {
                    const TCellSet row = UnitCells[r], col = UnitCells[FirstColumnUnit + c];
                    // All in the cross, and not all on one of its lines.
                    if (!(inBox - (row | col)).Empty() || (inBox - row).Empty() || (inBox - col).Empty())
                        continue;
                    for (int byRow = 0; byRow < 2; ++byRow) {
                        // byRow: the link runs along a column from the cross's row; else along a
                        // row from the cross's column.
                        for (int k = 0; k < 9; ++k) {
                            if (byRow ? k / 3 == box % 3 : k / 3 == box / 3)
                                continue;
                            const int link = byRow ? FirstColumnUnit + k : k;
                            if (Pop(v.Places[link][d]) != 2)
                                continue;
                            const int near = byRow ? CellIndex(k, r) : CellIndex(c, k);
                            if (!v.Holders[d].Has(near))
                                continue;
                            const TCellSet pair = UnitCells[link] & v.Holders[d];
                            TCellSet nearSet;
                            nearSet.Add(near);
                            const int far = (pair - nearSet).First();
                            const int target = byRow ? CellIndex(c, RowOf(far)) : CellIndex(ColOf(far), r);
                            if (BoxOf(target) == box || !v.Holders[d].Has(target))
                                continue;
                            Move.Strike(target, DigitBit(d));
                            inBox.ForEach([&](int x) { Move.Reason(x, DigitBit(d)); });
                            Move.Reason(near, DigitBit(d));
                            Move.Reason(far, DigitBit(d));
                            Move.Digit = d;
                            Move.Units = {FirstBoxUnit + box, link, -1};
                            Move.Cells = {near, far, CellIndex(c, r), -1};
                            Move.ShadeUnit(FirstBoxUnit + box);
                            Move.ShadeUnit(link);
                            if (Move.Found())
                                return true;
                        }
                    }
                }
        }
    return false;
}

// The ways to place all nine of each digit, one in each row, column and box,
// on cells that hold the digit: its templates.
struct TTemplates {
    // A digit with more ways than this keeps none, and counts as having
    // room beside any way of another digit.
    static constexpr int MaxWays = 1024;
    std::array<std::array<TCellSet, MaxWays>, 10> Ways;
    std::array<int, 10> Count{};
    std::array<bool, 10> Complete{};
};

// Lists D's ways, row by row. Ends: nine rows, nine columns each, and it
// stops past MaxWays.
void ListWays(const TCellMasks& M, int D, TTemplates& T)
{
    const auto d = static_cast<std::size_t>(D);
    T.Count[d] = 0;
    T.Complete[d] = true;
    std::array<int, 9> column{};
    const auto place = [&](const auto& Self, int Row, unsigned Columns, unsigned Boxes) -> void {
        if (!T.Complete[d])
            return;
        if (Row == 9) {
            if (T.Count[d] == TTemplates::MaxWays) {
                T.Complete[d] = false;
                return;
            }
            TCellSet& way = Item(T.Ways[d], T.Count[d]++);
            way = TCellSet();
            for (int r = 0; r < 9; ++r)
                way.Add(CellIndex(Item(column, r), r));
            return;
        }
        for (int c = 0; c < 9; ++c) {
            const int box = 3 * (Row / 3) + c / 3;
            if ((Columns >> c & 1U) || (Boxes >> box & 1U) || !(M[CellIndex(c, Row)] & DigitBit(D)))
                continue;
            Item(column, Row) = c;
            Self(Self, Row + 1, Columns | 1U << c, Boxes | 1U << box);
        }
    };
    place(place, 0, 0, 0);
}

// Drops each way of a digit that leaves no room for some other digit: no
// way of that digit misses all its cells. Until none drops; every round
// that goes on drops a way.
void DropCrowdingWays(TTemplates& T)
{
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t d = 1; d <= 9; ++d) {
            if (!T.Complete[d])
                continue;
            int kept = 0;
            for (int i = 0; i < T.Count[d]; ++i) {
                const TCellSet way = Item(T.Ways[d], i);
                bool room = true;
                for (std::size_t e = 1; e <= 9 && room; ++e) {
                    if (e == d || !T.Complete[e])
                        continue;
                    room = false;
                    for (int j = 0; j < T.Count[e] && !room; ++j)
                        room = (way & Item(T.Ways[e], j)).Empty();
                }
                if (room)
                    Item(T.Ways[d], kept++) = way;
            }
            dropped = dropped || kept != T.Count[d];
            T.Count[d] = kept;
        }
    }
}

} // namespace

// A candidate of D that no way to place all nine of D uses, among the ways
// that leave room for each other digit, is not D. Digits in order.
bool FindPatternOverlay(const TCellMasks& M, TMove& Move)
{
    static thread_local TThreadScratch<TTemplates> scratch;
    TTemplates& templates = scratch.Get();
    const TCandidateView v(M);
    for (int d = 1; d <= 9; ++d)
        ListWays(M, d, templates);
    DropCrowdingWays(templates);
    for (int d = 1; d <= 9; ++d) {
        const auto k = static_cast<std::size_t>(d);
        if (v.Holders[k].Empty() || !templates.Complete[k])
            continue;
        TCellSet used;
        for (int i = 0; i < templates.Count[k]; ++i)
            used |= Item(templates.Ways[k], i);
        if (!StrikeAll(Move, v.Holders[k] - used, d))
            continue;
        (v.Holders[k] & used).ForEach([&](int c) { Move.Reason(c, DigitBit(d)); });
        Move.Digit = d;
        if (Move.Found())
            return true;
    }
    return false;
}

bool FindEmptyRectangle(const TCellMasks& Cells, TMove& Move)
{
    return FindEmptyRectangleOn(TCandidateView(Cells), AllDigits, Move);
}
bool FindEmptyRectangleOnDigits(const TCandidateView& View, std::uint16_t Digits, TMove& Move)
{
    return FindEmptyRectangleOn(View, Digits, Move);
}

bool FindSkyscraper(const TCellMasks& Cells, TMove& Move) { return FindTwoLinks(TCandidateView(Cells), false, AllDigits, Move); }
bool FindTwoStringKite(const TCellMasks& Cells, TMove& Move) { return FindTwoLinks(TCandidateView(Cells), true, AllDigits, Move); }
bool FindSkyscraperOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move)
{
    return FindTwoLinks(View, false, Digits, Move);
}
bool FindTwoStringKiteOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move)
{
    return FindTwoLinks(View, true, Digits, Move);
}

} // namespace brenlow
