// The advanced rules' searches. Each works on the cells' digits as masks,
// walks its fixed order and stops at the first instance that removes a
// digit or places one.
#include "BL_Advanced.h"

#include "BL_Bits.h"
#include "BL_RuleTable.h"

#include <new>
#include <type_traits>

namespace brenlow {

using namespace geometry;

namespace {

constexpr std::uint16_t Bit(int D) { return static_cast<std::uint16_t>(1U << D); }
constexpr bool IsOpen(std::uint16_t Mask) { return Pop(Mask) >= 2; }
constexpr std::uint16_t AllDigitMask = 0x3FE;

// The cells each digit is a candidate of, and the places of each digit in
// each unit (bit k: member k holds it as a candidate).
struct TView {
    std::array<TCellSet, 10> Holders{};
    std::array<std::array<std::uint16_t, 10>, UnitCount> Places{};

    explicit TView(const TCellMasks& M)
    {
        for (int u = 0; u < UnitCount; ++u)
            for (int k = 0; k < 9; ++k) {
                const std::uint16_t m = M[UnitMembers[u][k]];
                if (!IsOpen(m))
                    continue;
                for (std::uint16_t b = m; b != 0; b &= static_cast<std::uint16_t>(b - 1))
                    Places[u][std::countr_zero(b)] |= static_cast<std::uint16_t>(1U << k);
            }
        for (int c = 0; c < CellCount; ++c)
            if (IsOpen(M[c]))
                for (std::uint16_t b = M[c]; b != 0; b &= static_cast<std::uint16_t>(b - 1))
                    Holders[std::countr_zero(b)].Add(c);
    }
};

// The cells that see every cell of Cells.
TCellSet SeeingAll(std::initializer_list<int> Cells)
{
    TCellSet s{~std::uint64_t{0}, (std::uint64_t{1} << 17) - 1};
    for (int c : Cells)
        s &= PeerCells[c];
    return s;
}

// Strikes D from every cell of Cells; true when there was one.
bool StrikeAll(TAdvancedMove& Move, const TCellSet& Cells, int D)
{
    Cells.ForEach([&](int c) { Move.Strike[c] |= Bit(D); });
    return !Cells.Empty();
}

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

// ---------------------------------------------------------------- fish

// N lines of one kind hold D only in the same N lines across: D leaves the
// rest of those cross lines. Rows first, then columns; digits in order.
bool FindFish(const TCellMasks& M, int N, TAdvancedMove& Move)
{
    const TView v(M);
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            int lines[9];
            int n = 0;
            for (int l = 0; l < 9; ++l) {
                const int p = Pop(v.Places[9 * kind + l][d]);
                if (p >= 2 && p <= N)
                    lines[n++] = l;
            }
            if (n < N)
                continue;
            // The N-line combinations in lexicographic order.
            int pick[4] = {0, 1, 2, 3};
            for (;;) {
                std::uint16_t across = 0;
                std::uint32_t base = 0;
                TCellSet baseCells;
                for (int i = 0; i < N; ++i) {
                    const int u = 9 * kind + lines[pick[i]];
                    across |= v.Places[u][d];
                    base |= 1U << u;
                    baseCells |= UnitCells[u];
                }
                if (Pop(across) == N) {
                    TCellSet strike;
                    std::uint32_t cover = 0;
                    for (int k = 0; k < 9; ++k)
                        if (across & (1U << k)) {
                            const int cu = 9 * (1 - kind) + k;
                            cover |= 1U << cu;
                            strike |= UnitCells[cu];
                        }
                    strike = (strike & v.Holders[d]) - baseCells;
                    if (!strike.Empty()) {
                        StrikeAll(Move, strike, d);
                        (baseCells & v.Holders[d]).ForEach([&](int c) {
                            if (cover & (1U << CellUnits[c][1 - kind]))
                                Move.Reason[c] |= Bit(d);
                        });
                        Move.Digit = d;
                        Move.Base = base;
                        Move.Cover = cover;
                        Move.Units = base;
                        return true;
                    }
                }
                int i = N - 1;
                while (i >= 0 && pick[i] == n - N + i)
                    --i;
                if (i < 0)
                    break;
                ++pick[i];
                for (int j = i + 1; j < N; ++j)
                    pick[j] = pick[j - 1] + 1;
            }
        }
    return false;
}

// ---------------------------------------------------------------- two strong links

// Two lines that hold D in two cells each, one end of each seeing the other
// end: one of the two far ends holds D. Skyscraper: two rows (or columns)
// whose near ends share a column (row). 2-String Kite: a row and a column
// whose near ends share a box.
bool FindTwoLinks(const TCellMasks& M, bool Kite, TAdvancedMove& Move)
{
    const TView v(M);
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
                        const TCellSet strike = SeeingAll({p, q}) & v.Holders[d];
                        TCellSet pattern;
                        for (int c : {p, q, x, y})
                            pattern.Add(c);
                        if (!StrikeAll(Move, strike - pattern, d))
                            continue;
                        for (int c : {p, q, x, y})
                            Move.Reason[c] |= Bit(d);
                        Move.Digit = d;
                        Move.Chain[0] = Node(p, d, -1, false);
                        Move.Chain[1] = Node(x, d, a, true);
                        Move.Chain[2] = Node(y, d, joint, false);
                        Move.Chain[3] = Node(q, d, b, true);
                        Move.ChainLength = 4;
                        Move.Units = (1U << a) | (1U << b);
                        return true;
                    }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- wings

// A pivot of two digits x, y sees a cell of x, z and one of y, z: one of
// those holds z, and z leaves the cells that see both.
bool FindXYWingIn(const TCellMasks& M, bool WithZ, TAdvancedMove& Move)
{
    const TView v(M);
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
                const int zd = std::countr_zero(z);
                TCellSet strike = SeeingAll({pincers[i], pincers[j]}) & v.Holders[zd];
                if (WithZ)
                    strike &= PeerCells[pivot];
                strike.Remove(pivot);
                if (!StrikeAll(Move, strike, zd))
                    continue;
                for (int c : {pivot, pincers[i], pincers[j]})
                    Move.Reason[c] = M[c];
                Move.Cells = {pivot, pincers[i], pincers[j], -1};
                Move.OtherDigit = zd;
                return true;
            }
    }
    return false;
}

