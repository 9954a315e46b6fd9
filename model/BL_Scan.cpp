#include "BL_Scan.h"

#include "BL_Sudoku.h"

#include <bit>

namespace brenlow {

using namespace geometry;

void TGridScan::Build(const TSudoku& Grid)
{
    Values = 0;
    EmptyCells = 0;
    RowsWith = {};
    ColsWith = {};
    BoxesWith = {};
    ValueMask = {};
    OpenMembers = {};
    PairMembers = {};
    unsigned repeat = 0;
    // Band by band, row by row, box by box: the unit numbers follow the loops.
    for (int r = 0; r < 9; ++r) {
        const int band = r / 3;
        unsigned rowValues = 0, rowOpen = 0, rowPairs = 0;
        for (int stack = 0; stack < 3; ++stack) {
            const int b = 3 * band + stack;
            std::uint16_t& boxValues = ValueMask[FirstBoxUnit + b];
            for (int cs = 0; cs < 3; ++cs) {
                const int c = 3 * stack + cs;
                const int i = 9 * r + c;
                const unsigned pos = 3 * (r - 3 * band) + cs;
                const TDigits& d = Grid.Cells[i].Digits;
                const std::uint32_t key = d.Key();
                const int count = static_cast<int>(key >> 16);
                const unsigned mask = key & 0xFFFFU;
                Key[i] = key;
                Mask[i] = static_cast<std::uint16_t>(mask);
                Count[i] = static_cast<std::uint16_t>(count);
                std::uint16_t& colValues = ValueMask[FirstColumnUnit + c];
                if (count == 1 && mask != 0) { // the single member is a digit 1..9
                    const int v = std::countr_zero(mask);
                    Value[i] = static_cast<std::uint8_t>(v);
                    ++Values;
                    repeat |= (rowValues | colValues | boxValues) & mask;
                    rowValues |= mask;
                    colValues = static_cast<std::uint16_t>(colValues | mask);
                    boxValues = static_cast<std::uint16_t>(boxValues | mask);
                    RowsWith[v] = static_cast<std::uint16_t>(RowsWith[v] | 1U << r);
                    ColsWith[v] = static_cast<std::uint16_t>(ColsWith[v] | 1U << c);
                    BoxesWith[v] = static_cast<std::uint16_t>(BoxesWith[v] | 1U << b);
                    continue;
                }
                Value[i] = 0;
                rowOpen |= 1U << c;
                OpenMembers[FirstColumnUnit + c] |= static_cast<std::uint16_t>(1U << r);
                OpenMembers[FirstBoxUnit + b] |= static_cast<std::uint16_t>(1U << pos);
                if (count == 0) {
                    ++EmptyCells;
                } else if (count == 2) {
                    rowPairs |= 1U << c;
                    PairMembers[FirstColumnUnit + c] |= static_cast<std::uint16_t>(1U << r);
                    PairMembers[FirstBoxUnit + b] |= static_cast<std::uint16_t>(1U << pos);
                }
            }
        }
        ValueMask[r] = static_cast<std::uint16_t>(rowValues);
        OpenMembers[r] = static_cast<std::uint16_t>(rowOpen);
        PairMembers[r] = static_cast<std::uint16_t>(rowPairs);
    }
    AnyRepeat = repeat != 0;
    FBuilt = true;
    FHolders = false;
    FPlaces = false;
}

bool TGridScan::Matches(const TSudoku& Grid) const
{
    if (!FBuilt)
        return false;
    for (int i = 0; i < CellCount; ++i)
        if (Grid.Cells[i].Digits.Key() != Key[i])
            return false;
    return true;
}

void TGridScan::NeedHolders()
{
    if (FHolders)
        return;
    FHolders = true;
    for (int u = 0; u < UnitCount; ++u) {
        unsigned once = 0, twice = 0;
        for (int k = 0; k < 9; ++k) {
            const unsigned m = Mask[UnitMembers[u][k]];
            twice |= once & m;
            once |= m;
        }
        HeldOnce[u] = static_cast<std::uint16_t>(once);
        HeldTwice[u] = static_cast<std::uint16_t>(twice);
    }
}

void TGridScan::NeedPlaces()
{
    if (FPlaces)
        return;
    FPlaces = true;
    Places = {};
    for (int i = 0; i < CellCount; ++i) {
        const auto& units = CellUnits[i];
        const auto& at = MemberIndex[i];
        for (unsigned m = Mask[i]; m != 0; m &= m - 1) {
            const int d = std::countr_zero(m);
            for (int n = 0; n < 3; ++n)
                Places[units[n]][d] |= static_cast<std::uint16_t>(1U << at[n]);
        }
    }
}

} // namespace brenlow
