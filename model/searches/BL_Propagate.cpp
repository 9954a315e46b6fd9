#include "BL_Propagate.h"

#include "BL_Bits.h"
#include "BL_StepRecorder.h"
#include "BL_Stop.h"
#include "BL_ThreadScratch.h"
#include "BL_UnitMemory.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brenlow {

using namespace geometry;

namespace {

// The recorder of a propagation that tells nothing: its hooks are empty,
// and the propagation compiles as if it had none. A recorder that tells
// (TStepRecorder) has the propagation take one step at a time.
struct TNoRecorder {
    static constexpr bool StepByStep = false;
    void Lost(int, int, std::uint16_t) {}
    void Removed(int, std::uint16_t) {}
};

// Takes Digit, the single digit of Cell, out of its peers; Lost(p) for each
// peer p that loses it. False when that leaves a peer empty, the first of
// them told in Why.
template <class R, class F>
bool ClearPeers(TCellMasks& M, int Cell, std::uint16_t Digit, TContradiction& Why, R& Rec, const F& Lost)
{
    bool clash = false;
    PeerCells[Cell].ForEach([&](int p) {
        if (M[p] & Digit) {
            Rec.Lost(Cell, p, Digit);
            M[p] = static_cast<std::uint16_t>(M[p] & ~Digit);
            Lost(p);
            if (M[p] == 0 && !clash) {
                clash = true;
                Why = {TContradiction::TKind::EmptyCell, p, -1, 0};
            }
        }
    });
    return !clash;
}

// The digits of a unit's cells: in one or more (Once), in two or more
// (Twice), and those of its single cells (Solved).
struct TUnitTally {
    std::uint16_t Once = 0, Twice = 0, Solved = 0;
    [[nodiscard]] std::uint16_t Missing() const { return static_cast<std::uint16_t>(AllDigits & ~Once); }
    // The digits with one place that is not a single yet.
    [[nodiscard]] std::uint16_t Unique() const { return static_cast<std::uint16_t>(Once & ~Twice & ~Solved); }
};
TUnitTally TallyOf(const TCellMasks& M, int Unit)
{
    TUnitTally t;
    for (const int c : UnitMembers[Unit]) {
        const std::uint16_t m = M[c];
        t.Twice |= static_cast<std::uint16_t>(t.Once & m);
        t.Once |= m;
        t.Solved |= (m & (m - 1)) == 0 ? m : 0;
    }
    return t;
}

// The first contradiction of the grid: an empty cell, else a unit's lowest
// digit with no place.
bool Breakdown(const TCellMasks& M, TContradiction& Why)
{
    for (int c = 0; c < CellCount; ++c)
        if (M[c] == 0) {
            Why = {TContradiction::TKind::EmptyCell, c, -1, 0};
            return true;
        }
    for (int u = 0; u < UnitCount; ++u)
        if (const std::uint16_t missing = TallyOf(M, u).Missing()) {
            Why = {TContradiction::TKind::NoPlace, -1, u, LowestBit(missing)};
            return true;
        }
    return false;
}

// Naked and hidden singles until neither finds more; false at a contradiction.
// Each pass goes through the cells, then through the units, in order, as
// if it looked at all of them; it looks only at those of Cells and Units,
// and at those that change ahead of it, as the others would do nothing:
// a cell whose digits are as a pass left them is open or a single whose
// digit has left its peers, and a unit whose cells are as a pass left them
// places nothing. Cells and Units name at first the cells and units that
// may differ from such a grid. Step by step, one single only: the first
// cell whose digit has not left its peers yet, else the lowest digit with
// one place in the first unit that has one, its digit leaving its peers at
// once.
template <class R>
bool Singles(TCellMasks& M, TContradiction& Why, TCellSet& done, TCellSet Cells, std::uint32_t Units, R& Rec)
{
    if constexpr (R::StepByStep) {
        const auto none = [](int) {};
        for (int c = 0; c < CellCount; ++c)
            if (IsSingleBit(M[c]) && !done.Has(c)) {
                Rec.Single(M, c);
                done.Add(c);
                return ClearPeers(M, c, M[c], Why, Rec, none);
            }
        for (int u = 0; u < UnitCount; ++u) {
            const std::uint16_t unique = TallyOf(M, u).Unique();
            if (unique == 0)
                continue;
            const int d = LowestBit(unique);
            for (const int c : UnitMembers[u])
                if (M[c] & DigitBit(d)) {
                    Rec.OnlyPlace(M, c, d, u);
                    M[c] = DigitBit(d);
                    done.Add(c);
                    return ClearPeers(M, c, M[c], Why, Rec, none);
                }
        }
        return true;
    }
    // What changed behind the pass, for the next one.
    TCellSet nextCells;
    std::uint32_t nextUnits = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = Cells.First(); c >= 0; c = Cells.First()) {
            Cells.Remove(c);
            const std::uint16_t m = M[c];
            if (m == 0) {
                Why = {TContradiction::TKind::EmptyCell, c, -1, 0};
                return false;
            }
            if (!IsSingleBit(m) || done.Has(c))
                continue;
            done.Add(c);
            const bool clear = ClearPeers(M, c, m, Why, Rec, [&](int p) {
                changed = true;
                if (p > c)
                    Cells.Add(p);
                else
                    nextCells.Add(p);
                Units |= Item(CellUnitBits, p);
            });
            if (!clear)
                return false;
        }
        // Units gains the units after u that change on the way.
        for (; Units != 0; Units &= Units - 1) {
            const int u = LowestBit(Units);
            const TUnitTally tally = TallyOf(M, u);
            if (const std::uint16_t missing = tally.Missing()) {
                Why = {TContradiction::TKind::NoPlace, -1, u, LowestBit(missing)};
                return false;
            }
            // A digit with one place in the unit goes there; a cell that is
            // the one place of several takes the lowest of them (the unit
            // then misses the others, which the next round finds). A
            // single's digit is its own one place: it changes nothing.
            const std::uint16_t unique = tally.Unique();
            if (unique == 0)
                continue;
            for (const int c : UnitMembers[u]) {
                std::uint16_t& m = M[c];
                const auto only = static_cast<std::uint16_t>(m & unique);
                if (only == 0)
                    continue;
                const auto digit = static_cast<std::uint16_t>(only & (0U - only));
                if (m != digit) {
                    m = digit;
                    changed = true;
                    nextCells.Add(c);
                    // Its units after this one come in this pass, the others in the next.
                    const std::uint32_t units = CellUnitBits[c];
                    const std::uint32_t upToHere = (2U << u) - 1;
                    Units |= units & ~upToHere;
                    nextUnits |= units & upToHere;
                }
            }
        }
        Cells = nextCells;
        Units = nextUnits;
        nextCells = TCellSet();
        nextUnits = 0;
    }
    return true;
}

