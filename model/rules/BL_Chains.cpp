// Chains: X-chains, XY-chains and alternating inference chains, the last
// also through almost-locked sets.
#include "BL_AlmostLockedSets.h"
#include "BL_ThreadScratch.h"

#include <bit>
#include <new>
#include <type_traits>
#include <utility>

namespace brenlow {

using namespace geometry;

namespace {

// The nodes of the chains: every candidate, and (for alternating chains)
// every digit's two or three cells in a box-line overlap.
enum TLinks : std::uint8_t {
    lkUnitStrong = 1, // a unit that holds the digit in exactly two nodes
    lkCellStrong = 2, // a cell of two digits
    lkUnitWeak = 4,   // the same digit in cells that see each other
    lkCellWeak = 8,   // two digits of one cell
    lkGroups = 16,    // groups as nodes
    lkSets = 32,      // a digit's cells in an almost-locked set as nodes
};

// How a walk came to a node: a unit (>= 0), a link of TChainNode's kinds,
// or through almost-locked set k (ViaSet - k).
inline constexpr int ViaSet = -10;

struct TGraph {
    // The nodes of almost-locked sets: sets of two to four cells, a digit
    // held by at most three of them.
    static constexpr int MaxSetSize = 4, MaxSets = 1024, MaxSetNodes = 2048;
    static constexpr int MaxNodes = 9 * CellCount + 9 * 9 * 6 + MaxSetNodes;
    struct TNode {
        std::uint8_t Digit, Count;
        std::array<std::uint8_t, 3> Cells;
        TCellSet Set;
        std::array<std::int8_t, 3> Units; // units holding every cell; -1 past the end
        std::int16_t AlmostLocked;        // the almost-locked set it is a digit of; -1 none
        TCellSet Seen;                    // the cells that see every cell of Set
    };
    std::array<TNode, MaxNodes> Nodes;
    int Count = 0;
    // The almost-locked sets: their cells, and the node of each digit (-1 none).
    struct TSet {
        TCellSet Cells;
        std::array<std::int16_t, 10> Node;
    };
    std::array<TSet, MaxSets> Sets;
    int SetCount = 0;
    // The set nodes of each digit.
    std::array<std::array<std::int16_t, MaxSetNodes>, 10> SetNodes;
    std::array<int, 10> SetNodeCount{};
    std::array<std::array<std::int16_t, 10>, CellCount> Single; // node of (cell, digit), -1 none
    // Group[d][b][l]: node of digit d in box b on its line l (0..2 rows, 3..5 columns), -1 none.
    std::array<std::array<std::array<std::int16_t, 6>, 9>, 10> Group;
    const TCellMasks& M;
    TCandidateView V;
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
                if (M[c] & DigitBit(d)) {
                    TNode& n = Nodes[Count];
                    n = {static_cast<std::uint8_t>(d), 1, {static_cast<std::uint8_t>(c), 0, 0}, {}, {}, -1, PeerCells[c]};
                    n.Set.Add(c);
                    for (int k = 0; k < 3; ++k)
                        n.Units[k] = static_cast<std::int8_t>(CellUnits[c][k]);
                    Single[c][d] = static_cast<std::int16_t>(Count++);
                }
        }
        if (Links & lkSets)
            AddSets();
        if (!(Links & lkGroups))
            return;
        for (int d = 1; d <= 9; ++d)
            for (int b = 0; b < 9; ++b)
                for (int l = 0; l < 6; ++l) {
                    const int line = CrossingLine(b, l);
                    const TCellSet cells = UnitCells[FirstBoxUnit + b] & UnitCells[line] & V.Holders[d];
                    if (cells.Count() < 2)
                        continue;
                    TNode& n = Nodes[Count];
                    n = {static_cast<std::uint8_t>(d), 0, {}, cells, {}, -1, SeenByAll(cells)};
                    cells.ForEach([&](int c) { n.Cells[n.Count++] = static_cast<std::uint8_t>(c); });
                    n.Units = {static_cast<std::int8_t>(line), static_cast<std::int8_t>(FirstBoxUnit + b), -1};
                    Group[d][b][l] = static_cast<std::int16_t>(Count++);
                }
    }