// ---------------------------------------------------------------- colouring

// The cells of digit D joined in pairs along units that hold D only twice,
// in two colours: in each chain of pairs one colour holds every D.
struct TColouring {
    std::array<std::int8_t, CellCount> Colour{}; // -1 uncoloured, else 2 * chain + side
    int Chains = 0;

    TColouring(const TView& V, int D)
    {
        Colour.fill(-1);
        V.Holders[D].ForEach([&](int start) {
            if (Colour[start] >= 0)
                return;
            // Only cells with a pair link start a chain.
            bool linked = false;
            for (int u : CellUnits[start])
                linked = linked || Pop(V.Places[u][D]) == 2;
            if (!linked || Chains >= 40)
                return;
            int queue[CellCount];
            int head = 0, tail = 0;
            queue[tail++] = start;
            Colour[start] = static_cast<std::int8_t>(2 * Chains);
            while (head < tail) {
                const int c = queue[head++];
                for (int u : CellUnits[c]) {
                    const std::uint16_t p = V.Places[u][D];
                    if (Pop(p) != 2)
                        continue;
                    for (int k = 0; k < 9; ++k) {
                        const int o = UnitMembers[u][k];
                        if ((p & (1U << k)) && o != c && Colour[o] < 0) {
                            Colour[o] = static_cast<std::int8_t>(Colour[c] ^ 1);
                            queue[tail++] = o;
                        }
                    }
                }
            }
            ++Chains;
        });
    }
    [[nodiscard]] TCellSet Side(int S) const
    {
        TCellSet s;
        for (int c = 0; c < CellCount; ++c)
            if (Colour[c] == S)
                s.Add(c);
        return s;
    }
};

void MarkColours(const TCellSet& On, const TCellSet& Off, int D, TAdvancedMove& Move)
{
    On.ForEach([&](int c) { Move.Reason[c] |= Bit(D); });
    Off.ForEach([&](int c) { Move.Link[c] |= Bit(D); });
    Move.Digit = D;
}