// The cell at Pos on a row (Rows) or a column: a digit mask to read or change.
template <class TMasks> auto& At(TMasks& M, bool Rows, int Line, int Pos)
{
    return Item(M, Rows ? Line * 9 + Pos : Pos * 9 + Line);
}

// The digits of each line's three segments (its cells in each box) of the
// rows (Rows) or of the columns, of the bands in Bands (bit b for lines
// 3b..3b + 2).
using TSegments = std::array<std::array<std::uint16_t, 3>, 9>;
TSegments SegmentsOf(const TCellMasks& M, bool Rows, unsigned Bands = 7)
{
    TSegments seg{};
    for (int line = 0; line < 9; ++line)
        if (Bands & (1U << (line / 3)))
            for (int pos = 0; pos < 9; ++pos)
                Item(Item(seg, line), pos / 3) |= At(M, Rows, line, pos);
    return seg;
}

// The segment of Line in box B of its band, beside the segments of the
// box's other lines and those of the line's other boxes.
struct TSegment {
    std::uint16_t Here = 0, OtherLines = 0, OtherBoxes = 0;
    TSegment(const TSegments& Seg, int Line, int B)
    {
        const int first = Line - Line % 3; // the first line of its band
        Here = Item(Item(Seg, Line), B);
        for (int k = 0; k < 3; ++k) {
            if (first + k != Line)
                OtherLines |= Item(Item(Seg, first + k), B);
            if (k != B)
                OtherBoxes |= Item(Item(Seg, Line), k);
        }
    }
    // In the box, only on this line: the line's other boxes lose them.
    [[nodiscard]] std::uint16_t Pointing() const { return static_cast<std::uint16_t>(Here & ~OtherLines); }
    // On the line, only in this box: the box's other lines lose them.
    [[nodiscard]] std::uint16_t Claiming() const { return static_cast<std::uint16_t>(Here & ~OtherBoxes); }
};

