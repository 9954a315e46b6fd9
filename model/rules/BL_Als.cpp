// Almost-locked sets: N cells of one unit that hold N + 1 digits between
// them. ALS-XZ and ALS-XY-Wing link such sets by digits they cannot both
// hold; Sue de Coq splits the cells where a line and a box cross.
#include "BL_AlmostLockedSets.h"
#include "BL_ThreadScratch.h"

#include <array>
#include <bit>
#include <utility>

namespace brenlow {

using namespace geometry;

namespace {

// The digits two disjoint sets cannot both hold: every cell of either that
// holds the digit sees every such cell of the other.
std::uint16_t RestrictedCommon(const TAls& A, const TAls& B)
{
    if (!(A.Cells & B.Cells).Empty())
        return 0;
    const std::uint16_t common = static_cast<std::uint16_t>(A.Digits & B.Digits);
    std::uint16_t restricted = 0;
    for (const int d : BitsOf(common)) {
        if ((Item(B.Holding, d) - Item(A.Seeing, d)).Empty())
            restricted = static_cast<std::uint16_t>(restricted | (1U << d));
    }
    return restricted;
}

// The cells outside the sets that hold D and see every cell of A and B
// that holds it.
TCellSet SeeingBoth(const TCandidateView& V, const TAls& A, const TAls& B, int D)
{
    return (Item(A.Seeing, D) & Item(B.Seeing, D) & Item(V.Holders, D)) - A.Cells - B.Cells;
}

// The cells outside A that hold D and see every cell of A that holds it.
TCellSet SeeingAllOf(const TCandidateView& V, const TAls& A, int D)
{
    return (Item(A.Seeing, D) & Item(V.Holders, D)) - A.Cells;
}

// What ALS-XZ removes with sets A and B linked by the digits Restricted:
// the other common digits from the cells that see all of them in both; when
// two digits link them, each linking digit likewise, and every other digit
// of either set from the cells that see all of it in that set.
bool AlsXzStrikes(const TCandidateView& V, const TAls& A, const TAls& B, std::uint16_t Restricted, TMove* Move)
{
    bool any = false;
    const auto strike = [&](const TCellSet& Cells, int D) {
        if (Cells.Empty())
            return;
        any = true;
        if (Move != nullptr)
            Move->StrikeAll(Cells, D);
    };
    const bool doubly = Pop(Restricted) >= 2;
    for (const int d : BitsOf<std::uint16_t>(A.Digits & B.Digits)) {
        if (doubly || !(Restricted & DigitBit(d)))
            strike(SeeingBoth(V, A, B, d), d);
    }
    if (doubly)
        for (const TAls* s : {&A, &B})
            for (const int d : BitsOf<std::uint16_t>(s->Digits & ~Restricted)) {
                strike(SeeingAllOf(V, *s, d) - A.Cells - B.Cells, d);
            }
    return any;
}

// Marks a set: its cells' linking digits as links, the rest as reasons.
void MarkSet(const TCellMasks& M, TMove& Move, const TAls& A, std::uint16_t Linking)
{
    A.Cells.ForEach([&](int c) {
        Move.Reason(c, static_cast<std::uint16_t>(M[c] & ~Linking));
        Move.Link(c, static_cast<std::uint16_t>(M[c] & Linking));
    });
}

void RecordSet(TMove& Move, int Slot, const TAls& A)
{
    Item(Move.Sets, Slot) = A.Cells;
    Item(Move.Units, Slot) = A.Unit;
    Move.ShadeUnit(A.Unit);
}

// The sets of a grid and the pairs among them that a digit links (they
// cannot both hold it), kept while the grid stays the same: ALS-XZ and
// ALS-XY-Wing search the same links.
class TLinkedSets {
public:
    void For(const TCellMasks& M)
    {
        if (FValid && M == FGrid)
            return;
        FValid = true;
        FGrid = M;
        CollectSets(M, FSets);
        // The pairs in order, then each set's partners from them (in order too).
        int pairs = 0;
        FAt.fill(0);
        for (int i = 0; i < FSets.Count; ++i)
            for (int j = i + 1; j < FSets.Count && pairs < MaxPairs; ++j) {
                const std::uint16_t r = RestrictedCommon(Set(i), Set(j));
                if (r == 0)
                    continue;
                Item(FPairs, pairs++) = {static_cast<std::int16_t>(i), static_cast<std::int16_t>(j), r};
                ++Item(FAt, i + 1);
                ++Item(FAt, j + 1);
            }
        for (int i = 0; i < FSets.Count; ++i)
            Item(FAt, i + 1) += Item(FAt, i);
        std::array<int, MaxAlmostLockedSets> fill{};
        for (int k = 0; k < pairs; ++k) {
            const TPair& p = Item(FPairs, k);
            for (const auto& [from, to] : {std::pair{p.A, p.B}, std::pair{p.B, p.A}}) {
                const int slot = Item(FAt, from) + Item(fill, from)++;
                Item(FPartner, slot) = to;
                Item(FDigits, slot) = p.Restricted;
            }
        }
    }