    // The cells that see every cell of Cells.
    static TCellSet SeenByAll(const TCellSet& Cells)
    {
        TCellSet seen = TCellSet::All();
        Cells.ForEach([&](int c) { seen &= PeerCells[c]; });
        return seen;
    }

    // The units that hold every cell of Cells, -1 past the end.
    static std::array<std::int8_t, 3> CommonUnits(const TCellSet& Cells)
    {
        std::array<std::int8_t, 3> units{-1, -1, -1};
        int n = 0;
        const int first = Cells.First();
        for (int u : CellUnits[first])
            if ((Cells - UnitCells[u]).Empty())
                Item(units, n++) = static_cast<std::int8_t>(u);
        return units;
    }

    // The almost-locked sets' nodes: for each set of two to four cells, a
    // node for each digit that at most three of its cells hold.
    void AddSets()
    {
        TAlsList& sets = ScratchSets();
        CollectSets(M, sets, MaxSetSize);
        for (int i = 0; i < sets.Count && SetCount < MaxSets; ++i) {
            const TAls& a = Item(sets.Sets, i);
            if (a.Size < 2)
                continue;
            int nodes = 0;
            for (int d = 1; d <= 9; ++d)
                nodes += (a.Digits & DigitBit(d)) && Item(a.Holding, d).Count() <= 3 ? 1 : 0;
            if (nodes < 2 || SetNodeCount[0] + nodes > MaxSetNodes)
                continue;
            TSet& set = Item(Sets, SetCount);
            set.Cells = a.Cells;
            set.Node.fill(-1);
            for (int d = 1; d <= 9; ++d) {
                const TCellSet& cells = Item(a.Holding, d);
                if (!(a.Digits & DigitBit(d)) || cells.Count() > 3)
                    continue;
                TNode& n = Item(Nodes, Count);
                n = {static_cast<std::uint8_t>(d), 0, {}, cells, CommonUnits(cells), static_cast<std::int16_t>(SetCount),
                     SeenByAll(cells)};
                cells.ForEach([&](int c) { n.Cells[n.Count++] = static_cast<std::uint8_t>(c); });
                Item(set.Node, d) = static_cast<std::int16_t>(Count);
                Item(Item(SetNodes, d), SetNodeCount[d]++) =
                    static_cast<std::int16_t>(Count);
                ++Count;
                ++SetNodeCount[0];
            }
            ++SetCount;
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
        if (x.AlmostLocked >= 0) {
            const TSet& set = Item(Sets, x.AlmostLocked);
            for (int d = 1; d <= 9; ++d)
                if (d != x.Digit && Item(set.Node, d) >= 0)
                    Fn(Item(set.Node, d), ViaSet - x.AlmostLocked);
        }
        if ((Links & lkCellStrong) && x.Count == 1 && Pop(M[x.Cells[0]]) == 2) {
            const int other = LowestBit(static_cast<unsigned>(M[x.Cells[0]] & ~DigitBit(x.Digit)));
            Fn(Single[x.Cells[0]][other], TChainNode::InCell);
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
            for (const int d : BitsOf<std::uint16_t>(M[c] & ~DigitBit(x.Digit)))
                Fn(Single[c][d], TChainNode::InCell);
        }
        if (!(Links & lkUnitWeak))
            return;
        const int d = x.Digit;
        if (Links & lkSets) {
            // The set nodes of the digit whose cells all see all of X's.
            const TCellSet& seen = x.Seen;
            for (int i = 0; i < Item(SetNodeCount, d); ++i) {
                const int y = Item(Item(SetNodes, d), i);
                const TNode& n = Item(Nodes, y);
                if (y == X || !(n.Set - seen).Empty() || !(n.Set & x.Set).Empty())
                    continue;
                const int unit = CommonUnits(n.Set | x.Set)[0];
                Fn(y, unit >= 0 ? unit : TChainNode::Seeing);
            }
        }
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
bool EndsStrike(const TGraph& G, int S, int E, TMove& Move)
{
    const TGraph::TNode& s = G.Nodes[S];
    const TGraph::TNode& e = G.Nodes[E];
    if (s.Digit == e.Digit) {
        if (s.Set == e.Set)
            return false;
        const TCellSet seen = G.V.Holders[s.Digit] & s.Seen & e.Seen;
        return StrikeAll(Move, seen - (s.Set | e.Set), s.Digit);
    }
    if (s.Count != 1 || e.Count != 1)
        return false;
    const int a = s.Cells[0], b = e.Cells[0];
    if (a == b) {
        const std::uint16_t rest = static_cast<std::uint16_t>(G.M[a] & ~DigitBit(s.Digit) & ~DigitBit(e.Digit));
        Move.Strike(a, rest);
        return rest != 0;
    }
    if (!PeerCells[a].Has(b))
        return false;
    bool any = false;
    if (G.M[a] & DigitBit(e.Digit)) {
        Move.Strike(a, DigitBit(e.Digit));
        any = true;
    }
    if (G.M[b] & DigitBit(s.Digit)) {
        Move.Strike(b, DigitBit(s.Digit));
        any = true;
    }
    return any;
}

// Writes the chain whose walk states (node 2n for "node n is not", 2n + 1
// for "node n is") are Path[0..N-1], from its start on, each come to by
// Via, into Move: its nodes and links, its true candidates as reasons and
// its false ones as links, and the units of its strong links shaded.
void RecordChain(const TGraph& G, const int* Path, const int* Via, int N, TMove& Move)
{
    Move.ChainLength = N;
    for (int i = 0; i < N; ++i) {
        const int st = Path[i];
        const TGraph::TNode& node = Item(G.Nodes, st / 2);
        TChainNode& out = Item(Move.Chain, i);
        out.Digit = node.Digit;
        out.Count = node.Count;
        out.Cells = node.Cells;
        const int via = i == 0 ? TChainNode::InCell : Via[i];
        out.Unit = static_cast<std::int8_t>(via <= ViaSet ? TChainNode::ThroughSet : via);
        out.Set = via <= ViaSet ? Item(G.Sets, ViaSet - via).Cells : TCellSet();
        out.Strong = st % 2 == 1;
        for (int k = 0; k < node.Count; ++k) {
            const int c = Item(node.Cells, k);
            if (out.Strong)
                Move.Reason(c, DigitBit(node.Digit));
            else
                Move.Link(c, DigitBit(node.Digit));
        }
        if (out.Strong && out.Unit >= 0)
            Move.ShadeUnit(out.Unit);
    }
}

// The most links of one kind the walks list in advance.
inline constexpr int MaxChainLinks = 1 << 18;

// How a walk came to a state: the state before and the unit or link.
struct TStep {
    std::int16_t Parent, Via;
};

// The graph and the walks' records are large: each thread keeps one set.
struct TChainScratch {
    alignas(TGraph) unsigned char Graph[sizeof(TGraph)];
    std::array<TStep, 2 * TGraph::MaxNodes> Step;
    std::array<std::int16_t, 2 * TGraph::MaxNodes> Seen;
    std::array<std::int16_t, 2 * TGraph::MaxNodes> Queue;
    TMove Trial, Best; // what the chain being tried removes, and the best one's
    // Each node's strong and weak links, found once for all the walks:
    // node x's links are To[At[x]] to To[At[x + 1] - 1].
    std::array<std::int32_t, TGraph::MaxNodes + 1> StrongAt, WeakAt;
    std::array<std::int16_t, MaxChainLinks> StrongTo, StrongVia, WeakTo, WeakVia;
};
static_assert(std::is_trivially_destructible_v<TGraph>);

// The links of a node as the lists hold them: Fn(node, unit) for each.
class TListedLinks {
public:
    explicit TListedLinks(const TChainScratch& Scratch) : FScratch(Scratch) {}

    template <class F> void Strong(int X, const F& Fn) const
    {
        const int end = Item(FScratch.StrongAt, X + 1);
        for (int k = Item(FScratch.StrongAt, X); k < end; ++k)
            Fn(Item(FScratch.StrongTo, k), Item(FScratch.StrongVia, k));
    }

    template <class F> void Weak(int X, const F& Fn) const
    {
        const int end = Item(FScratch.WeakAt, X + 1);
        for (int k = Item(FScratch.WeakAt, X); k < end; ++k)
            Fn(Item(FScratch.WeakTo, k), Item(FScratch.WeakVia, k));
    }

private:
    const TChainScratch& FScratch;
};

// The links of a node as the graph finds them, for when there are more than
// the lists hold. Links of no node (-1) are passed over as the lists pass
// them over.
class TFoundLinks {
public:
    explicit TFoundLinks(const TGraph& Graph) : FGraph(Graph) {}

    template <class F> void Strong(int X, const F& Fn) const
    {
        FGraph.StrongFrom(X, [&](int y, int u) {
            if (y >= 0)
                Fn(y, u);
        });
    }

    template <class F> void Weak(int X, const F& Fn) const
    {
        FGraph.WeakFrom(X, [&](int y, int u) {
            if (y >= 0)
                Fn(y, u);
        });
    }

private:
    const TGraph& FGraph;
};

// The shortest chain of the kinds Links allows that removes a digit: from
// each node that has a strong link, a breadth-first walk that alternates
// "if this is not, that is" and "if this is, that is not"; every node the
// walk finds true is one end, the start the other. Shorter chains first,
// then earlier starts.
class TChainSearch {
public:
    // Builds the graph of the grid M in the thread's Scratch.
    TChainSearch(TChainScratch& Scratch, const TCellMasks& M, unsigned Links)
        : FScratch(Scratch), FGraph(*new (Scratch.Graph) TGraph(M, Links))
    {
        FScratch.Seen.fill(-1);
        FScratch.Best.Clear();
        FScratch.Trial.Clear();
    }

    // Walks from each node that has a strong link, in the graph's order,
    // through the listed links, or through the links found as each walk
    // goes when there are more than the lists hold. Listing: every chain
    // into the sink of FList's record instead of the best (see ListAll).
    template <bool Listing> void WalkAll()
    {
        if (!ListLinks()) {
            WalkUnlisted<Listing>();
            return;
        }
        const TListedLinks links(FScratch);
        for (int s = 0; s < FGraph.Count && !Ended<Listing>(); ++s)
            if (HasStrong(s))
                Walk<Listing>(s, links);
    }

    // Every chain into Move's sink instead of the best: from each start, in
    // the graph's order, each end that makes a chain from it remove
    // something, as the walk comes to it, by the shortest chain to it.
    // True when the sink wanted no more.
    bool ListAll(TMove& Move)
    {
        FList = &Move;
        WalkAll<true>();
        return FListEnded;
    }

    // Writes the best chain and what it removes into Move; false when no
    // chain removes anything.
    bool Write(TMove& Move) const
    {
        if (FBest == MaxChainNodes)
            return false;
        const TMove& strikes = FScratch.Best;
        strikes.StruckCells().ForEach([&](int c) { Move.Strike(c, strikes.Struck(c)); });
        RecordChain(FGraph, FBestPath, FBestVia, FBest, Move);
        return true;
    }

private:
    // A walk's start: its node, and the other cells of its digit that
    // see all of its cells.
    struct TStart {
        TStart(const TGraph& G, int S)
            : At(S), Node(Item(G.Nodes, S)), Sees((G.V.Holders[Node.Digit] & Node.Seen) - Node.Set)
        {
        }
        const int At;
        const TGraph::TNode& Node;
        const TCellSet Sees;
    };

    // Lists each node's strong links, then its weak links, once for all
    // the walks; false when there are more than the lists hold.
    // A node without strong links ends every walk that finds it false:
    // the weak links to it lead nowhere, and the lists leave them out.
    bool ListLinks()
    {
        TChainScratch& s = FScratch;
        const TGraph& g = FGraph;
        int strongLinks = 0, weakLinks = 0;
        for (int x = 0; x < g.Count && FListed; ++x) {
            Item(s.StrongAt, x) = strongLinks;
            g.StrongFrom(x, [&](int Y, int Unit) { AddLink(s.StrongTo, s.StrongVia, strongLinks, Y, Unit); });
        }
        Item(s.StrongAt, g.Count) = strongLinks;
        for (int x = 0; x < g.Count && FListed; ++x) {
            Item(s.WeakAt, x) = weakLinks;
            g.WeakFrom(x, [&](int Y, int Unit) {
                if (Y >= 0 && HasStrong(Y))
                    AddLink(s.WeakTo, s.WeakVia, weakLinks, Y, Unit);
            });
        }
        Item(s.WeakAt, g.Count) = weakLinks;
        return FListed;
    }

    // Adds the link to node Y (none when -1) through Unit as the N-th of
    // To and Vias; a full list leaves the links unlisted: the walks find
    // them as they go.
    template <class TList> void AddLink(TList& To, TList& Vias, int& N, int Y, int Unit)
    {
        if (Y < 0)
            return;
        if (N == MaxChainLinks) {
            FListed = false;
            return;
        }
        Item(To, N) = static_cast<std::int16_t>(Y);
        Item(Vias, N++) = static_cast<std::int16_t>(Unit);
    }

    // The walks when the links are not listed. (Rare, and kept apart from
    // the walks through the lists, which it would slow.)
    template <bool Listing> [[gnu::noinline]] void WalkUnlisted()
    {
        const TFoundLinks links(FGraph);
        for (int s = 0; s < FGraph.Count && !Ended<Listing>(); ++s) {
            bool strong = false;
            FGraph.StrongFrom(s, [&](int, int) { strong = true; });
            if (strong)
                Walk<Listing>(s, links);
        }
    }

    // Whether a listing's sink wants no more; never for the best.
    template <bool Listing> [[nodiscard]] bool Ended() const { return Listing && FListEnded; }

    // Whether node X has a strong link, once the strong links are listed.
    [[nodiscard]] bool HasStrong(int X) const
    {
        return Item(FScratch.StrongAt, X + 1) > Item(FScratch.StrongAt, X);
    }

    // The walk from start S, state by state in the order found, until a
    // state whose node is true makes the chain remove something.
    // A listing walks to its end (the longest chain a record holds), the
    // best no further than the best so far.
    template <bool Listing, class TSource> void Walk(int S, const TSource& Links)
    {
        auto& queue = FScratch.Queue;
        int head = 0, tail = 0;
        Item(queue, tail++) = static_cast<std::int16_t>(2 * S);
        Item(FScratch.Seen, 2 * S) = static_cast<std::int16_t>(S);
        Item(FScratch.Step, 2 * S) = {-1, 0};
        const TStart start(FGraph, S);
        // The states of nodes dx apart from the start end at levelEnd.
        int dx = 1, levelEnd = 1;
        bool ended = false;
        while (head < tail && !ended) {
            if (head == levelEnd) {
                ++dx;
                levelEnd = tail;
            }
            const int st = Item(queue, head++);
            const int x = st / 2;
            if (dx + 1 >= (Listing ? MaxChainNodes : FBest))
                break;
            const auto visit = [&](int y, int u, bool toTrue) {
                if (!ended)
                    ended = Visit<Listing>(start, st, dx + 1, tail, y, u, toTrue);
            };
            if (st % 2 == 0)
                Links.Strong(x, [&](int y, int u) { visit(y, u, true); });
            else
                Links.Weak(x, [&](int y, int u) { visit(y, u, false); });
        }
    }

    // Comes to node Y, true when ToTrue, through Unit from state From of a
    // chain of Length - 1 nodes: a state new to the walk joins its queue
    // at Tail, and a true node whose chain of Length nodes removes
    // something becomes the best chain; true then. A listing writes such a
    // chain into its record and offers it to the sink instead; true when
    // the sink wants no more.
    // (Inlined into the walks: it runs once per link followed.)
    template <bool Listing>
    [[gnu::always_inline]] bool Visit(const TStart& Start, int From, int Length, int& Tail, int Y, int Unit,
                                      bool ToTrue)
    {
        const int sy = 2 * Y + (ToTrue ? 1 : 0);
        if (Item(FScratch.Seen, sy) == Start.At)
            return false;
        Item(FScratch.Seen, sy) = static_cast<std::int16_t>(Start.At);
        Item(FScratch.Step, sy) = {static_cast<std::int16_t>(From), static_cast<std::int16_t>(Unit)};
        Item(FScratch.Queue, Tail++) = static_cast<std::int16_t>(sy);
        // EndsStrike writes into the trial only when it removes
        // something, so the trial needs emptying only after that.
        TMove& trial = Listing ? *FList : FScratch.Trial;
        if (!ToTrue || Y == Start.At || !MayStrike(Start, Y) || !EndsStrike(FGraph, Start.At, Y, trial))
            return false;
        if constexpr (Listing) {
            int path[MaxChainNodes], via[MaxChainNodes];
            PathTo(sy, Length, path, via);
            RecordChain(FGraph, path, via, Length, trial);
            FListEnded = trial.Found();
            return FListEnded;
        }
        KeepBest(sy, Length);
        return true;
    }

    // Whether a true node Y may remove something with the walk's start,
    // before its own cells and peers count: nothing at all tells most
    // ends apart without EndsStrike.
    [[nodiscard]] bool MayStrike(const TStart& Start, int Y) const
    {
        const TGraph::TNode& e = Item(FGraph.Nodes, Y);
        const TGraph::TNode& start = Start.Node;
        if (e.Digit == start.Digit)
            return !(e.Set == start.Set) && !((Start.Sees & e.Seen) - e.Set).Empty();
        return start.Count == 1 && e.Count == 1;
    }

    // Keeps the chain of Length nodes that ends at state End, and what the
    // trial found it removes, as the best so far.
    void KeepBest(int End, int Length)
    {
        FBest = Length;
        PathTo(End, Length, FBestPath, FBestVia);
        std::swap(FScratch.Best, FScratch.Trial);
        FScratch.Trial.Clear();
    }

    // The states of the chain of Length nodes that ends at state End, from
    // its start on, and how each was come to.
    void PathTo(int End, int Length, int* Path, int* Via) const
    {
        int n = Length;
        for (int at = End; at >= 0; at = Item(FScratch.Step, at).Parent) {
            Path[--n] = at;
            Via[n] = Item(FScratch.Step, at).Via;
        }
    }

    TChainScratch& FScratch;
    const TGraph& FGraph;
    bool FListed = true;
    TMove* FList = nullptr;  // ListAll's record, with its sink
    bool FListEnded = false; // the sink wants no more
    int FBest = MaxChainNodes; // nodes in the best chain so far
    // The best chain's states from its start on, and how each was come to.
    int FBestPath[MaxChainNodes], FBestVia[MaxChainNodes];
};

bool FindChain(const TCellMasks& M, unsigned Links, TMove& Move)
{
    static thread_local TThreadScratch<TChainScratch> made;
    TChainSearch search(made.Get(), M, Links);
    if (Move.Sink != nullptr)
        return search.ListAll(Move);
    search.WalkAll<false>();
    return search.Write(Move);
}

} // namespace

bool FindXChain(const TCellMasks& Cells, TMove& Move)
{
    return FindChain(Cells, lkUnitStrong | lkUnitWeak, Move);
}

bool FindXYChain(const TCellMasks& Cells, TMove& Move)
{
    return FindChain(Cells, lkCellStrong | lkUnitWeak, Move);
}

bool FindAlternatingChain(const TCellMasks& Cells, TMove& Move)
{
    return FindChain(Cells, lkUnitStrong | lkCellStrong | lkUnitWeak | lkCellWeak | lkGroups, Move);
}

bool FindAlsChain(const TCellMasks& Cells, TMove& Move)
{
    return FindChain(Cells, lkUnitStrong | lkCellStrong | lkUnitWeak | lkCellWeak | lkGroups | lkSets, Move);
}

} // namespace brenlow