// Where a box holds a digit only along one line, the rest of the line loses
// it; where a line holds a digit only inside one box, the rest of the box
// loses it. One sweep over the rows (or the columns), all nine digits at
// once, on the digits of the lines' segments as they were when the sweep
// began; values count too, as a digit that no single has taken out of its
// peers yet may still stand beside them. True when a digit went. A band of
// three lines reads and changes its own cells only: the sweep leaves out
// the bands not in Bands.
bool LockedCandidates(TCellMasks& M, bool Rows, unsigned Bands = 7)
{
    const TSegments seg = SegmentsOf(M, Rows, Bands);
    bool changed = false;
    auto drop = [&](std::uint16_t& Cell, std::uint16_t Digits) {
        if (Cell & Digits) {
            Cell = static_cast<std::uint16_t>(Cell & ~Digits);
            changed = true;
        }
    };
    for (int line = 0; line < 9; ++line) {
        if (!(Bands & (1U << (line / 3))))
            continue;
        const int first = line - line % 3;
        for (int b = 0; b < 3; ++b) {
            const TSegment s(seg, line, b);
            if (const std::uint16_t pointing = s.Pointing())
                for (int pos = 0; pos < 9; ++pos)
                    if (pos / 3 != b)
                        drop(At(M, Rows, line, pos), pointing);
            if (const std::uint16_t claiming = s.Claiming())
                for (int k = 0; k < 3; ++k)
                    if (first + k != line)
                        for (int pos = 3 * b; pos < 3 * b + 3; ++pos)
                            drop(At(M, Rows, first + k, pos), claiming);
        }
    }
    return changed;
}

// Removes Digits from the cells of Targets that hold them, each told to Rec.
template <class R> bool RemoveFrom(TCellMasks& M, const TCellSet& Targets, std::uint16_t Digits, R& Rec)
{
    bool any = false;
    Targets.ForEach([&](int c) {
        if (const auto lost = static_cast<std::uint16_t>(M[c] & Digits)) {
            Rec.Removed(c, lost);
            M[c] = static_cast<std::uint16_t>(M[c] & ~lost);
            any = true;
        }
    });
    return any;
}

// One box-line lock, step by step: in the first unit that has one, the
// lowest digit that the unit holds only where it crosses another (a line a
// box, a box a row, else a column) and that the other holds beyond it; the
// other loses it there.
template <class R> bool LockStep(TCellMasks& M, R& Rec)
{
    const std::array<TSegments, 2> seg{SegmentsOf(M, false), SegmentsOf(M, true)}; // by Rows
    for (int u = 0; u < UnitCount; ++u) {
        // Each digit's unit crossed, by digit.
        std::array<int, 10> other{};
        std::uint16_t digits = 0;
        const auto add = [&](std::uint16_t Found, int Other) {
            for (const int d : BitsOf<std::uint16_t>(Found & ~digits))
                Item(other, d) = Other;
            digits |= Found;
        };
        if (u < FirstBoxUnit) {
            const bool rows = u < FirstColumnUnit;
            const int line = rows ? u : u - FirstColumnUnit;
            for (int b = 0; b < 3; ++b) {
                const TSegment s(Item(seg, rows), line, b);
                const int box = rows ? 3 * (line / 3) + b : 3 * b + line / 3;
                add(static_cast<std::uint16_t>(s.Claiming() & s.OtherLines), FirstBoxUnit + box);
            }
        } else {
            const int band = (u - FirstBoxUnit) / 3, stack = (u - FirstBoxUnit) % 3;
            for (int k = 0; k < 3; ++k) {
                const TSegment s(Item(seg, true), 3 * band + k, stack);
                add(static_cast<std::uint16_t>(s.Pointing() & s.OtherBoxes), 3 * band + k);
            }
            for (int k = 0; k < 3; ++k) {
                const TSegment s(Item(seg, false), 3 * stack + k, band);
                add(static_cast<std::uint16_t>(s.Pointing() & s.OtherBoxes), FirstColumnUnit + 3 * stack + k);
            }
        }
        if (digits == 0)
            continue;
        const int d = LowestBit(digits);
        Rec.Lock(M, u, Item(other, d), d);
        return RemoveFrom(M, Item(UnitCells, Item(other, d)) - Item(UnitCells, u), DigitBit(d), Rec);
    }
    return false;
}