bool FindColouring(const TCellMasks& M, bool Wrap, TAdvancedMove& Move)
{
    const TView v(M);
    for (int d = 1; d <= 9; ++d) {
        const TColouring col(v, d);
        for (int chain = 0; chain < col.Chains; ++chain) {
            const TCellSet a = col.Side(2 * chain), b = col.Side(2 * chain + 1);
            if (Wrap) {
                // Two cells of one colour see each other: that colour holds no D.
                for (int side = 0; side < 2; ++side) {
                    const TCellSet& s = side == 0 ? a : b;
                    int first = -1, second = -1;
                    s.ForEach([&](int c) {
                        if (first < 0 && !(PeerCells[c] & s).Empty()) {
                            first = c;
                            second = (PeerCells[c] & s).First();
                        }
                    });
                    if (first < 0)
                        continue;
                    StrikeAll(Move, s, d);
                    MarkColours(side == 0 ? b : a, s, d, Move);
                    Move.Cells = {first, second, -1, -1};
                    return true;
                }
                continue;
            }
            // A cell outside the chain that sees both colours.
            TCellSet seesA, seesB;
            a.ForEach([&](int c) { seesA |= PeerCells[c]; });
            b.ForEach([&](int c) { seesB |= PeerCells[c]; });
            const TCellSet strike = (seesA & seesB & v.Holders[d]) - (a | b);
            if (StrikeAll(Move, strike, d)) {
                MarkColours(a, b, d, Move);
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- chains

// The nodes of the chains: every candidate, and (for alternating chains)
// every digit's two or three cells in a box-line overlap.
enum TLinks : std::uint8_t {
    lkUnitStrong = 1, // a unit that holds the digit in exactly two nodes
    lkCellStrong = 2, // a cell of two digits
    lkUnitWeak = 4,   // the same digit in cells that see each other
    lkCellWeak = 8,   // two digits of one cell
    lkGroups = 16,    // groups as nodes
};

struct TGraph {
    static constexpr int MaxNodes = 9 * CellCount + 9 * 9 * 6;
    struct TNode {
        std::uint8_t Digit, Count;
        std::array<std::uint8_t, 3> Cells;
        TCellSet Set;
        std::array<std::int8_t, 3> Units; // units holding every cell; -1 past the end
    };
    std::array<TNode, MaxNodes> Nodes;
    int Count = 0;
    std::array<std::array<std::int16_t, 10>, CellCount> Single; // node of (cell, digit), -1 none
    // Group[d][b][l]: node of digit d in box b on its line l (0..2 rows, 3..5 columns), -1 none.
    std::array<std::array<std::array<std::int16_t, 6>, 9>, 10> Group;
    const TCellMasks& M;
    TView V;
    unsigned Links;

    TGraph(const TCellMasks& Cells, unsigned LinkKinds) : M(Cells), V(Cells), Links(LinkKinds)
    {
        for (auto& s : Single)
            s.fill(-1);
        for (auto& d : Group)
            for (auto& b : d)
                b.fill(-1);
        for (int c = 0; c < CellCount; ++c) {
            if (!IsOpen(M[c]))
                continue;
            for (int d = 1; d <= 9; ++d)
                if (M[c] & Bit(d)) {
                    TNode& n = Nodes[Count];
                    n = {static_cast<std::uint8_t>(d), 1, {static_cast<std::uint8_t>(c), 0, 0}, {}, {}};
                    n.Set.Add(c);
                    for (int k = 0; k < 3; ++k)
                        n.Units[k] = static_cast<std::int8_t>(CellUnits[c][k]);
                    Single[c][d] = static_cast<std::int16_t>(Count++);
                }
        }
        if (!(Links & lkGroups))
            return;
        for (int d = 1; d <= 9; ++d)
            for (int b = 0; b < 9; ++b)
                for (int l = 0; l < 6; ++l) {
                    const int line = l < 3 ? 3 * (b / 3) + l : FirstColumnUnit + 3 * (b % 3) + (l - 3);
                    const TCellSet cells = UnitCells[FirstBoxUnit + b] & UnitCells[line] & V.Holders[d];
                    if (cells.Count() < 2)
                        continue;
                    TNode& n = Nodes[Count];
                    n = {static_cast<std::uint8_t>(d), 0, {}, cells, {}};
                    cells.ForEach([&](int c) { n.Cells[n.Count++] = static_cast<std::uint8_t>(c); });
                    n.Units = {static_cast<std::int8_t>(line), static_cast<std::int8_t>(FirstBoxUnit + b), -1};
                    Group[d][b][l] = static_cast<std::int16_t>(Count++);
                }
    }

    // The node of digit D on exactly the cells Cells (one cell, or a group), -1 for none.
    [[nodiscard]] int NodeOf(int D, const TCellSet& Cells) const
    {
        const int n = Cells.Count();
        const int first = Cells.First();
        if (n == 1)
            return Single[first][D];
        if (n > 3 || !(Links & lkGroups))
            return -1;
        const int box = BoxOf(first);
        if (!(Cells - UnitCells[FirstBoxUnit + box]).Empty())
            return -1;
        if ((Cells - UnitCells[RowOf(first)]).Empty())
            return Group[D][box][RowOf(first) % 3];
        if ((Cells - UnitCells[FirstColumnUnit + ColOf(first)]).Empty())
            return Group[D][box][3 + ColOf(first) % 3];
        return -1;
    }

    // Calls Fn(node, unit) for each node that is true when node X is false
    // (unit -1: within a cell).
    template <class F> void StrongFrom(int X, F&& Fn) const
    {
        const TNode& x = Nodes[X];
        if ((Links & lkCellStrong) && x.Count == 1 && Pop(M[x.Cells[0]]) == 2) {
            const int other = std::countr_zero(static_cast<unsigned>(M[x.Cells[0]] & ~Bit(x.Digit)));
            Fn(Single[x.Cells[0]][other], -1);
        }
        if (!(Links & lkUnitStrong))
            return;
        for (int u : x.Units) {
            if (u < 0)
                break;
            const TCellSet rest = (UnitCells[u] & V.Holders[x.Digit]) - x.Set;
            if (rest.Empty())
                continue;
            const int y = NodeOf(x.Digit, rest);
            if (y >= 0)
                Fn(y, u);
        }
    }

    // Calls Fn(node, unit) for each node that is false when node X is true.
    template <class F> void WeakFrom(int X, F&& Fn) const
    {
        const TNode& x = Nodes[X];
        if ((Links & lkCellWeak) && x.Count == 1) {
            const int c = x.Cells[0];
            for (std::uint16_t b = static_cast<std::uint16_t>(M[c] & ~Bit(x.Digit)); b != 0;
                 b &= static_cast<std::uint16_t>(b - 1))
                Fn(Single[c][std::countr_zero(b)], -1);
        }
        if (!(Links & lkUnitWeak))
            return;
        const int d = x.Digit;
        for (int u : x.Units) {
            if (u < 0)
                break;
            const TCellSet others = (UnitCells[u] & V.Holders[d]) - x.Set;
            others.ForEach([&](int c) { Fn(Single[c][d], u); });
            if (!(Links & lkGroups))
                continue;
            // Groups of the unit that miss X.
            for (int b = 0; b < 9; ++b)
                for (int l = 0; l < 6; ++l) {
                    const int g = Group[d][b][l];
                    if (g < 0 || g == X)
                        continue;
                    const TNode& n = Nodes[g];
                    if (!(n.Set & x.Set).Empty() || !(n.Set - UnitCells[u]).Empty())
                        continue;
                    Fn(g, u);
                }
        }
    }
};

// What "node S is true or node E is true" removes, into Move; true when something.
bool EndsStrike(const TGraph& G, int S, int E, TAdvancedMove& Move)
{
    const TGraph::TNode& s = G.Nodes[S];
    const TGraph::TNode& e = G.Nodes[E];
    if (s.Digit == e.Digit) {
        if (s.Set == e.Set)
            return false;
        TCellSet seen = G.V.Holders[s.Digit];
        (s.Set | e.Set).ForEach([&](int c) { seen &= PeerCells[c]; });
        return StrikeAll(Move, seen - (s.Set | e.Set), s.Digit);
    }
    if (s.Count != 1 || e.Count != 1)
        return false;
    const int a = s.Cells[0], b = e.Cells[0];
    if (a == b) {
        const std::uint16_t rest = static_cast<std::uint16_t>(G.M[a] & ~Bit(s.Digit) & ~Bit(e.Digit));
        Move.Strike[a] |= rest;
        return rest != 0;
    }
    if (!PeerCells[a].Has(b))
        return false;
    bool any = false;
    if (G.M[a] & Bit(e.Digit)) {
        Move.Strike[a] |= Bit(e.Digit);
        any = true;
    }
    if (G.M[b] & Bit(s.Digit)) {
        Move.Strike[b] |= Bit(s.Digit);
        any = true;
    }
    return any;
}

// The shortest chain of the kinds Links allows that removes a digit: from
// each node that has a strong link, a breadth-first walk that alternates
// "if this is not, that is" and "if this is, that is not"; every node the
// walk finds true is one end, the start the other. Shorter chains first,
// then earlier starts.
bool FindChain(const TCellMasks& M, unsigned Links, TAdvancedMove& Move)
{
    // The graph and the walk's records are large: each thread keeps one set.
    struct TScratch {
        alignas(TGraph) unsigned char Graph[sizeof(TGraph)];
        std::array<std::int16_t, 2 * TGraph::MaxNodes> Parent, BestParent;
        std::array<std::int8_t, 2 * TGraph::MaxNodes> Via, BestVia;
        std::array<std::uint8_t, 2 * TGraph::MaxNodes> Depth;
        std::array<std::int16_t, 2 * TGraph::MaxNodes> Seen;
        std::array<std::int16_t, 2 * TGraph::MaxNodes> Queue;
    };
    static_assert(std::is_trivially_destructible_v<TGraph>);
    static thread_local TScratch scratch;
    const TGraph& g = *new (scratch.Graph) TGraph(M, Links);
    auto& parent = scratch.Parent;
    auto& via = scratch.Via;
    auto& depth = scratch.Depth;
    auto& seen = scratch.Seen;
    auto& queue = scratch.Queue;
    auto& bestParent = scratch.BestParent;
    auto& bestVia = scratch.BestVia;
    seen.fill(-1);
    int best = MaxChainNodes; // nodes in the best chain so far
    int bestStart = -1, bestEnd = -1;
    TAdvancedMove trial;
    for (int s = 0; s < g.Count; ++s) {
        bool strong = false;
        g.StrongFrom(s, [&](int, int) { strong = true; });
        if (!strong)
            continue;
        int head = 0, tail = 0;
        queue[static_cast<std::size_t>(tail++)] = static_cast<std::int16_t>(2 * s);
        seen[static_cast<std::size_t>(2 * s)] = static_cast<std::int16_t>(s);
        depth[static_cast<std::size_t>(2 * s)] = 1;
        parent[static_cast<std::size_t>(2 * s)] = -1;
        bool found = false;
        while (head < tail && !found) {
            const int st = queue[static_cast<std::size_t>(head++)];
            const int x = st / 2;
            const int dx = depth[static_cast<std::size_t>(st)];
            if (dx + 1 >= best)
                break;
            auto visit = [&](int y, int unit, bool toTrue) {
                if (found || y < 0)
                    return;
                const int sy = 2 * y + (toTrue ? 1 : 0);
                if (seen[static_cast<std::size_t>(sy)] == s)
                    return;
                seen[static_cast<std::size_t>(sy)] = static_cast<std::int16_t>(s);
                parent[static_cast<std::size_t>(sy)] = static_cast<std::int16_t>(st);
                via[static_cast<std::size_t>(sy)] = static_cast<std::int8_t>(unit);
                depth[static_cast<std::size_t>(sy)] = static_cast<std::uint8_t>(dx + 1);
                queue[static_cast<std::size_t>(tail++)] = static_cast<std::int16_t>(sy);
                if (toTrue && y != s) {
                    trial.Strike = {};
                    if (EndsStrike(g, s, y, trial)) {
                        found = true;
                        best = dx + 1;
                        bestStart = s;
                        bestEnd = sy;
                        bestParent = parent;
                        bestVia = via;
                        Move.Strike = trial.Strike;
                    }
                }
            };
            if (st % 2 == 0)
                g.StrongFrom(x, [&](int y, int u) { visit(y, u, true); });
            else
                g.WeakFrom(x, [&](int y, int u) { visit(y, u, false); });
        }
    }
    if (bestStart < 0)
        return false;
    // The chain from its start to its end.
    int path[MaxChainNodes];
    int n = 0;
    for (int st = bestEnd; st >= 0; st = bestParent[static_cast<std::size_t>(st)])
        path[n++] = st;
    Move.ChainLength = n;
    for (int i = 0; i < n; ++i) {
        const int st = path[n - 1 - i];
        const TGraph::TNode& node = g.Nodes[static_cast<std::size_t>(st / 2)];
        TChainNode& out = Move.Chain[static_cast<std::size_t>(i)];
        out.Digit = node.Digit;
        out.Count = node.Count;
        out.Cells = node.Cells;
        out.Unit = i == 0 ? -1 : bestVia[static_cast<std::size_t>(st)];
        out.Strong = st % 2 == 1;
        for (int k = 0; k < node.Count; ++k)
            (st % 2 == 1 ? Move.Reason : Move.Link)[node.Cells[static_cast<std::size_t>(k)]] |= Bit(node.Digit);
        if (out.Strong && out.Unit >= 0)
            Move.Units |= 1U << out.Unit;
    }
    return true;
}

// ---------------------------------------------------------------- propagation

// Naked and hidden singles until neither finds more; false at a contradiction.
bool Singles(TCellMasks& M, TContradiction& Why)
{
    TCellSet done;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < CellCount; ++c) {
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
                    if (M[p] == 0 && !clash) {
                        clash = true;
                        Why = {TContradiction::TKind::EmptyCell, p, -1, 0};
                    }
                }
            });
            if (clash)
                return false;
        }
        for (int u = 0; u < UnitCount; ++u) {
            std::uint16_t once = 0, twice = 0;
            for (int k = 0; k < 9; ++k) {
                const std::uint16_t m = M[UnitMembers[u][k]];
                twice |= static_cast<std::uint16_t>(once & m);
                once |= m;
            }
            const std::uint16_t missing = static_cast<std::uint16_t>(AllDigitMask & ~once);
            if (missing != 0) {
                Why = {TContradiction::TKind::NoPlace, -1, u, std::countr_zero(missing)};
                return false;
            }
            for (std::uint16_t b = static_cast<std::uint16_t>(once & ~twice); b != 0;
                 b &= static_cast<std::uint16_t>(b - 1)) {
                const int d = std::countr_zero(b);
                for (int k = 0; k < 9; ++k) {
                    const int c = UnitMembers[u][k];
                    if ((M[c] & Bit(d)) && M[c] != Bit(d)) {
                        M[c] = Bit(d);
                        changed = true;
                    }
                }
            }
        }
    }
    return true;
}

