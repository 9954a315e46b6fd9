/*
 * Keeps a bit-mask picture of a Sudoku grid in step with the grid, per cell, per unit and per
 * digit. Build reads all the cells at once; Refresh and RefreshCells compare stored keys with the
 * grid and hand the differing cells to Update, falling back on Build when Update declines. The
 * holder counts and digit places are filled from the cell masks when NeedHolders or NeedPlaces is
 * first called, and Update maintains them from then on. A new Build marks both as out of date, so
 * they must be requested again after it.
 */
#include "BL_Scan.h"

#include "BL_Sudoku.h"

#include <bit>

namespace brenlow {

using namespace geometry;

// Takes the whole picture in one pass. Row parts gather in locals and are stored when the row
// ends, while column and box parts grow directly in the arrays, which is why those arrays must be
// zeroed first.
void TGridScan::Build(const TSudoku& Grid)
{
    PairsChecked = 0;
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
                // Position inside the box, 0..8. For r = 4, c = 7 the band is 1, the stack 2 and
                // cs 1, so b = 5 and pos = 3 * (4 - 3) + 1 = 4.
                const unsigned pos = 3 * (r - 3 * band) + cs;
                const TDigits& d = Grid.Cells[i].Digits;
                const std::uint32_t key = d.Key();
                // The key packs the count above bit 15 and the digit mask below it: a cell holding
                // only 5 has key 0x00010020, giving count 1, mask 0x20 and v = 5.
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
                    // Must run before the mask joins the three unit masks, or each value would
                    // count as its own repeat.
                    repeat |= (rowValues | colValues | boxValues) & mask;
                    rowValues |= mask;
                    colValues = static_cast<std::uint16_t>(colValues | mask);
                    boxValues = static_cast<std::uint16_t>(boxValues | mask);
                    RowsWith[v] = static_cast<std::uint16_t>(RowsWith[v] | 1U << r);
                    ColsWith[v] = static_cast<std::uint16_t>(ColsWith[v] | 1U << c);
                    BoxesWith[v] = static_cast<std::uint16_t>(BoxesWith[v] | 1U << b);
                    continue;
                }
                // Value is not cleared at the top, so an open cell has to overwrite what an
                // earlier build left there. A cell without digits counts as open too.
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
    // The pass only learns that some value repeats, not where; RecountUnit then sets the bit of
    // each unit concerned.
    AnyRepeat = repeat != 0;
    RepeatUnits = 0;
    if (AnyRepeat) // rare: find the units
        for (int u = 0; u < UnitCount; ++u)
            RecountUnit(u);
    FBuilt = true;
    // The arrays behind these two flags keep their old contents, so they mean nothing until
    // NeedHolders or NeedPlaces refills them.
    FHolders = false;
    FPlaces = false;
}

bool TGridScan::Refresh(const TSudoku& Grid)
{
    static constexpr auto all = [] {
        std::array<std::uint8_t, CellCount> cells{};
        for (int i = 0; i < CellCount; ++i)
            cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        return cells;
    }();
    return RefreshCells(Grid, all.data(), CellCount);
}

// True when the picture had to change. Cells that changed but are not listed stay stale, unless a
// full Build happens. No cell may be listed twice: a new value would be counted twice in Values
// and taken for a repeat of itself.
bool TGridScan::RefreshCells(const TSudoku& Grid, const std::uint8_t* Cells, int N)
{
    if (!FBuilt) {
        Build(Grid);
        return true;
    }
    std::uint8_t changed[CellCount];
    int n = 0;
    for (int k = 0; k < N; ++k)
        if (Grid.Cells[Cells[k]].Digits.Key() != Key[Cells[k]])
            changed[n++] = Cells[k];
    if (n == 0)
        return false;
    if (!Update(Grid, changed, n))
        Build(Grid);
    return true;
}