// The cells whose digits differ between A and B, without a branch: sixteen
// cells at a time where the processor compares eight digit masks at once
// (every x86-64 does).
TCellSet ChangedCells(const TCellMasks& A, const TCellMasks& B)
{
    TCellSet cells;
#if defined(__SSE2__)
    std::uint64_t differ[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const auto load = [&](const TCellMasks& M, std::size_t At) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(M.data() + At));
        };
        const __m128i low = _mm_cmpeq_epi16(load(A, 16 * i), load(B, 16 * i));
        const __m128i high = _mm_cmpeq_epi16(load(A, 16 * i + 8), load(B, 16 * i + 8));
        differ[i] = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high))) & 0xFFFFU;
    }
    cells.Lo = differ[0] | differ[1] << 16 | differ[2] << 32 | differ[3] << 48;
    cells.Hi = differ[4] | static_cast<std::uint64_t>(A[80] != B[80]) << 16;
#else
    for (std::size_t c = 0; c < 64; ++c)
        cells.Lo |= static_cast<std::uint64_t>(A[c] != B[c]) << c;
    for (std::size_t c = 64; c < CellCount; ++c)
        cells.Hi |= static_cast<std::uint64_t>(A[c] != B[c]) << (c - 64);
#endif
    return cells;
}

// The cells of each band of rows (Rows) or of columns.
constexpr std::array<std::array<TCellSet, 3>, 2> BandCells = [] {
    std::array<std::array<TCellSet, 3>, 2> bands{};
    for (int c = 0; c < CellCount; ++c) {
        Item(bands[1], c / 27).Add(c);
        Item(bands[0], c % 9 / 3).Add(c);
    }
    return bands;
}();

// The bands of rows (Rows) or of columns with a cell whose digits differ
// between A and B (bit b for band b).
unsigned ChangedBands(const TCellMasks& A, const TCellMasks& B, bool Rows)
{
    const TCellSet changed = ChangedCells(A, B);
    unsigned bands = 0;
    for (int b = 0; b < 3; ++b)
        if (!(changed & Item(BandCells[Rows ? 1 : 0], b)).Empty())
            bands |= 1U << b;
    return bands;
}

// The box-line locks of the rows, then of the columns. Locked, when given,
// is a grid in which neither finds anything: a band as it was there holds
// nothing still.
bool BoxLine(TCellMasks& M, const TCellMasks* Locked)
{
    const bool rows = LockedCandidates(M, /*Rows=*/true, Locked != nullptr ? ChangedBands(M, *Locked, true) : 7U);
    const bool columns = LockedCandidates(M, /*Rows=*/false, Locked != nullptr ? ChangedBands(M, *Locked, false) : 7U);
    return rows || columns;
}

// Walks the combinations of 2 to 4 of the N items whose sets' union has no
// more members than items chosen, depth first; Visit(items chosen as bits,
// union) true ends the walk with true.
template <class F> bool SmallSubsets(const std::uint16_t (&AllSets)[9], int AllN, const F& Visit)
{
    for (int size = 2; size <= 4; ++size) {
        // An item of more than size members is in no union of size: the
        // walk goes through the others alone, in the same order.
        std::uint16_t Sets[9];
        int item[9];
        int N = 0;
        for (int i = 0; i < AllN; ++i)
            if (Pop(AllSets[i]) <= size) {
                item[N] = i;
                Sets[N++] = AllSets[i];
            }
        if (N < size)
            continue;
        int pick[4];
        std::uint16_t unions[5] = {0};
        int depth = 0;
        pick[0] = -1;
        while (depth >= 0) {
            ++pick[depth];
            if (pick[depth] > N - (size - depth)) {
                --depth;
                continue;
            }
            const std::uint16_t un = static_cast<std::uint16_t>(unions[depth] | Sets[pick[depth]]);
            if (Pop(un) > size)
                continue;
            if (depth + 1 < size) {
                unions[depth + 1] = un;
                ++depth;
                pick[depth] = pick[depth - 1];
                continue;
            }
            unsigned chosen = 0;
            for (int i = 0; i < size; ++i)
                chosen |= 1U << item[pick[i]];
            if (Visit(chosen, un))
                return true;
        }
    }
    return false;
}

