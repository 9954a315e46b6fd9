#include "BL_Propagate.h"

#include "BL_Bits.h"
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

// Naked and hidden singles until neither finds more; false at a contradiction.
// Each pass goes through the cells, then through the units, in order, as
// if it looked at all of them; it looks only at those of Cells and Units,
// and at those that change ahead of it, as the others would do nothing:
// a cell whose digits are as a pass left them is open or a single whose
// digit has left its peers, and a unit whose cells are as a pass left them
// places nothing. Cells and Units name at first the cells and units that
// may differ from such a grid.
bool Singles(TCellMasks& M, TContradiction& Why, TCellSet& done, TCellSet Cells, std::uint32_t Units)
{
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
            bool clash = false;
            PeerCells[c].ForEach([&](int p) {
                if (M[p] & m) {
                    M[p] = static_cast<std::uint16_t>(M[p] & ~m);
                    changed = true;
                    if (p > c)
                        Cells.Add(p);
                    else
                        nextCells.Add(p);
                    Units |= Item(CellUnitBits, p);
                    if (M[p] == 0 && !clash) {
                        clash = true;
                        Why = {TContradiction::TKind::EmptyCell, p, -1, 0};
                    }
                }
            });
            if (clash)
                return false;
        }
        for (; Units != 0; Units &= Units - 1) {
            const int u = LowestBit(Units);
            std::uint16_t once = 0, twice = 0, solved = 0;
            for (int k = 0; k < 9; ++k) {
                const std::uint16_t m = M[UnitMembers[u][k]];
                twice |= static_cast<std::uint16_t>(once & m);
                once |= m;
                solved |= (m & (m - 1)) == 0 ? m : 0;
            }
            const std::uint16_t missing = static_cast<std::uint16_t>(AllDigits & ~once);
            if (missing != 0) {
                Why = {TContradiction::TKind::NoPlace, -1, u, LowestBit(missing)};
                return false;
            }
            // A digit with one place in the unit goes there; a cell that is
            // the one place of several takes the lowest of them (the unit
            // then misses the others, which the next round finds). A
            // single's digit is its own one place: it changes nothing.
            const auto unique = static_cast<std::uint16_t>(once & ~twice & ~solved);
            if (unique == 0)
                continue;
            for (int k = 0; k < 9; ++k) {
                std::uint16_t& m = M[UnitMembers[u][k]];
                const auto only = static_cast<std::uint16_t>(m & unique);
                if (only == 0)
                    continue;
                const auto digit = static_cast<std::uint16_t>(only & (0U - only));
                if (m != digit) {
                    m = digit;
                    changed = true;
                    nextCells.Add(UnitMembers[u][k]);
                    // Its units after this one come in this pass, the others in the next.
                    const std::uint32_t units = CellUnitBits[UnitMembers[u][k]];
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

std::uint16_t& At(TCellMasks& M, bool Rows, int Line, int Pos)
{
    return Item(M, Rows ? Line * 9 + Pos : Pos * 9 + Line);
}

// Where a box holds a digit only along one line, the rest of the line loses
// it; where a line holds a digit only inside one box, the rest of the box
// loses it. One sweep over the rows (or the columns), all nine digits at
// once, on the digits of the lines' segments as they were when the sweep
// began; values count too, as a digit that no single has taken out of its
// peers yet may still stand beside them. True when a digit went. A band of
// three lines reads and changes its own cells only: the sweep leaves out
// the bands not in Bands (bit b for lines 3b..3b + 2).
bool LockedCandidates(TCellMasks& M, bool Rows, unsigned Bands = 7)
{
    std::array<std::array<std::uint16_t, 3>, 9> seg{};
    for (int line = 0; line < 9; ++line)
        if (Bands & (1U << (line / 3)))
            for (int pos = 0; pos < 9; ++pos)
                Item(Item(seg, line), pos / 3) |= At(M, Rows, line, pos);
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
        const int first = line - line % 3; // the first line of its band
        for (int b = 0; b < 3; ++b) {
            const std::uint16_t here = Item(Item(seg, line), b);
            std::uint16_t otherLines = 0, otherBoxes = 0;
            for (int k = 0; k < 3; ++k) {
                if (first + k != line)
                    otherLines |= Item(Item(seg, first + k), b);
                if (k != b)
                    otherBoxes |= Item(Item(seg, line), k);
            }
            // In the box, only on this line: the line's other boxes lose it.
            if (const auto pointing = static_cast<std::uint16_t>(here & ~otherLines))
                for (int pos = 0; pos < 9; ++pos)
                    if (pos / 3 != b)
                        drop(At(M, Rows, line, pos), pointing);
            // On the line, only in this box: the box's other lines lose it.
            if (const auto claiming = static_cast<std::uint16_t>(here & ~otherBoxes))
                for (int k = 0; k < 3; ++k)
                    if (first + k != line)
                        for (int pos = 3 * b; pos < 3 * b + 3; ++pos)
                            drop(At(M, Rows, first + k, pos), claiming);
        }
    }
    return changed;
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
        bands[1][static_cast<std::size_t>(c / 27)].Add(c);
        bands[0][static_cast<std::size_t>(c % 9 / 3)].Add(c);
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
        if (!(changed & BandCells[Rows ? 1 : 0][static_cast<std::size_t>(b)]).Empty())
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

// N open cells of a unit that hold only N digits between them (naked), or N
// digits that only N cells of a unit hold (hidden), N = 2..4, in the units
// of Units (bit u for unit u).
bool Subsets(TCellMasks& M, std::uint32_t Units)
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
        // Naked: members with 2..4 digits; the other open members lose those digits.
        int n = 0;
        for (int k = 0; k < 9; ++k) {
            const std::uint16_t m = M[UnitMembers[u][k]];
            if (Pop(m) >= 2 && Pop(m) <= 4) {
                items[n] = k;
                sets[n++] = m;
            }
        }
        const auto naked = [&](unsigned Chosen, std::uint16_t Digits) {
            unsigned members = 0;
            for (int i = 0; i < n; ++i)
                if (Chosen & (1U << i))
                    members |= 1U << items[i];
            bool changed = false;
            for (int k = 0; k < 9; ++k) {
                std::uint16_t& m = M[UnitMembers[u][k]];
                if (!(members & (1U << k)) && IsOpen(m) && (m & Digits)) {
                    m = static_cast<std::uint16_t>(m & ~Digits);
                    changed = true;
                }
            }
            return changed;
        };
        if (SmallSubsets(sets, n, naked))
            return true;
        // Hidden: digits with 2..4 places among the open members; those
        // members lose every other digit.
        std::uint16_t places[10] = {};
        std::uint16_t values = 0;
        for (int k = 0; k < 9; ++k) {
            const std::uint16_t m = M[UnitMembers[u][k]];
            if (!IsOpen(m)) {
                values |= m;
                continue;
            }
            for (int d = 1; d <= 9; ++d)
                if (m & DigitBit(d))
                    places[d] |= static_cast<std::uint16_t>(1U << k);
        }
        n = 0;
        for (int d = 1; d <= 9; ++d)
            if (!(values & DigitBit(d)) && Pop(places[d]) >= 2 && Pop(places[d]) <= 4) {
                items[n] = d;
                sets[n++] = places[d];
            }
        const auto hidden = [&](unsigned Chosen, std::uint16_t Members) {
            std::uint16_t digits = 0;
            for (int i = 0; i < n; ++i)
                if (Chosen & (1U << i))
                    digits |= DigitBit(items[i]);
            bool changed = false;
            for (int k = 0; k < 9; ++k) {
                std::uint16_t& m = M[UnitMembers[u][k]];
                if ((Members & (1U << k)) && (m & ~digits)) {
                    m = static_cast<std::uint16_t>(m & digits);
                    changed = true;
                }
            }
            return changed;
        };
        if (SmallSubsets(sets, n, hidden))
            return true;
        none.Add(key);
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

} // namespace

bool Propagate(TCellMasks& Cells, const TPropagation& With, TContradiction& Why, TCellSet& Done,
               const TCellMasks* Settled, const TCellMasks* AlsoSettled)
{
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
        if (!Singles(Cells, Why, Done, cells, units))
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
            if (Subsets(Cells, subsetUnits))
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

} // namespace brenlow