// Takes over the changed cells, and changes their units' parts by what each
// cell lost and gained. False when a new picture costs less, or when a value
// was lost (the per-digit value lines and the repeats only ever gain here).
bool TGridScan::Update(const TSudoku& Grid, const std::uint8_t* Changed, int N)
{
    if (N > 40)
        return false;
    // A changed cell that held a value, even one that now holds another value, forces a rebuild.
    // The whole list is checked before anything is written, and the loop below can rely on every
    // changed cell having been open.
    for (int n = 0; n < N; ++n)
        if (Value[Changed[n]] != 0)
            return false;
    for (int n = 0; n < N; ++n) {
        const int i = Changed[n];
        const std::uint32_t key = Grid.Cells[i].Digits.Key();
        const int count = static_cast<int>(key >> 16);
        const unsigned mask = key & 0xFFFFU;
        // Adds 1 when the cell becomes empty, subtracts 1 when it stops being empty, and otherwise
        // adds 0. It needs the old Count, as the next line needs the old Mask, so both are
        // replaced only further down.
        EmptyCells += (count == 0) - (Count[i] == 0);
        const unsigned lost = Mask[i] & ~mask, gained = mask & ~Mask[i];
        const int v = count == 1 && mask != 0 ? std::countr_zero(mask) : 0;
        for (int k = 0; k < 3; ++k) {
            const int u = CellUnits[i][k];
            const auto bit = static_cast<std::uint16_t>(1U << MemberIndex[i][k]);
            PairsChecked &= ~(1U << u);
            if (v != 0) {
                // Two changed cells that take the same value in one call are caught as well, since
                // the first has already put its bit in ValueMask when the second arrives.
                if (ValueMask[u] & DigitBit(v))
                    RepeatUnits |= 1U << u;
                ValueMask[u] = static_cast<std::uint16_t>(ValueMask[u] | DigitBit(v));
                OpenMembers[u] = static_cast<std::uint16_t>(OpenMembers[u] & ~bit);
            }
            PairMembers[u] = v == 0 && count == 2 ? static_cast<std::uint16_t>(PairMembers[u] | bit)
                                                  : static_cast<std::uint16_t>(PairMembers[u] & ~bit);
            if (FHolders) {
                auto& held = HeldCount[static_cast<std::size_t>(u)];
                for (unsigned m = lost; m != 0; m &= m - 1) {
                    const int d = std::countr_zero(m);
                    // With two holders, losing one leaves held[d] at 1: the digit leaves HeldTwice
                    // but stays in HeldOnce until the count reaches 0.
                    if (--held[d] < 2)
                        HeldTwice[u] = static_cast<std::uint16_t>(HeldTwice[u] & ~DigitBit(d));
                    if (held[d] == 0)
                        HeldOnce[u] = static_cast<std::uint16_t>(HeldOnce[u] & ~DigitBit(d));
                }
                for (unsigned m = gained; m != 0; m &= m - 1) {
                    const int d = std::countr_zero(m);
                    if (++held[d] == 2)
                        HeldTwice[u] = static_cast<std::uint16_t>(HeldTwice[u] | DigitBit(d));
                    HeldOnce[u] = static_cast<std::uint16_t>(HeldOnce[u] | DigitBit(d));
                }
            }
            if (FPlaces) {
                // The cell's bit leaves the places of the digits it lost and
                // joins those of the digits it gained.
                auto& places = Places[u];
                for (unsigned m = lost; m != 0; m &= m - 1)
                    places[std::countr_zero(m)] = static_cast<std::uint16_t>(places[std::countr_zero(m)] & ~bit);
                for (unsigned m = gained; m != 0; m &= m - 1)
                    places[std::countr_zero(m)] = static_cast<std::uint16_t>(places[std::countr_zero(m)] | bit);
            }
        }
        Key[i] = key;
        Mask[i] = static_cast<std::uint16_t>(mask);
        Count[i] = static_cast<std::uint16_t>(count);
        if (v != 0) {
            Value[i] = static_cast<std::uint8_t>(v);
            ++Values;
            RowsWith[v] = static_cast<std::uint16_t>(RowsWith[v] | 1U << RowOf(i));
            ColsWith[v] = static_cast<std::uint16_t>(ColsWith[v] | 1U << ColOf(i));
            BoxesWith[v] = static_cast<std::uint16_t>(BoxesWith[v] | 1U << BoxOf(i));
        }
    }
    AnyRepeat = RepeatUnits != 0;
    return true;
}