// The items a subset of unit U is made of, their sets in Sets: naked, the
// members with 2..4 digits (item: the member, set: its digits); hidden, the
// digits that are no value in the unit with 2..4 places among its open
// members (item: the digit, set: its places, bit k for member k). Returns
// how many.
template <bool Hidden> int SubsetItems(const TCellMasks& M, int U, std::uint16_t (&Sets)[9], int (&Items)[9])
{
    int n = 0;
    if constexpr (!Hidden) {
        for (int k = 0; k < 9; ++k) {
            const std::uint16_t m = M[UnitMembers[U][k]];
            if (Pop(m) >= 2 && Pop(m) <= 4) {
                Items[n] = k;
                Sets[n++] = m;
            }
        }
    } else {
        std::uint16_t places[10] = {};
        std::uint16_t values = 0;
        for (int k = 0; k < 9; ++k) {
            const std::uint16_t m = M[UnitMembers[U][k]];
            if (!IsOpen(m)) {
                values |= m;
                continue;
            }
            for (const int d : BitsOf(m))
                places[d] |= static_cast<std::uint16_t>(1U << k);
        }
        for (int d = 1; d <= 9; ++d)
            if (!(values & DigitBit(d)) && Pop(places[d]) >= 2 && Pop(places[d]) <= 4) {
                Items[n] = d;
                Sets[n++] = places[d];
            }
    }
    return n;
}

// A subset: its members (bit k for member k) and its digits.
struct TSubset {
    unsigned Members = 0;
    std::uint16_t Digits = 0;
};
// The subset of the Chosen items (bit i for item i), whose sets' union is
// Union.
template <bool Hidden> TSubset SubsetOf(const int (&Items)[9], int N, unsigned Chosen, std::uint16_t Union)
{
    TSubset s;
    if constexpr (Hidden)
        s.Members = Union;
    else
        s.Digits = Union;
    for (int i = 0; i < N; ++i)
        if (Chosen & (1U << i)) {
            if constexpr (Hidden)
                s.Digits |= DigitBit(Items[i]);
            else
                s.Members |= 1U << Items[i];
        }
    return s;
}

// What member K of unit U loses to subset S: naked, an open member beyond
// it its digits; hidden, a member of it the other digits.
template <bool Hidden> std::uint16_t LostTo(const TCellMasks& M, int U, int K, const TSubset& S)
{
    const std::uint16_t m = M[UnitMembers[U][K]];
    const bool in = (S.Members & (1U << K)) != 0;
    if constexpr (Hidden)
        return in ? static_cast<std::uint16_t>(m & ~S.Digits) : 0;
    else
        return !in && IsOpen(m) ? static_cast<std::uint16_t>(m & S.Digits) : 0;
}

// Applies subset S of unit U, each cell's loss told to Rec; true when a
// digit went.
template <bool Hidden, class R> bool TakeSubset(TCellMasks& M, int U, const TSubset& S, R& Rec)
{
    bool changed = false;
    for (int k = 0; k < 9; ++k)
        if (const std::uint16_t lost = LostTo<Hidden>(M, U, k, S)) {
            std::uint16_t& m = M[UnitMembers[U][k]];
            Rec.Removed(UnitMembers[U][k], lost);
            m = static_cast<std::uint16_t>(m & ~lost);
            changed = true;
        }
    return changed;
}