    [[nodiscard]] int Count() const { return FSets.Count; }
    [[nodiscard]] const TAls& Set(int I) const { return Item(FSets.Sets, I); }
    // Calls Fn(partner, linking digits) for each set linked to set I, in order.
    template <class F> void ForEachPartner(int I, F&& Fn) const
    {
        for (int k = Item(FAt, I); k < Item(FAt, I + 1); ++k)
            Fn(int{Item(FPartner, k)}, Item(FDigits, k));
    }

private:
    static constexpr int MaxPairs = 1 << 17;
    struct TPair {
        std::int16_t A, B;
        std::uint16_t Restricted;
    };
    bool FValid = false;
    TCellMasks FGrid{};
    TAlsList FSets;
    std::array<TPair, MaxPairs> FPairs;
    std::array<int, MaxAlmostLockedSets + 1> FAt{};
    std::array<std::int16_t, 2 * MaxPairs> FPartner;
    std::array<std::uint16_t, 2 * MaxPairs> FDigits;
};

TLinkedSets& LinkedSets(const TCellMasks& M)
{
    static thread_local TThreadScratch<TLinkedSets> scratch;
    TLinkedSets& sets = scratch.Get();
    sets.For(M);
    return sets;
}

} // namespace

TAlsList& ScratchSets()
{
    static thread_local TThreadScratch<TAlsList> scratch;
    return scratch.Get();
}

namespace {

// The masks below 512 in increasing order, grouped by their number of
// members: those of K members are Masks[At[K]] up to Masks[At[K + 1] - 1].
// Those among N members (below 1 << N) come first in each group.
struct TPicksBySize {
    std::array<std::uint16_t, 512> Masks{};
    std::array<int, 11> At{};
};
constexpr TPicksBySize PicksBySize = [] {
    TPicksBySize p;
    int n = 0;
    for (int k = 0; k <= 9; ++k) {
        Item(p.At, k) = n;
        for (unsigned m = 0; m < 512; ++m)
            if (Pop(m) == k)
                Item(p.Masks, n++) = static_cast<std::uint16_t>(m);
    }
    p.At[10] = n;
    return p;
}();

} // namespace

void CollectSets(const TCellMasks& M, TAlsList& List, int MaxSize)
{
    List.Count = 0;
    // Each unit's open cells, and the digits of every pick of them (bit i
    // for open cell i), each from the pick without its lowest cell.
    std::array<std::array<int, 9>, UnitCount> openCells;
    std::array<int, UnitCount> openCount;
    std::array<std::array<std::uint16_t, 512>, UnitCount> pickDigits;
    for (int u = 0; u < UnitCount; ++u) {
        int n = 0;
        for (int k = 0; k < 9; ++k)
            if (IsOpen(M[UnitMembers[u][k]]))
                Item(Item(openCells, u), n++) = UnitMembers[u][k];
        Item(openCount, u) = n;
        auto& digitsOf = Item(pickDigits, u);
        digitsOf[0] = 0;
        for (unsigned pick = 1; pick < (1U << n); ++pick)
            digitsOf[pick] = static_cast<std::uint16_t>(
                digitsOf[pick & (pick - 1)] | M[Item(Item(openCells, u), LowestBit(pick))]);
    }
    for (int size = 1; size <= MaxSize; ++size)
        for (int u = 0; u < UnitCount; ++u) {
            const int* open = Item(openCells, u).data();
            const int n = Item(openCount, u);
            const auto& digitsOf = Item(pickDigits, u);
            if (size >= n)
                continue;
            // The picks of size members among the n open ones, in increasing order.
            for (int i = Item(PicksBySize.At, size); i < Item(PicksBySize.At, size + 1); ++i) {
                const unsigned pick = Item(PicksBySize.Masks, i);
                if (pick >= (1U << n))
                    break;
                const std::uint16_t digits = digitsOf[pick];
                if (Pop(digits) != size + 1)
                    continue;
                TCellSet cells;
                for (int i = 0; i < n; ++i)
                    if (pick & (1U << i))
                        cells.Add(open[i]);
                if (u >= FirstBoxUnit) {
                    const int first = cells.First();
                    if ((cells - UnitCells[RowOf(first)]).Empty() ||
                        (cells - UnitCells[FirstColumnUnit + ColOf(first)]).Empty())
                        continue;
                }
                if (List.Count == MaxAlmostLockedSets)
                    return;
                TAls& a = Item(List.Sets, List.Count++);
                a.Cells = cells;
                a.Digits = digits;
                a.Unit = u;
                a.Size = size;
                for (const int d : BitsOf(digits)) {
                    TCellSet holding, seeing = TCellSet::All();
                    cells.ForEach([&](int c) {
                        if (M[c] & DigitBit(d)) {
                            holding.Add(c);
                            seeing &= PeerCells[c];
                        }
                    });
                    Item(a.Holding, d) = holding;
                    Item(a.Seeing, d) = seeing;
                }
            }
        }
}


namespace {

// Writes the ALS-XZ of sets A and B into Move.
void WriteAlsXz(const TCellMasks& M, const TCandidateView& V, const TAls& A, const TAls& B, TMove& Move)
{
    const std::uint16_t restricted = RestrictedCommon(A, B);
    AlsXzStrikes(V, A, B, restricted, &Move);
    MarkSet(M, Move, A, restricted);
    MarkSet(M, Move, B, restricted);
    RecordSet(Move, 0, A);
    RecordSet(Move, 1, B);
    Move.Restricted = {LowestBit(restricted), Pop(restricted) >= 2 ? 15 - std::countl_zero(restricted) : 0};
}

// Each ALS-XZ in the sets' order whose two sets hold fewer cells than
// Bound() (read as the walk goes): Visit(i, j) is told the sets' places,
// and true from it ends the walk.
template <class TBound, class TVisit>
void ForEachAlsXz(const TLinkedSets& Found, const TCandidateView& V, TBound Bound, TVisit Visit)
{
    bool ended = false;
    for (int i = 0; i < Found.Count() && !ended; ++i) {
        const TAls& a = Found.Set(i);
        Found.ForEachPartner(i, [&](int j, std::uint16_t Restricted) {
            const TAls& b = Found.Set(j);
            if (ended || j < i || a.Size + b.Size >= Bound() || Pop(static_cast<std::uint16_t>(a.Digits & b.Digits)) < 2)
                return;
            if (AlsXzStrikes(V, a, b, Restricted, nullptr))
                ended = Visit(i, j);
        });
    }
}

} // namespace

// Two almost-locked sets linked by a digit they cannot both hold: one of
// them is then locked, and a digit common to both is in one of them. The
// pair of the fewest cells is taken, the first of those in the sets' order;
// a listing takes every pair, whatever its size.
bool FindAlsXz(const TCellMasks& M, TMove& Move)
{
    const TLinkedSets& found = LinkedSets(M);
    const TCandidateView v(M);
    if (Move.Sink != nullptr) {
        bool ended = false;
        ForEachAlsXz(found, v, [] { return 99; }, [&](int i, int j) {
            WriteAlsXz(M, v, found.Set(i), found.Set(j), Move);
            return ended = Move.Found();
        });
        return ended;
    }
    int bestA = -1, bestB = -1, bestSize = 99;
    ForEachAlsXz(found, v, [&] { return bestSize; }, [&](int i, int j) {
        bestA = i;
        bestB = j;
        bestSize = found.Set(i).Size + found.Set(j).Size;
        return false;
    });
    if (bestA < 0)
        return false;
    WriteAlsXz(M, v, found.Set(bestA), found.Set(bestB), Move);
    return true;
}

namespace {

// Writes the ALS-XY-Wing of wings A and B, pivot C and linking digits X and
// Y into Move.
void WriteAlsXyWing(const TCellMasks& M, const TCandidateView& V, const TAls& A, const TAls& B, const TAls& C, int X,
                    int Y, TMove& Move)
{
    const std::uint16_t zs = static_cast<std::uint16_t>(A.Digits & B.Digits & ~DigitBit(X) & ~DigitBit(Y));
    for (const int d : BitsOf(zs)) {
        const TCellSet strike = SeeingBoth(V, A, B, d) - C.Cells;
        Move.StrikeAll(strike, d);
    }
    const auto xy = static_cast<std::uint16_t>(DigitBit(X) | DigitBit(Y));
    MarkSet(M, Move, A, DigitBit(X));
    MarkSet(M, Move, B, DigitBit(Y));
    MarkSet(M, Move, C, xy);
    RecordSet(Move, 0, A);
    RecordSet(Move, 1, B);
    RecordSet(Move, 2, C);
    Move.Restricted = {X, Y};
}

// Each ALS-XY-Wing in the search's order whose three sets hold fewer
// cells than Bound() (read as the walk goes): Visit(i, j, c, x, y) is told
// the wings' and the pivot's places and the linking digits, and true from
// it ends the walk.
template <class TBound, class TVisit>
void ForEachAlsXyWing(const TLinkedSets& Found, const TCandidateView& V, TBound Bound, TVisit Visit)
{
    bool ended = false;
    for (int c = 0; c < Found.Count() && !ended; ++c) {
        const TAls& pivot = Found.Set(c);
        if (pivot.Size + 2 >= Bound())
            continue;
        Found.ForEachPartner(c, [&](int i, std::uint16_t ra) {
            const TAls& a = Found.Set(i);
            if (ended || pivot.Size + a.Size + 1 >= Bound())
                return;
            Found.ForEachPartner(c, [&](int j, std::uint16_t rb) {
                const TAls& b = Found.Set(j);
                if (ended || j <= i || pivot.Size + a.Size + b.Size >= Bound() || !(a.Cells & b.Cells).Empty())
                    return;
                const std::uint16_t common = static_cast<std::uint16_t>(a.Digits & b.Digits);
                if (Pop(common) < 2)
                    return;
                for (const int x : BitsOf(ra))
                    for (const int y : BitsOf<std::uint16_t>(rb & ~DigitBit(x))) {
                        bool strikes = false;
                        for (const int z : BitsOf<std::uint16_t>(common & ~DigitBit(x) & ~DigitBit(y)))
                            strikes = strikes || !(SeeingBoth(V, a, b, z) - pivot.Cells).Empty();
                        if (strikes && !ended && pivot.Size + a.Size + b.Size < Bound())
                            ended = Visit(i, j, c, x, y);
                    }
            });
        });
    }
}

} // namespace

// Three almost-locked sets: A and B each linked to the pivot C by a digit
// of their own (X and Y). A holds no X or B no Y, for C cannot lose both, so
// A or B is locked and a digit Z common to them, not X or Y, is in one of
// them. The fewest cells, as for ALS-XZ; a listing takes every one.
bool FindAlsXyWing(const TCellMasks& M, TMove& Move)
{
    const TLinkedSets& found = LinkedSets(M);
    const TCandidateView v(M);
    if (Move.Sink != nullptr) {
        bool ended = false;
        ForEachAlsXyWing(found, v, [] { return 99; }, [&](int i, int j, int c, int x, int y) {
            WriteAlsXyWing(M, v, found.Set(i), found.Set(j), found.Set(c), x, y, Move);
            return ended = Move.Found();
        });
        return ended;
    }
    int best[3] = {-1, -1, -1}, bestX = 0, bestY = 0, bestSize = 99;
    ForEachAlsXyWing(found, v, [&] { return bestSize; }, [&](int i, int j, int c, int x, int y) {
        best[0] = i;
        best[1] = j;
        best[2] = c;
        bestX = x;
        bestY = y;
        bestSize = found.Set(i).Size + found.Set(j).Size + found.Set(c).Size;
        return false;
    });
    if (best[0] < 0)
        return false;
    WriteAlsXyWing(M, v, found.Set(best[0]), found.Set(best[1]), found.Set(best[2]), bestX, bestY, Move);
    return true;
}

namespace {

// One way to split the cells where a line and a box cross.
struct TSplit {
    int Line = -1, Box = -1;
    TCellSet Cross, InLine, InBox;
    std::uint16_t LineGone = 0, BoxGone = 0;
};

// The removals of a split; into Move when given. True when there are some.
bool SplitStrikes(const TCandidateView& V, const TSplit& S, TMove* Move)
{
    const TCellSet all = S.Cross | S.InLine | S.InBox;
    bool any = false;
    for (int d = 1; d <= 9; ++d) {
        TCellSet strike;
        if (S.LineGone & DigitBit(d))
            strike |= UnitCells[S.Line];
        if (S.BoxGone & DigitBit(d))
            strike |= UnitCells[S.Box];
        strike = (strike & V.Holders[d]) - all;
        if (strike.Empty())
            continue;
        any = true;
        if (Move == nullptr)
            return true;
        Move->StrikeAll(strike, d);
    }
    return any;
}

// The cells of Members picked by Pick (bit i: Members[i]), and their digits.
std::uint16_t Picked(const TCellMasks& M, const int* Members, int N, unsigned Pick, TCellSet& Cells)
{
    std::uint16_t digits = 0;
    for (int i = 0; i < N; ++i)
        if (Pick & (1U << i)) {
            digits = static_cast<std::uint16_t>(digits | M[Members[i]]);
            Cells.Add(Members[i]);
        }
    return digits;
}

// Writes the Sue de Coq of split S into Move.
void WriteSplit(const TCellMasks& M, const TCandidateView& V, const TSplit& S, TMove& Move)
{
    SplitStrikes(V, S, &Move);
    (S.Cross | S.InLine | S.InBox).ForEach([&](int c) { Move.Reason(c, M[c]); });
    Move.Sets = {S.Cross, S.InLine, S.InBox};
    Move.Units = {S.Line, S.Box, -1};
    Move.ShadeUnit(S.Line);
    Move.ShadeUnit(S.Box);
}

} // namespace

// Where a line and a box cross, two or three cells C; cells L of the line
// and B of the box outside the crossing, whose digits have none in common,
// each sharing a digit with C; together as many digits as cells. Then each
// of those digits is in those cells once: the line's others lose L's digits
// and those of C that B lacks, the box's others B's digits and those of C
// that L lacks. Fewest cells first; lines in order, rows before columns.
// With a sink, every split goes to it in that order, whatever its size.
bool FindSueDeCoq(const TCellMasks& M, TMove& Move)
{
    const TCandidateView v(M);
    const bool listing = Move.Sink != nullptr;
    TSplit best;
    int bestTotal = 99; // stays so while listing: every size goes
    for (int line = 0; line < FirstBoxUnit; ++line)
        for (int s = 0; s < 3; ++s) {
            const int box = BoxOfSegment(line, 3 * s);
            const TCellSet lineCells = UnitCells[line], boxCells = UnitCells[box];
            int cross[3], nc = 0, rest[6], nr = 0, other[6], no = 0;
            (lineCells & boxCells).ForEach([&](int c) {
                if (IsOpen(M[c]))
                    cross[nc++] = c;
            });
            (lineCells - boxCells).ForEach([&](int c) {
                if (IsOpen(M[c]))
                    rest[nr++] = c;
            });
            (boxCells - lineCells).ForEach([&](int c) {
                if (IsOpen(M[c]))
                    other[no++] = c;
            });
            // The digits and sizes of every pick of the line's and the box's
            // other cells, found once for all the crossing's picks.
            std::uint16_t lineDigits[64], boxDigits[64];
            int lineSize[64], boxSize[64];
            for (unsigned p = 1; p < (1U << nr); ++p) {
                TCellSet unused;
                lineDigits[p] = Picked(M, rest, nr, p, unused);
                lineSize[p] = Pop(p);
            }
            for (unsigned p = 1; p < (1U << no); ++p) {
                TCellSet unused;
                boxDigits[p] = Picked(M, other, no, p, unused);
                boxSize[p] = Pop(p);
            }
            for (unsigned pc = 3; pc < (1U << nc); ++pc) {
                const int sc = Pop(pc);
                TSplit split{line, box, {}, {}, {}, 0, 0};
                const std::uint16_t vc = Picked(M, cross, nc, pc, split.Cross);
                if (sc < 2 || Pop(vc) < sc + 2)
                    continue;
                for (unsigned pl = 1; pl < (1U << nr); ++pl) {
                    const int sl = lineSize[pl];
                    if (sc + sl + 1 >= bestTotal)
                        continue;
                    const std::uint16_t vl = lineDigits[pl];
                    if ((vl & vc) == 0)
                        continue;
                    for (unsigned pb = 1; pb < (1U << no); ++pb) {
                        const int total = sc + sl + boxSize[pb];
                        if (total >= bestTotal)
                            continue;
                        const std::uint16_t vb = boxDigits[pb];
                        if ((vl & vb) != 0 || (vb & vc) == 0 || Pop(static_cast<std::uint16_t>(vc | vl | vb)) != total)
                            continue;
                        split.InLine = TCellSet();
                        Picked(M, rest, nr, pl, split.InLine);
                        split.InBox = TCellSet();
                        Picked(M, other, no, pb, split.InBox);
                        split.LineGone = static_cast<std::uint16_t>(vl | (vc & ~vb));
                        split.BoxGone = static_cast<std::uint16_t>(vb | (vc & ~vl));
                        if (!SplitStrikes(v, split, nullptr))
                            continue;
                        if (listing) {
                            WriteSplit(M, v, split, Move);
                            if (Move.Found())
                                return true;
                            continue;
                        }
                        best = split;
                        bestTotal = total;
                    }
                }
            }
        }
    if (best.Line < 0)
        return false;
    WriteSplit(M, v, best, Move);
    return true;
}

} // namespace brenlow
