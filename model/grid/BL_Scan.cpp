#include "BL_Scan.h"

#include "BL_Field.h"

#include <bit>

namespace brenlow {

using namespace geometry;

void TGridScan::Build(const TFields& Grid)
{
    PairsChecked = 0;
    SubsetsFree = {};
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
                const TDigits& d = Grid[i].Digits;
                const std::uint32_t key = d.Key();
                const int count = static_cast<int>(key >> 16);
                const unsigned mask = key & 0xFFFFU;
                Key[i] = key;
                Mask[i] = static_cast<std::uint16_t>(mask);
                Count[i] = static_cast<std::uint16_t>(count);
                std::uint16_t& colValues = ValueMask[FirstColumnUnit + c];
                if (count == 1 && mask != 0) { // the single member is a digit 1..9
                    const int v = LowestBit(mask);
                    Value[i] = static_cast<std::uint8_t>(v);
                    ++Values;
                    if ((rowValues & mask) == 0)
                        Item(Item(ValueCol, v), r) = static_cast<std::uint8_t>(c);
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
    RepeatUnits = 0;
    if (AnyRepeat) // rare: find the units
        for (int u = 0; u < UnitCount; ++u)
            if (HoldsRepeat(u))
                RepeatUnits |= 1U << u;
    FBuilt = true;
    FPlaces = false;
    FHatchDigits = AllDigits;
    FHatchBoxes = AllMembers;
}

namespace {

// Box member bits of the box rows (bit r of the index) and columns (bit c).
constexpr std::uint16_t RowsToMembers[8] = {0x000, 0x007, 0x038, 0x03F, 0x1C0, 0x1C7, 0x1F8, 0x1FF};
constexpr std::uint16_t ColsToMembers[8] = {0x000, 0x049, 0x092, 0x0DB, 0x124, 0x16D, 0x1B6, 0x1FF};

} // namespace

// Takes over one open cell's new digits, and changes its units' parts by
// what it lost and gained (the per-digit value lines and the repeats only
// ever gain here: a lost value takes a new picture).
// (Inlined into its two callers: it runs once per changed cell of every step.)
[[gnu::always_inline]] inline void TGridScan::TakeCell(int I, std::uint32_t NewKey)
{
    const int i = I;
    const std::uint32_t key = NewKey;
    const int count = static_cast<int>(key >> 16);
    const unsigned mask = key & 0xFFFFU;
    const int oldCount = Count[i]; // an open cell: a pair member when it held two
    EmptyCells += (count == 0) - (oldCount == 0);
    const unsigned lost = Mask[i] & ~mask, gained = mask & ~Mask[i];
    const int v = count == 1 && mask != 0 ? LowestBit(mask) : 0;
    const bool wasPair = oldCount == 2, isPair = v == 0 && count == 2;
    const auto& units = CellUnits[i];
    const auto& at = MemberIndex[i];
    // The equal-pair check looks at pair members only, and a unit free of
    // three equal pairs stays so when a member stops being a pair.
    if (isPair)
        PairsChecked &= ~Item(CellUnitBits, i);
    if (v != 0 || wasPair != isPair) {
        for (int k = 0; k < 3; ++k) {
            const int u = units[k];
            const auto bit = static_cast<std::uint16_t>(1U << at[k]);
            if (v != 0) {
                if (ValueMask[u] & DigitBit(v))
                    RepeatUnits |= 1U << u;
                ValueMask[u] = static_cast<std::uint16_t>(ValueMask[u] | DigitBit(v));
                OpenMembers[u] = static_cast<std::uint16_t>(OpenMembers[u] & ~bit);
            }
            PairMembers[u] = isPair ? static_cast<std::uint16_t>(PairMembers[u] | bit)
                                    : static_cast<std::uint16_t>(PairMembers[u] & ~bit);
        }
    }
    if (FPlaces && gained == 0 && IsSingleBit(lost)) {
        // The usual step: one candidate dropped.
        const int d = LowestBit(lost);
        for (int k = 0; k < 3; ++k) {
            const int u = units[k];
            const unsigned left = Places[u][d] & ~(1U << at[k]);
            Places[u][d] = static_cast<std::uint16_t>(left);
            if (left == 0)
                HeldOnce[u] = static_cast<std::uint16_t>(HeldOnce[u] & ~DigitBit(d));
            else if (IsSingleBit(left))
                HeldTwice[u] = static_cast<std::uint16_t>(HeldTwice[u] & ~DigitBit(d));
        }
    } else if (FPlaces) {
        // The cell's bit leaves the places of the digits it lost and joins
        // those of the digits it gained; a digit's places tell how many
        // members hold it.
        for (int k = 0; k < 3; ++k) {
            const int u = units[k];
            auto& digitPlaces = Places[u];
            const auto bit = static_cast<std::uint16_t>(1U << at[k]);
            unsigned once = HeldOnce[u], twice = HeldTwice[u];
            for (const int d : BitsOf(lost)) {
                const unsigned left = digitPlaces[d] & ~bit;
                digitPlaces[d] = static_cast<std::uint16_t>(left);
                if (left == 0)
                    once &= ~DigitBit(d);
                else if (IsSingleBit(left))
                    twice &= ~DigitBit(d);
            }
            for (const int d : BitsOf(gained)) {
                const unsigned now = digitPlaces[d] | bit;
                digitPlaces[d] = static_cast<std::uint16_t>(now);
                once |= DigitBit(d);
                if (!IsSingleBit(now))
                    twice |= DigitBit(d);
            }
            HeldOnce[u] = static_cast<std::uint16_t>(once);
            HeldTwice[u] = static_cast<std::uint16_t>(twice);
        }
    }
    Key[i] = key;
    Mask[i] = static_cast<std::uint16_t>(mask);
    Count[i] = static_cast<std::uint16_t>(count);
    if (v != 0) {
        auto& col = Item(Item(ValueCol, v), RowOf(i));
        if (!((RowsWith[v] >> RowOf(i)) & 1U) || ColOf(i) < col)
            col = static_cast<std::uint8_t>(ColOf(i));
        FHatchDigits = static_cast<std::uint16_t>(FHatchDigits | DigitBit(v));
        FHatchBoxes = static_cast<std::uint16_t>(FHatchBoxes | 1U << BoxOf(i));
        Value[i] = static_cast<std::uint8_t>(v);
        ++Values;
        RowsWith[v] = static_cast<std::uint16_t>(RowsWith[v] | 1U << RowOf(i));
        ColsWith[v] = static_cast<std::uint16_t>(ColsWith[v] | 1U << ColOf(i));
        BoxesWith[v] = static_cast<std::uint16_t>(BoxesWith[v] | 1U << BoxOf(i));
    }
}

bool TGridScan::Refresh(const TFields& Grid)
{
    if (!FBuilt) {
        Build(Grid);
        return true;
    }
    std::uint8_t changed[CellCount];
    int n = 0;
    bool valueLost = false;
    for (int i = 0; i < CellCount; ++i)
        if (Grid[i].Digits.Key() != Key[i]) {
            changed[n++] = static_cast<std::uint8_t>(i);
            valueLost = valueLost || Value[i] != 0;
        }
    if (n == 0)
        return false;
    // Many changed cells: a new picture costs less.
    if (valueLost || n > 40) {
        Build(Grid);
        return true;
    }
    for (int k = 0; k < n; ++k) {
        TakeCell(changed[k], Grid[changed[k]].Digits.Key());
        SubsetsFree.Stale |= Item(CellUnitBits, changed[k]);
    }
    AnyRepeat = RepeatUnits != 0;
    return true;
}

bool TGridScan::RefreshCells(const TFields& Grid, const std::uint8_t* Cells, int N)
{
    if (!FBuilt) {
        Build(Grid);
        return true;
    }
    bool changed = false;
    for (int k = 0; k < N; ++k) {
        const int i = Cells[k];
        const std::uint32_t key = Grid[i].Digits.Key();
        if (key == Key[i])
            continue;
        if (Value[i] != 0) { // a value lost: the cells taken so far are taken again
            Build(Grid);
            return true;
        }
        changed = true;
        TakeCell(i, key);
        SubsetsFree.Stale |= Item(CellUnitBits, i);
    }
    AnyRepeat = RepeatUnits != 0;
    return changed;
}

bool TGridScan::TakeCandidates(const TFields& Grid)
{
    int empty = 0;
    PairMembers = {};
    for (int i = 0; i < CellCount; ++i) {
        if (Value[i] != 0)
            continue;
        const std::uint32_t key = Grid[i].Digits.Key();
        const int count = static_cast<int>(key >> 16);
        const unsigned mask = key & 0xFFFFU;
        if (count == 1 && mask != 0) {
            FBuilt = false;
            return false;
        }
        Key[i] = key;
        Mask[i] = static_cast<std::uint16_t>(mask);
        Count[i] = static_cast<std::uint16_t>(count);
        empty += count == 0;
        if (count == 2)
            for (int k = 0; k < 3; ++k)
                PairMembers[CellUnits[i][k]] |= static_cast<std::uint16_t>(1U << MemberIndex[i][k]);
    }
    EmptyCells = empty;
    PairsChecked = 0;
    SubsetsFree = {};
    FPlaces = false;
    NeedPlaces();
    return true;
}

// Whether unit U holds a value twice.
bool TGridScan::HoldsRepeat(int U) const
{
    unsigned values = 0, repeat = 0;
    // Without branches: which members hold values is not predictable.
    for (int k = 0; k < 9; ++k) {
        const int i = UnitMembers[U][k];
        const unsigned valued = 0U - static_cast<unsigned>(Value[i] != 0); // all ones for a value
        repeat |= values & Mask[i] & valued;
        values |= Mask[i] & valued;
    }
    return repeat != 0;
}

unsigned TGridScan::HatchCells(int D, int B) const
{
    // (No branch: the box's own value of D rules out every member.)
    const unsigned boxFree = ((BoxesWith[D] >> B) & 1U) - 1U;
    const unsigned freeRows = ~(static_cast<unsigned>(RowsWith[D]) >> (3 * (B / 3))) & 7U;
    const unsigned freeCols = ~(static_cast<unsigned>(ColsWith[D]) >> (3 * (B % 3))) & 7U;
    return OpenMembers[FirstBoxUnit + B] & RowsToMembers[freeRows] & ColsToMembers[freeCols] & boxFree;
}

// A value placed changes only its own digit's lines and its own box's open
// members: the other digit and box pairs keep their answer.
const std::array<std::uint16_t, 10>& TGridScan::HatchSingles()
{
    for (const int d : BitsOf<unsigned>(FHatchDigits)) {
        unsigned singles = 0;
        for (int b = 0; b < 9; ++b)
            singles |= SingleBitFlag(HatchCells(d, b)) << b;
        Item(FHatchSingles, d) = static_cast<std::uint16_t>(singles);
    }
    for (const int b : BitsOf<unsigned>(FHatchBoxes)) {
        for (const int d : BitsOf(AllDigits & ~static_cast<unsigned>(FHatchDigits))) {
            auto& singles = Item(FHatchSingles, d);
            singles = static_cast<std::uint16_t>((singles & ~(1U << b)) | SingleBitFlag(HatchCells(d, b)) << b);
        }
    }
    FHatchDigits = 0;
    FHatchBoxes = 0;
    return FHatchSingles;
}

bool TGridScan::Matches(const TFields& Grid) const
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
    for (int d = 1; d <= 9; ++d)
        for (int r = 0; r < 9; ++r)
            if (((RowsWith[d] >> r) & 1U) && ValueCol[d][r] != fresh.ValueCol[d][r])
                return false;
    // The cross-hatching answers kept so far (the rest is worked out when asked for).
    for (int d = 1; d <= 9; ++d)
        for (int b = 0; b < 9; ++b)
            if (!((FHatchDigits >> d) & 1U) && !((FHatchBoxes >> b) & 1U) &&
                ((Item(FHatchSingles, d) >> b) & 1U) != IsSingleBit(fresh.HatchCells(d, b)))
                return false;
    if (FPlaces) {
        fresh.NeedPlaces();
        if (Places != fresh.Places || HeldOnce != fresh.HeldOnce || HeldTwice != fresh.HeldTwice)
            return false;
    }
    return true;
}

void TGridScan::NeedHolders()
{
    NeedPlaces();
}

namespace {

// The transpose of an 8 x 8 bit matrix whose row k is byte k: bit j of byte k
// becomes bit k of byte j (Hacker's Delight, 7-3).
constexpr std::uint64_t Transpose8(std::uint64_t X)
{
    std::uint64_t t = (X ^ (X >> 7)) & 0x00AA00AA00AA00AAULL;
    X = X ^ t ^ (t << 7);
    t = (X ^ (X >> 14)) & 0x0000CCCC0000CCCCULL;
    X = X ^ t ^ (t << 14);
    t = (X ^ (X >> 28)) & 0x00000000F0F0F0F0ULL;
    return X ^ t ^ (t << 28);
}

} // namespace

// Unit by unit: the members' masks turned into each digit's places, without a
// branch: members 0..7 and digits 1..8 as one 8 x 8 transpose, then digit 9
// and member 8. Also which digits one member holds and which two or more do.
void TGridScan::NeedPlaces()
{
    if (FPlaces)
        return;
    FPlaces = true;
    for (int u = 0; u < UnitCount; ++u) {
        const auto& members = UnitMembers[u];
        std::uint64_t low = 0;
        unsigned nines = 0, once = 0, twice = 0;
        for (int k = 0; k < 8; ++k) {
            const unsigned m = Mask[members[k]];
            twice |= once & m;
            once |= m;
            low |= static_cast<std::uint64_t>((m >> 1) & 0xFFU) << (8 * k);
            nines |= ((m >> 9) & 1U) << k;
        }
        const unsigned last = Mask[members[8]];
        twice |= once & last;
        once |= last;
        low = Transpose8(low);
        auto& places = Item(Places, u);
        places[0] = 0;
        for (int d = 1; d <= 8; ++d)
            places[d] = static_cast<std::uint16_t>(((low >> (8 * (d - 1))) & 0xFFU) | ((last >> d) & 1U) << 8);
        places[9] = static_cast<std::uint16_t>(nines | ((last >> 9) & 1U) << 8);
        HeldOnce[u] = static_cast<std::uint16_t>(once);
        HeldTwice[u] = static_cast<std::uint16_t>(twice);
    }
}

} // namespace brenlow