// A digit that a box holds only on one line leaves the rest of the line, and
// one that a line holds only in one box leaves the rest of the box.
bool BoxLine(TCellMasks& M)
{
    bool changed = false;
    for (int b = 0; b < 9; ++b) {
        const int box = FirstBoxUnit + b;
        for (int l = 0; l < 6; ++l) {
            const int line = l < 3 ? 3 * (b / 3) + l : FirstColumnUnit + 3 * (b % 3) + (l - 3);
            std::uint16_t overlap = 0, boxRest = 0, lineRest = 0;
            for (int k = 0; k < 9; ++k) {
                const int c = UnitMembers[box][k];
                const std::uint16_t m = IsOpen(M[c]) ? M[c] : 0;
                (UnitCells[line].Has(c) ? overlap : boxRest) |= m;
                const int lc = UnitMembers[line][k];
                if (!UnitCells[box].Has(lc))
                    lineRest |= IsOpen(M[lc]) ? M[lc] : 0;
            }
            const std::uint16_t pointing = static_cast<std::uint16_t>(overlap & ~boxRest & lineRest);
            const std::uint16_t claiming = static_cast<std::uint16_t>(overlap & ~lineRest & boxRest);
            if ((pointing | claiming) == 0)
                continue;
            for (int k = 0; k < 9; ++k) {
                const int lc = UnitMembers[line][k];
                if (pointing && !UnitCells[box].Has(lc) && IsOpen(M[lc]) && (M[lc] & pointing)) {
                    M[lc] = static_cast<std::uint16_t>(M[lc] & ~pointing);
                    changed = true;
                }
                const int bc = UnitMembers[box][k];
                if (claiming && !UnitCells[line].Has(bc) && IsOpen(M[bc]) && (M[bc] & claiming)) {
                    M[bc] = static_cast<std::uint16_t>(M[bc] & ~claiming);
                    changed = true;
                }
            }
            if (changed)
                return true;
        }
    }
    return false;
}

