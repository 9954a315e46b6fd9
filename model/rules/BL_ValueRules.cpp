// The three rules that judge from values alone and place one digit.
#include "BL_Rules.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// Why Digit goes into Target by cross-hatching: the reason lines are the
// other two rows crossing its box, then the box's other two columns.
void HatchReasons(const TSudoku& Grid, int Target, int Digit, TMove& Move)
{
    const int row = RowOf(Target), col = ColOf(Target);
    const int boxRow = 3 * (row / 3), boxCol = 3 * (col / 3);
    int lines[4], n = 0;
    for (int r = boxRow; r < boxRow + 3; ++r)
        if (r != row)
            lines[n++] = r;
    for (int c = boxCol; c < boxCol + 3; ++c)
        if (c != col)
            lines[n++] = FirstColumnUnit + c;
    for (int u : lines) {
        for (int k = 0; k < 9; ++k) {
            if (Grid.Unit(u, k).Value() == Digit) {
                Move.SetReason(UnitMembers[u][k], DigitBit(Digit));
                Move.ShadeUnit(u);
                break;
            }
        }
    }
}

template <bool Listing> bool CrossHatchBoxWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    const auto& singles = Scan.HatchSingles();
    int digit = 1;
    while (digit <= 9 && Item(singles, digit) == 0)
        ++digit;
    for (; digit <= 9; ++digit) {
        for (const int b : BitsOf<unsigned>(Item(singles, digit))) {
            const int target = UnitMembers[FirstBoxUnit + b][LowestBit(Scan.HatchCells(digit, b))];
            Move.Place(target, digit);
            Move.Digit = digit;
            Move.Units[0] = FirstBoxUnit + b;
            if (Move.Justify)
                HatchReasons(Grid, target, digit, Move);
            if (Ends<Listing>(Move))
                return true;
        }
    }
    return false;
}

} // namespace

// A digit that has only one open cell in a box once every row, column and box
// holding it as a value is ruled out. Digits are tried before boxes. The
// cells a digit may still take are worked out as masks.
bool CrossHatchBox(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? CrossHatchBoxWalk<false>(Grid, Scan, Move)
                                : CrossHatchBoxWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool LastEmptyCellWalk(const TSudoku&, TGridScan& Scan, TMove& Move)
{
    for (int u = 0; u < UnitCount; ++u) {
        if (Pop(Scan.ValueMask[u]) != 8 || Scan.OpenMembers[u] == 0)
            continue;
        const int d = LowestBit(static_cast<unsigned>(AllDigits & ~Scan.ValueMask[u]));
        Move.Place(UnitMembers[u][LowestBit(Scan.OpenMembers[u])], d);
        Move.Digit = d;
        Move.Units[0] = u;
        Move.ShadeUnit(u);
        if (Ends<Listing>(Move))
            return true;
    }
    return false;
}

} // namespace

// The digit missing from a unit that holds the other eight as values.
bool LastEmptyCell(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? LastEmptyCellWalk<false>(Grid, Scan, Move)
                                : LastEmptyCellWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool OnlyPossibleDigitWalk(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    for (int r = 0; r < 9; ++r) {
        for (const int member : BitsOf<unsigned>(Scan.OpenMembers[r])) {
            const int i = 9 * r + member;
            if (Scan.Count[i] != 0)
                continue;
            const auto& units = CellUnits[i];
            const unsigned possible =
                AllDigits & ~(Scan.ValueMask[units[0]] | Scan.ValueMask[units[1]] | Scan.ValueMask[units[2]]);
            if (!IsSingleBit(possible))
                continue;
            const int d = LowestBit(possible);
            Move.Place(i, d);
            Move.Digit = d;
            if (Move.Justify) {
                // Explain each other digit once, through the first unit that shows it.
                std::uint16_t unexplained = AllDigits;
                for (int u : units) {
                    bool contributed = false;
                    for (int k = 0; k < 9; ++k) {
                        const int v = Grid.Unit(u, k).Value();
                        if (v != 0 && (unexplained & DigitBit(v))) {
                            Move.SetReason(UnitMembers[u][k], DigitBit(v));
                            unexplained &= static_cast<std::uint16_t>(~DigitBit(v));
                            contributed = true;
                        }
                    }
                    if (contributed)
                        Move.ShadeUnit(u);
                }
            }
            if (Ends<Listing>(Move))
                return true;
        }
    }
    return false;
}

} // namespace

// A cell without any digit whose peers' values leave exactly one digit.
bool OnlyPossibleDigit(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? OnlyPossibleDigitWalk<false>(Grid, Scan, Move)
                                : OnlyPossibleDigitWalk<true>(Grid, Scan, Move);
}

} // namespace brenlow