// N open cells of a unit that hold only N digits between them (naked), or N
// digits that only N cells of a unit hold (hidden), N = 2..4, in the units
// of Units (bit u for unit u).
template <class R> bool Subsets(TCellMasks& M, std::uint32_t Units, R& Rec)
{
    // A unit whose digits held no subset holds none when they come again.
    static thread_local TThreadScratch<TUnitMemory> scratch;
    TUnitMemory& none = scratch.Get();
    for (const int u : BitsOf(Units)) {
        const TUnitMemory::TKey key = TUnitMemory::KeyOf(M, u);
        if (none.Has(key))
            continue;
        std::uint16_t sets[9];
        int items[9];
        int n = SubsetItems<false>(M, u, sets, items);
        if (SmallSubsets(sets, n, [&](unsigned Chosen, std::uint16_t Union) {
                return TakeSubset<false>(M, u, SubsetOf<false>(items, n, Chosen, Union), Rec);
            }))
            return true;
        n = SubsetItems<true>(M, u, sets, items);
        if (SmallSubsets(sets, n, [&](unsigned Chosen, std::uint16_t Union) {
                return TakeSubset<true>(M, u, SubsetOf<true>(items, n, Chosen, Union), Rec);
            }))
            return true;
        none.Add(key);
    }
    return false;
}

// One naked subset (Hidden false) or hidden subset, step by step: in the
// first unit that has one that removes a digit, the one whose members
// (naked) or digits (hidden), read as a number, are the least.
template <bool Hidden, class R> bool SubsetStep(TCellMasks& M, R& Rec)
{
    for (int u = 0; u < UnitCount; ++u) {
        std::uint16_t sets[9];
        int items[9];
        const int n = SubsetItems<Hidden>(M, u, sets, items);
        TSubset best;
        unsigned bestKey = ~0U;
        SmallSubsets(sets, n, [&](unsigned Chosen, std::uint16_t Union) {
            const TSubset s = SubsetOf<Hidden>(items, n, Chosen, Union);
            const unsigned key = Hidden ? s.Digits : s.Members;
            if (Pop(Union) != Pop(Chosen) || key >= bestKey)
                return false;
            for (int k = 0; k < 9; ++k)
                if (LostTo<Hidden>(M, u, k, s) != 0) {
                    best = s;
                    bestKey = key;
                    break;
                }
            return false;
        });
        if (bestKey == ~0U)
            continue;
        TCellSet cells;
        for (const int k : BitsOf(best.Members))
            cells.Add(UnitMembers[u][k]);
        Rec.Subset(M, Hidden, u, cells, best.Digits);
        return TakeSubset<Hidden>(M, u, best, Rec);
    }
    return false;
}

// The units with a cell of Cells, from the cells of each row (nine bits
// each): a row or a box with any, the columns where any row has one.
std::uint32_t UnitsOf(const TCellSet& Cells)
{
    std::uint32_t rows = 0, columns = 0, boxes = 0;
    for (int band = 0; band < 3; ++band) {
        std::uint32_t inBand = 0;
        for (int k = 0; k < 3; ++k) {
            const int r = 3 * band + k;
            const int at = 9 * r;
            std::uint64_t bits = at < 64 ? Cells.Lo >> at : Cells.Hi >> (at - 64);
            if (at < 64 && at + 9 > 64)
                bits |= Cells.Hi << (64 - at);
            const auto row = static_cast<std::uint32_t>(bits & 0x1FFU);
            rows |= static_cast<std::uint32_t>(row != 0) << r;
            inBand |= row;
        }
        columns |= inBand;
        for (int stack = 0; stack < 3; ++stack)
            boxes |= static_cast<std::uint32_t>((inBand & (0x7U << (3 * stack))) != 0) << (3 * band + stack);
    }
    return rows | columns << FirstColumnUnit | boxes << FirstBoxUnit;
}

// The units with a cell whose digits differ between A and B.
std::uint32_t ChangedUnits(const TCellMasks& A, const TCellMasks& B) { return UnitsOf(ChangedCells(A, B)); }