// Walks the combinations of 2 to 4 of the N items whose sets' union has no
// more members than items chosen, depth first; Visit(items chosen as bits,
// union) true ends the walk with true.
template <class F> bool SmallSubsets(const std::uint16_t (&Sets)[9], int N, const F& Visit)
{
    for (int size = 2; size <= 4; ++size) {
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
                chosen |= 1U << pick[i];
            if (Visit(chosen, un))
                return true;
        }
    }
    return false;
}

// N open cells of a unit that hold only N digits between them (naked), or N
// digits that only N cells of a unit hold (hidden), N = 2..4.
bool Subsets(TCellMasks& M)
{
    for (int u = 0; u < UnitCount; ++u) {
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
                if (m & Bit(d))
                    places[d] |= static_cast<std::uint16_t>(1U << k);
        }
        n = 0;
        for (int d = 1; d <= 9; ++d)
            if (!(values & Bit(d)) && Pop(places[d]) >= 2 && Pop(places[d]) <= 4) {
                items[n] = d;
                sets[n++] = places[d];
            }
        const auto hidden = [&](unsigned Chosen, std::uint16_t Members) {
            std::uint16_t digits = 0;
            for (int i = 0; i < n; ++i)
                if (Chosen & (1U << i))
                    digits |= Bit(items[i]);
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
    }
    return false;
}