// Everything per unit, from the per-cell arrays.
void TGridScan::RecountUnit(int U)
{
    PairsChecked &= ~(1U << U);
    unsigned values = 0, repeat = 0, open = 0, pairs = 0, once = 0, twice = 0;
    // Without branches: which members hold values is not predictable.
    for (int k = 0; k < 9; ++k) {
        const int i = UnitMembers[U][k];
        const unsigned m = Mask[i];
        // Subtracting 1 from 0 wraps to all ones, so valued works as a mask that keeps or drops a
        // member's digits.
        const unsigned valued = 0U - static_cast<unsigned>(Value[i] != 0); // all ones for a value
        // The order matters: twice looks at the members before this one, so once may take in m
        // only afterwards. The same holds for repeat and values.
        twice |= once & m;
        once |= m;
        repeat |= values & m & valued;
        values |= m & valued;
        open |= (~valued & 1U) << k;
        pairs |= (~valued & static_cast<unsigned>(Count[i] == 2)) << k;
    }
    ValueMask[U] = static_cast<std::uint16_t>(values);
    OpenMembers[U] = static_cast<std::uint16_t>(open);
    PairMembers[U] = static_cast<std::uint16_t>(pairs);
    HeldOnce[U] = static_cast<std::uint16_t>(once);
    HeldTwice[U] = static_cast<std::uint16_t>(twice);
    RepeatUnits = repeat != 0 ? RepeatUnits | 1U << U : RepeatUnits & ~(1U << U);
}

// Compares the picture with a fresh build, and is false if none was ever built. Holder and place
// arrays are compared only when in use, because otherwise their contents may be stale.
// PairsChecked is left out.
bool TGridScan::Matches(const TSudoku& Grid) const
{
    if (!FBuilt)
        return false;
    TGridScan fresh;
    fresh.Build(Grid);
    const bool cells = Mask == fresh.Mask && Count == fresh.Count && Value == fresh.Value && Key == fresh.Key;
    const bool totals = Values == fresh.Values && EmptyCells == fresh.EmptyCells && AnyRepeat == fresh.AnyRepeat &&
                        RepeatUnits == fresh.RepeatUnits;
    const bool lines = RowsWith == fresh.RowsWith && ColsWith == fresh.ColsWith && BoxesWith == fresh.BoxesWith;
    const bool units =
        ValueMask == fresh.ValueMask && OpenMembers == fresh.OpenMembers && PairMembers == fresh.PairMembers;
    if (!(cells && totals && lines && units))
        return false;
    if (FHolders) {
        fresh.NeedHolders();
        if (HeldOnce != fresh.HeldOnce || HeldTwice != fresh.HeldTwice || HeldCount != fresh.HeldCount)
            return false;
    }
    if (FPlaces) {
        fresh.NeedPlaces();
        if (Places != fresh.Places)
            return false;
    }
    return true;
}

// Counts the holders of each digit per unit from Mask, not from the grid, so the picture must be
// up to date first. Cells with a value count as holders too. Masks 0x06 and 0x0C, for instance,
// give once = 0x0E and twice = 0x04.
void TGridScan::NeedHolders()
{
    if (FHolders)
        return;
    FHolders = true;
    HeldCount = {};
    for (int u = 0; u < UnitCount; ++u) {
        auto& held = HeldCount[static_cast<std::size_t>(u)];
        unsigned once = 0, twice = 0;
        for (int k = 0; k < 9; ++k) {
            const unsigned m = Mask[UnitMembers[u][k]];
            twice |= once & m;
            once |= m;
            for (unsigned rest = m; rest != 0; rest &= rest - 1)
                ++held[std::countr_zero(rest)];
        }
        HeldOnce[u] = static_cast<std::uint16_t>(once);
        HeldTwice[u] = static_cast<std::uint16_t>(twice);
    }
}

// Walks the cells instead of the units: each digit of a cell sets one bit in each of its row,
// column and box, at the cell's position there. Like the holders, it relies on a current Mask.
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