// The propagation, with a recorder that tells nothing (TNoRecorder) or one
// that has it go step by step (TStepRecorder). The rules are the same; the
// order differs: all that a rule finds at once where nothing is told, one
// step and back to the top where each step is told.
template <class R>
bool Follow(TCellMasks& Cells, const TPropagation& With, TContradiction& Why, TCellSet& Done, const TCellMasks* Settled,
            const TCellMasks* AlsoSettled, R& Rec)
{
    if constexpr (R::StepByStep) {
        for (const TTraceStep& s : Rec.Before()) {
            Rec.Given(Cells, s);
            if (s.Kind == TTraceStep::TKind::Remove) {
                Item(Cells, s.Cell) = static_cast<std::uint16_t>(Item(Cells, s.Cell) & ~DigitBit(s.Digit));
                continue;
            }
            Item(Cells, s.Cell) = static_cast<std::uint16_t>(Item(Cells, s.Cell) & DigitBit(s.Digit));
            Done.Add(s.Cell);
            // A peer left empty is the breakdown that the first round finds.
            ClearPeers(Cells, s.Cell, DigitBit(s.Digit), Why, Rec, [](int) {});
        }
        for (;;) {
            if (Breakdown(Cells, Why))
                return false;
            if (Rec.Reached(Cells))
                return true;
            const TCellSet done = Done;
            if (!Singles(Cells, Why, Done, TCellSet(), 0, Rec))
                return false;
            if (Done != done)
                continue;
            if (With.BoxLine && LockStep(Cells, Rec))
                continue;
            if (With.Subsets && (SubsetStep<false>(Cells, Rec) || SubsetStep<true>(Cells, Rec)))
                continue;
            TCellMasks gone{};
            if (Rec.Further(Cells, gone)) {
                bool any = false;
                for (int c = 0; c < CellCount; ++c) {
                    TCellSet one;
                    one.Add(c);
                    any = RemoveFrom(Cells, one, Item(gone, c), Rec) || any;
                }
                if (any)
                    continue;
            }
            return true;
        }
    } else {
        // The last grid whose units all held no subset: a unit unchanged since
        // holds none still.
        TCellMasks settledHere;
        // The singles look at the cells and units that differ from the grids
        // followed to their end already, then at those that changed since the
        // singles last ended, in singlesEnd.
        TCellSet cells = TCellSet::All();
        std::uint32_t units = (1U << UnitCount) - 1;
        if (Settled != nullptr) {
            cells = ChangedCells(Cells, *Settled);
            units = UnitsOf(cells);
            if (AlsoSettled != nullptr) {
                const TCellSet also = ChangedCells(Cells, *AlsoSettled);
                cells &= also;
                units &= UnitsOf(also);
            }
        }
        TCellMasks singlesEnd;
        // The last grid in which the box-line locks found nothing, Settled at
        // first.
        const TCellMasks* Locked = Settled;
        TCellMasks lockedHere;
        // Each round that goes on removed at least one digit from the 729.
        for (bool first = true;; first = false) {
            if (SearchStopped())
                return true;
            if (!first) {
                cells = ChangedCells(Cells, singlesEnd);
                units = UnitsOf(cells);
            }
            if (!Singles(Cells, Why, Done, cells, units, Rec))
                return false;
            singlesEnd = Cells;
            if (With.BoxLine) {
                if (BoxLine(Cells, Locked))
                    continue;
                lockedHere = Cells;
                Locked = &lockedHere;
            }
            if (With.Subsets) {
                std::uint32_t subsetUnits = Settled != nullptr ? ChangedUnits(Cells, *Settled) : (1U << UnitCount) - 1;
                if (AlsoSettled != nullptr)
                    subsetUnits &= ChangedUnits(Cells, *AlsoSettled);
                if (Subsets(Cells, subsetUnits, Rec))
                    continue;
                settledHere = Cells;
                Settled = &settledHere;
                AlsoSettled = nullptr;
            }
            if (With.Further && With.Further(Cells))
                continue;
            return true;
        }
    }
}

} // namespace

bool Propagate(TCellMasks& Cells, const TPropagation& With, TContradiction& Why, TCellSet& Done,
               const TCellMasks* Settled, const TCellMasks* AlsoSettled)
{
    TNoRecorder nothing;
    return Follow(Cells, With, Why, Done, Settled, AlsoSettled, nothing);
}

bool PropagateStepByStep(TCellMasks& Cells, const TPropagation& With, TStepRecorder& Recorder, TContradiction& Why)
{
    TCellSet done;
    return Follow(Cells, With, Why, done, nullptr, nullptr, Recorder);
}

} // namespace brenlow