// The first pattern of the rule table that applies, applied.
bool OnePattern(TCellMasks& M)
{
    TAdvancedMove move;
    for (const TRuleEntry& e : TRuleTable::Entries) {
        if (e.Tier != TRuleTier::Pattern)
            continue;
        move.Clear();
        if (!e.Find(M, move))
            continue;
        for (int c = 0; c < CellCount; ++c)
            M[c] = static_cast<std::uint16_t>(M[c] & ~move.Strike[c]);
        if (move.PlaceCell >= 0)
            M[move.PlaceCell] = Bit(move.PlaceDigit);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- forcing chains

// Follows each branch of an assumption (Branch(k, masks) sets branch k up)
// and keeps what all of them agree on; false when a branch contradicts
// itself (the contradiction form tells those) or they agree on nothing.
template <class TSetUp>
bool Branches(const TCellMasks& M, std::uint16_t Ways, TPropagation Depth, const TSetUp& SetUp, TAdvancedMove& Move)
{
    TCellMasks any{};
    for (std::uint16_t b = Ways; b != 0; b &= static_cast<std::uint16_t>(b - 1)) {
        TCellMasks branch = M;
        SetUp(std::countr_zero(b), branch);
        TContradiction why;
        if (!Propagate(branch, Depth, why))
            return false;
        for (int c = 0; c < CellCount; ++c)
            any[c] |= branch[c];
    }
    // A placement all branches make, else the first cell's common eliminations.
    for (int c = 0; c < CellCount; ++c)
        if (IsOpen(M[c]) && IsSingleBit(any[c])) {
            Move.PlaceCell = c;
            Move.PlaceDigit = std::countr_zero(any[c]);
            return true;
        }
    for (int c = 0; c < CellCount; ++c) {
        const std::uint16_t gone = static_cast<std::uint16_t>(M[c] & ~any[c]);
        if (IsOpen(M[c]) && gone != 0) {
            Move.Strike[c] = gone;
            return true;
        }
    }
    return false;
}

} // namespace

bool Propagate(TCellMasks& Cells, TPropagation Depth, TContradiction& Why)
{
    // Each round that goes on removed at least one digit from the 729.
    for (;;) {
        if (!Singles(Cells, Why))
            return false;
        if (BoxLine(Cells) || Subsets(Cells))
            continue;
        if (Depth == TPropagation::Patterns && OnePattern(Cells))
            continue;
        return true;
    }
}

bool FindXWing(const TCellMasks& Cells, TAdvancedMove& Move) { return FindFish(Cells, 2, Move); }
bool FindSwordfish(const TCellMasks& Cells, TAdvancedMove& Move) { return FindFish(Cells, 3, Move); }
bool FindJellyfish(const TCellMasks& Cells, TAdvancedMove& Move) { return FindFish(Cells, 4, Move); }
bool FindSkyscraper(const TCellMasks& Cells, TAdvancedMove& Move) { return FindTwoLinks(Cells, false, Move); }
bool FindTwoStringKite(const TCellMasks& Cells, TAdvancedMove& Move) { return FindTwoLinks(Cells, true, Move); }
bool FindXYWing(const TCellMasks& Cells, TAdvancedMove& Move) { return FindXYWingIn(Cells, false, Move); }
bool FindXYZWing(const TCellMasks& Cells, TAdvancedMove& Move) { return FindXYWingIn(Cells, true, Move); }
bool FindColourTrap(const TCellMasks& Cells, TAdvancedMove& Move) { return FindColouring(Cells, false, Move); }
bool FindColourWrap(const TCellMasks& Cells, TAdvancedMove& Move) { return FindColouring(Cells, true, Move); }

// Two cells of the same two digits x, y that do not see each other, and a
// unit that holds x only in two cells, one seeing each: one of the pair
// holds y, which leaves the cells that see both.
bool FindWWing(const TCellMasks& M, TAdvancedMove& Move)
{
    const TView v(M);
    for (int a = 0; a < CellCount; ++a) {
        if (Pop(M[a]) != 2)
            continue;
        for (int b = a + 1; b < CellCount; ++b) {
            if (M[b] != M[a] || PeerCells[a].Has(b))
                continue;
            for (std::uint16_t xs = M[a]; xs != 0; xs &= static_cast<std::uint16_t>(xs - 1)) {
                const int x = std::countr_zero(xs);
                const int y = std::countr_zero(static_cast<unsigned>(M[a] & ~Bit(x)));
                const TCellSet strike = SeeingAll({a, b}) & v.Holders[y];
                if (strike.Empty())
                    continue;
                for (int u = 0; u < UnitCount; ++u) {
                    const std::uint16_t p = v.Places[u][x];
                    if (Pop(p) != 2)
                        continue;
                    const int p1 = UnitMembers[u][std::countr_zero(p)];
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
                    Move.Reason[a] = M[a];
                    Move.Reason[b] = M[b];
                    Move.Reason[e1] |= Bit(x);
                    Move.Reason[e2] |= Bit(x);
                    Move.Cells = {a, b, e1, e2};
                    Move.Digit = x;
                    Move.OtherDigit = y;
                    Move.LinkUnit = u;
                    Move.Units = 1U << u;
                    return true;
                }
            }
        }
    }
    return false;
}

bool FindXChain(const TCellMasks& Cells, TAdvancedMove& Move)
{
    return FindChain(Cells, lkUnitStrong | lkUnitWeak, Move);
}

bool FindXYChain(const TCellMasks& Cells, TAdvancedMove& Move)
{
    return FindChain(Cells, lkCellStrong | lkUnitWeak, Move);
}

bool FindAlternatingChain(const TCellMasks& Cells, TAdvancedMove& Move)
{
    return FindChain(Cells, lkUnitStrong | lkCellStrong | lkUnitWeak | lkCellWeak | lkGroups, Move);
}

// Each digit of a cell assumed in turn: what follows in every case holds.
// Cells of two digits first, then three, and so on.
bool FindCellForcingChain(const TCellMasks& M, TAdvancedMove& Move)
{
    for (TPropagation depth : {TPropagation::Basic, TPropagation::Patterns})
        for (int n = 2; n <= 9; ++n)
            for (int c = 0; c < CellCount; ++c) {
                if (Pop(M[c]) != n)
                    continue;
                const auto setUp = [c](int D, TCellMasks& B) { B[c] = Bit(D); };
                if (Branches(M, M[c], depth, setUp, Move)) {
                    Move.AssumeCell = c;
                    Move.Branches = M[c];
                    Move.Reason[c] = M[c];
                    return true;
                }
            }
    return false;
}

// Each place of a digit in a unit assumed in turn: what follows in every case holds.
bool FindUnitForcingChain(const TCellMasks& M, TAdvancedMove& Move)
{
    const TView v(M);
    for (TPropagation depth : {TPropagation::Basic, TPropagation::Patterns})
        for (int n = 2; n <= 9; ++n)
            for (int u = 0; u < UnitCount; ++u)
                for (int d = 1; d <= 9; ++d) {
                    const std::uint16_t places = v.Places[u][d];
                    if (Pop(places) != n)
                        continue;
                    const auto setUp = [u, d](int K, TCellMasks& B) { B[UnitMembers[u][K]] = Bit(d); };
                    if (Branches(M, places, depth, setUp, Move)) {
                        Move.AssumeUnit = u;
                        Move.AssumeDigit = d;
                        Move.Branches = places;
                        for (int k = 0; k < 9; ++k)
                            if (places & (1U << k))
                                Move.Reason[UnitMembers[u][k]] |= Bit(d);
                        Move.Units = 1U << u;
                        return true;
                    }
                }
    return false;
}

// A candidate assumed true (or false) whose consequences contradict
// themselves: it is false (true).
bool FindContradictionChain(const TCellMasks& M, TAdvancedMove& Move)
{
    for (TPropagation depth : {TPropagation::Basic, TPropagation::Patterns})
        for (int c = 0; c < CellCount; ++c) {
            if (!IsOpen(M[c]))
                continue;
            for (int d = 1; d <= 9; ++d) {
                if (!(M[c] & Bit(d)))
                    continue;
                for (bool assumeFalse : {false, true}) {
                    TCellMasks branch = M;
                    branch[c] = assumeFalse ? static_cast<std::uint16_t>(M[c] & ~Bit(d)) : Bit(d);
                    TContradiction why;
                    if (Propagate(branch, depth, why))
                        continue;
                    if (assumeFalse) {
                        Move.PlaceCell = c;
                        Move.PlaceDigit = d;
                    } else {
                        Move.Strike[c] = Bit(d);
                    }
                    Move.AssumeCell = c;
                    Move.AssumeDigit = d;
                    Move.AssumeFalse = assumeFalse;
                    Move.Why = why;
                    Move.Reason[c] |= Bit(d);
                    return true;
                }
            }
        }
    return false;
}

} // namespace brenlow
