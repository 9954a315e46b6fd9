// Forcing chains: an assumption followed by propagation, in every case
// (each digit of a cell, each place of a digit in a unit) or to a
// contradiction.
#include "BL_Propagate.h"
#include "BL_RuleTable.h"
#include "BL_Stop.h"
#include "BL_ThreadScratch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <utility>

namespace brenlow {

using namespace geometry;

const TRuleEntry* FirstPattern(const TCellMasks& Cells, TMove& Move)
{
    const TCandidateView v(Cells);
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier != TRuleTier::Pattern)
            continue;
        Move.Clear();
        if (FindRemembering(e, Cells, v, Move))
            return &e;
    }
    return nullptr;
}

namespace {

// The first pattern of the rule table that applies, applied: the further
// step of the propagation that follows an assumption with the patterns.
bool OnePattern(TCellMasks& M)
{
    static thread_local TMove move;
    if (!FirstPattern(M, move))
        return false;
    move.ForEachStruck([&](int c, std::uint16_t Digits) { M[c] = static_cast<std::uint16_t>(M[c] & ~Digits); });
    if (move.PlaceCell >= 0)
        M[move.PlaceCell] = DigitBit(move.PlaceDigit);
    return true;
}

// What the forcing chains follow an assumption with: singles, box-line
// overlaps and subsets, what the eleven rules do; then the same with the
// patterns.
constexpr TPropagation Basic{.BoxLine = true, .Subsets = true};
constexpr TPropagation WithPatterns{.BoxLine = true, .Subsets = true, .Further = &OnePattern};

inline constexpr int CandidateCount = CellCount * 9;
constexpr int CandidateOf(int Cell, int Digit) { return 9 * Cell + Digit - 1; }

// The cells of M with one digit left.
int SingleCount(const TCellMasks& M)
{
    int singles = 0;
    for (std::uint16_t m : M)
        singles += IsSingleBit(m) ? 1 : 0;
    return singles;
}

// Every candidate of one grid assumed true and followed with one depth of
// the rules: what each assumption leads to, and how many digits it placed
// on the way, kept while the grid stays the same. The three forcing chains
// and the nested contradiction all start from these.
class TBranches {
public:
    // Shallower, when given, follows the same grid with fewer rules: a
    // branch here goes on from where it ended.
    explicit TBranches(const TPropagation& Depth, TBranches* Shallower = nullptr)
        : FDepth(Depth), FShallower(Shallower)
    {
    }

    // Forgets what is known: the next For follows its grid anew.
    void Forget() { FValid = false; }

    // Readies the branches of Grid; false when the grid, followed with the
    // rules, breaks down by itself.
    bool For(const TCellMasks& Grid)
    {
        if (FValid && Grid == FGrid)
            return FBaseHolds;
        FValid = true;
        FGrid = Grid;
        FKnown.reset();
        FKnownWithout.reset();
        FBase = Grid;
        FBaseDone = TCellSet();
        TContradiction why;
        FBaseHolds = Propagate(FBase, FDepth, why, FBaseDone);
        FGridAtEnd = FBaseHolds && FBase == FGrid;
        FGridSingles = SingleCount(FGrid);
        FBaseSingles = SingleCount(FBase);
        return FBaseHolds;
    }

    // Digit in Cell assumed: true when that holds up, with what follows.
    bool Holds(int Cell, int Digit)
    {
        const int k = CandidateOf(Cell, Digit);
        if (!Item(FKnown, k))
            Follow(Cell, Digit);
        return Item(FHolds, k);
    }
    [[nodiscard]] const TCellMasks& Result(int Cell, int Digit) const { return FResult[At(Cell, Digit)]; }
    [[nodiscard]] const TCellSet& Done(int Cell, int Digit) const { return FDone[At(Cell, Digit)]; }
    [[nodiscard]] const TContradiction& Why(int Cell, int Digit) const { return FWhy[At(Cell, Digit)]; }
    // The digits the assumption placed until it ended or broke down.
    [[nodiscard]] int Steps(int Cell, int Digit) const { return FSteps[At(Cell, Digit)]; }

    // Digit assumed not in Cell: true when that holds up; else how it broke
    // down, after how many digits placed.
    bool HoldsWithout(int Cell, int Digit)
    {
        const std::size_t k = At(Cell, Digit);
        if (!FKnownWithout[k]) {
            TCellMasks& branch = FResultWithout[k];
            FWhyWithout[k] = TContradiction();
            if (FShallower != nullptr && FShallower->For(FGrid)) {
                FHoldsWithout[k] = FShallower->HoldsWithout(Cell, Digit);
                branch = FShallower->FResultWithout[k];
                if (FHoldsWithout[k]) {
                    const TCellMasks settled = branch;
                    TCellSet done;
                    FHoldsWithout[k] = Propagate(branch, FDepth, FWhyWithout[k], done, &settled);
                } else {
                    FWhyWithout[k] = FShallower->FWhyWithout[k];
                }
            } else {
                // A grid that the rules leave as it is has been followed to
                // its end already.
                branch = FGrid;
                branch[Cell] = static_cast<std::uint16_t>(branch[Cell] & ~DigitBit(Digit));
                TCellSet done;
                FHoldsWithout[k] = Propagate(branch, FDepth, FWhyWithout[k], done, FGridAtEnd ? &FGrid : nullptr);
            }
            FStepsWithout[k] = static_cast<std::int16_t>(SingleCount(branch) - FGridSingles);
            FKnownWithout[k] = true;
        }
        return FHoldsWithout[k];
    }
    [[nodiscard]] const TContradiction& WhyWithout(int Cell, int Digit) const { return FWhyWithout[At(Cell, Digit)]; }
    [[nodiscard]] int StepsWithout(int Cell, int Digit) const { return FStepsWithout[At(Cell, Digit)]; }

private:
    static std::size_t At(int Cell, int Digit) { return static_cast<std::size_t>(CandidateOf(Cell, Digit)); }

    void Follow(int Cell, int Digit)
    {
        const std::size_t k = At(Cell, Digit);
        TCellMasks& branch = FResult[k];
        FWhy[k] = TContradiction();
        if (FShallower != nullptr && FShallower->For(FGrid) && FBaseHolds) {
            FHolds[k] = FShallower->Holds(Cell, Digit);
            branch = FShallower->Result(Cell, Digit);
            FDone[k] = FShallower->Done(Cell, Digit);
            if (FHolds[k]) {
                const TCellMasks settled = branch;
                FHolds[k] = Propagate(branch, FDepth, FWhy[k], FDone[k], &settled);
            } else {
                FWhy[k] = FShallower->Why(Cell, Digit);
            }
        } else {
            branch = FBase;
            branch[Cell] = DigitBit(Digit);
            FDone[k] = FBaseDone;
            FHolds[k] = Propagate(branch, FDepth, FWhy[k], FDone[k], FBaseHolds ? &FBase : nullptr);
        }
        FSteps[k] = static_cast<std::int16_t>(SingleCount(branch) - FBaseSingles);
        FKnown[k] = true;
    }

    const TPropagation& FDepth;
    TBranches* FShallower;
    bool FValid = false;
    TCellMasks FGrid{};
    TCellMasks FBase{};
    TCellSet FBaseDone;
    bool FBaseHolds = false;
    bool FGridAtEnd = false; // the rules leave the grid as it is
    int FGridSingles = 0, FBaseSingles = 0;
    std::bitset<CandidateCount> FKnown, FHolds, FKnownWithout, FHoldsWithout;
    std::array<TCellMasks, CandidateCount> FResult{};
    std::array<TCellSet, CandidateCount> FDone{};
    std::array<TContradiction, CandidateCount> FWhy{};
    std::array<std::int16_t, CandidateCount> FSteps{};
    std::array<TCellMasks, CandidateCount> FResultWithout{};
    std::array<TContradiction, CandidateCount> FWhyWithout{};
    std::array<std::int16_t, CandidateCount> FStepsWithout{};
};

// The branches of the basic depth and of the one with patterns, one set of
// each per thread.
TBranches& BranchesOf(const TPropagation& Depth)
{
    struct TDepths {
        TBranches Shallow{Basic}, Deep{WithPatterns, &Shallow};
    };
    static thread_local TThreadScratch<TDepths> scratch;
    TDepths& depths = scratch.Get();
    return &Depth == &Basic ? depths.Shallow : depths.Deep;
}

// What a search of the forcing chains found, unless it was stopped: its
// branches are then half followed and forgotten, and it found nothing.
bool UnlessStopped(bool Found)
{
    if (!SearchStopped())
        return Found;
    BranchesOf(Basic).Forget();
    BranchesOf(WithPatterns).Forget();
    return false;
}

// What all the branches of an assumption agree on, given the grid M and
// the union of what the branches left: a placement, else the first cell's
// eliminations, into Move when given. False when they agree on nothing.
bool Agreement(const TCellMasks& M, const TCellMasks& Any, TMove* Move)
{
    for (int c = 0; c < CellCount; ++c)
        if (IsOpen(M[c]) && IsSingleBit(Any[c])) {
            if (Move != nullptr)
                Move->Place(c, LowestBit(Any[c]));
            return true;
        }
    for (int c = 0; c < CellCount; ++c) {
        const std::uint16_t gone = static_cast<std::uint16_t>(M[c] & ~Any[c]);
        if (IsOpen(M[c]) && gone != 0) {
            if (Move != nullptr)
                Move->Strike(c, gone);
            return true;
        }
    }
    return false;
}

// Follows the branches Ways of an assumption (branch k: the digit of
// Candidate(k) placed) and, when each holds up and they agree on something,
// counts the digits they placed in all; -1 otherwise. What they agree on
// goes into Move when given.
template <class TCandidate>
int AgreeingSteps(const TCellMasks& M, TBranches& B, std::uint16_t Ways, const TCandidate& Candidate, TMove* Move)
{
    TCellMasks any{};
    int steps = 0;
    for (const int way : BitsOf<std::uint16_t>(Ways)) {
        const auto [cell, digit] = Candidate(way);
        if (!B.Holds(cell, digit))
            return -1;
        const TCellMasks& r = B.Result(cell, digit);
        for (int c = 0; c < CellCount; ++c)
            any[c] |= r[c];
        steps += B.Steps(cell, digit);
    }
    return Agreement(M, any, Move) ? steps : -1;
}

// What a listing of one depth's chains came to: none, some, or some and
// the sink wanted no more.
enum class TListed : std::uint8_t { None, Some, Ended };

// Follows the branches Ways of an assumption as AgreeingSteps does, and
// when each holds up, offers everything they agree on to Move's sink: each
// placement, and each other cell's eliminations, one move each, with the
// assumption written by Facts(Move).
template <class TCandidate, class TFacts>
TListed ListAgreements(const TCellMasks& M, TBranches& B, std::uint16_t Ways, const TCandidate& Candidate,
                       TMove& Move, const TFacts& Facts)
{
    TCellMasks any{};
    for (const int way : BitsOf<std::uint16_t>(Ways)) {
        const auto [cell, digit] = Candidate(way);
        if (!B.Holds(cell, digit))
            return TListed::None;
        const TCellMasks& r = B.Result(cell, digit);
        for (int c = 0; c < CellCount; ++c)
            any[c] |= r[c];
    }
    TListed listed = TListed::None;
    for (int c = 0; c < CellCount; ++c)
        if (IsOpen(M[c]) && IsSingleBit(any[c])) {
            Move.Place(c, LowestBit(any[c]));
            Facts(Move);
            if (Move.Found())
                return TListed::Ended;
            listed = TListed::Some;
        }
    for (int c = 0; c < CellCount; ++c) {
        const std::uint16_t gone = static_cast<std::uint16_t>(M[c] & ~any[c]);
        if (IsOpen(M[c]) && gone != 0 && !IsSingleBit(any[c])) {
            Move.Strike(c, gone);
            Facts(Move);
            if (Move.Found())
                return TListed::Ended;
            listed = TListed::Some;
        }
    }
    return listed;
}

// The facts of a cell chain on cell C, and of a unit chain on the Places
// of digit D in unit U (bit k: member k): the assumption and its marks.
void CellChainFacts(const TCellMasks& M, int C, TMove& Move)
{
    Move.AssumeCell = C;
    Move.Branches = M[C];
    Move.SetReason(C, M[C]);
}
void UnitChainFacts(int U, int D, std::uint16_t Places, TMove& Move)
{
    Move.AssumeUnit = U;
    Move.AssumeDigit = D;
    Move.Branches = Places;
    for (int k = 0; k < 9; ++k)
        if (Places & (1U << k))
            Move.Reason(UnitMembers[U][k], DigitBit(D));
    Move.ShadeUnit(U);
}

// Each digit of a cell assumed in turn, at one depth: what follows in
// every case holds. The chain whose branches place the fewest digits; ties
// go to the cell of fewer digits, then to the earlier cell. Into Move when
// given.
bool CellChain(const TCellMasks& M, const TPropagation& Depth, TMove* Move)
{
    TBranches& b = BranchesOf(Depth);
    if (!b.For(M))
        return false;
    int best = -1, bestSteps = 0;
    for (int n = 2; n <= 9 && !SearchStopped(); ++n)
        for (int c = 0; c < CellCount; ++c) {
            if (Pop(M[c]) != n)
                continue;
            const int steps = AgreeingSteps(M, b, M[c], [c](int D) { return std::pair{c, D}; }, nullptr);
            if (steps >= 0 && (best < 0 || steps < bestSteps)) {
                best = c;
                bestSteps = steps;
            }
        }
    if (best < 0 || Move == nullptr)
        return best >= 0;
    const int c = best;
    AgreeingSteps(M, b, M[c], [c](int D) { return std::pair{c, D}; }, Move);
    CellChainFacts(M, c, *Move);
    return true;
}

// Every cell chain of one depth into Move's sink, in CellChain's order.
TListed ListCellChains(const TCellMasks& M, const TPropagation& Depth, TMove& Move)
{
    TBranches& b = BranchesOf(Depth);
    if (!b.For(M))
        return TListed::None;
    TListed listed = TListed::None;
    for (int n = 2; n <= 9 && !SearchStopped(); ++n)
        for (int c = 0; c < CellCount; ++c) {
            if (Pop(M[c]) != n)
                continue;
            const auto facts = [&](TMove& Out) { CellChainFacts(M, c, Out); };
            const TListed one = ListAgreements(M, b, M[c], [c](int D) { return std::pair{c, D}; }, Move, facts);
            if (one == TListed::Ended)
                return one;
            if (one == TListed::Some)
                listed = one;
        }
    return listed;
}

// Each place of a digit in a unit assumed in turn, at one depth: what
// follows in every case holds. The fewest digits placed, as for the cells;
// ties go to the digit of fewer places, then to the earlier unit and digit.
bool UnitChain(const TCellMasks& M, const TPropagation& Depth, TMove* Move)
{
    TBranches& b = BranchesOf(Depth);
    if (!b.For(M))
        return false;
    const TCandidateView v(M);
    int bestUnit = -1, bestDigit = 0, bestSteps = 0;
    for (int n = 2; n <= 9 && !SearchStopped(); ++n)
        for (int u = 0; u < UnitCount; ++u)
            for (int d = 1; d <= 9; ++d) {
                const std::uint16_t places = v.Places[u][d];
                if (Pop(places) != n)
                    continue;
                const auto candidate = [u, d](int K) { return std::pair{int{UnitMembers[u][K]}, d}; };
                const int steps = AgreeingSteps(M, b, places, candidate, nullptr);
                if (steps >= 0 && (bestUnit < 0 || steps < bestSteps)) {
                    bestUnit = u;
                    bestDigit = d;
                    bestSteps = steps;
                }
            }
    if (bestUnit < 0 || Move == nullptr)
        return bestUnit >= 0;
    const int u = bestUnit, d = bestDigit;
    const std::uint16_t places = v.Places[u][d];
    AgreeingSteps(M, b, places, [u, d](int K) { return std::pair{int{UnitMembers[u][K]}, d}; }, Move);
    UnitChainFacts(u, d, places, *Move);
    return true;
}

// Every unit chain of one depth into Move's sink, in UnitChain's order.
TListed ListUnitChains(const TCellMasks& M, const TPropagation& Depth, TMove& Move)
{
    TBranches& b = BranchesOf(Depth);
    if (!b.For(M))
        return TListed::None;
    const TCandidateView v(M);
    TListed listed = TListed::None;
    for (int n = 2; n <= 9 && !SearchStopped(); ++n)
        for (int u = 0; u < UnitCount; ++u)
            for (int d = 1; d <= 9; ++d) {
                const std::uint16_t places = v.Places[u][d];
                if (Pop(places) != n)
                    continue;
                const auto candidate = [u, d](int K) { return std::pair{int{UnitMembers[u][K]}, d}; };
                const auto facts = [&](TMove& Out) { UnitChainFacts(u, d, places, Out); };
                const TListed one = ListAgreements(M, b, places, candidate, Move, facts);
                if (one == TListed::Ended)
                    return one;
                if (one == TListed::Some)
                    listed = one;
            }
    return listed;
}

// A candidate assumed true (or false) at one depth whose consequences
// contradict themselves: it is false (true). The one that breaks down after
// the fewest digits placed; ties go to the earlier cell and digit, true
// before false.
bool ContradictionAt(const TCellMasks& M, const TPropagation& Depth, TMove* Move)
{
    TBranches& b = BranchesOf(Depth);
    b.For(M);
    int bestCell = -1, bestDigit = 0, bestSteps = 0;
    bool bestFalse = false;
    const auto consider = [&](int C, int D, bool AssumeFalse, int Steps) {
        if (bestCell >= 0 && Steps >= bestSteps)
            return;
        bestCell = C;
        bestDigit = D;
        bestFalse = AssumeFalse;
        bestSteps = Steps;
    };
    for (int c = 0; c < CellCount && !SearchStopped(); ++c) {
        if (!IsOpen(M[c]))
            continue;
        for (const int d : BitsOf(M[c])) {
            if (!b.Holds(c, d))
                consider(c, d, false, b.Steps(c, d));
            if (!b.HoldsWithout(c, d))
                consider(c, d, true, b.StepsWithout(c, d));
        }
    }
    if (bestCell < 0 || Move == nullptr)
        return bestCell >= 0;
    if (bestFalse)
        Move->Place(bestCell, bestDigit);
    else
        Move->Strike(bestCell, DigitBit(bestDigit));
    Move->AssumeCell = bestCell;
    Move->AssumeDigit = bestDigit;
    Move->AssumeFalse = bestFalse;
    Move->Why = bestFalse ? b.WhyWithout(bestCell, bestDigit) : b.Why(bestCell, bestDigit);
    Move->Reason(bestCell, DigitBit(bestDigit));
    return true;
}

// Every contradiction of one depth into Move's sink, in cell and digit
// order, true before false.
TListed ListContradictions(const TCellMasks& M, const TPropagation& Depth, TMove& Move)
{
    TBranches& b = BranchesOf(Depth);
    b.For(M);
    TListed listed = TListed::None;
    const auto offer = [&](int C, int D, bool AssumeFalse) {
        if (AssumeFalse)
            Move.Place(C, D);
        else
            Move.Strike(C, DigitBit(D));
        Move.AssumeCell = C;
        Move.AssumeDigit = D;
        Move.AssumeFalse = AssumeFalse;
        Move.Why = AssumeFalse ? b.WhyWithout(C, D) : b.Why(C, D);
        Move.Reason(C, DigitBit(D));
        listed = Move.Found() ? TListed::Ended : TListed::Some;
    };
    for (int c = 0; c < CellCount && !SearchStopped(); ++c) {
        if (!IsOpen(M[c]))
            continue;
        for (const int d : BitsOf(M[c])) {
            if (!b.Holds(c, d))
                offer(c, d, false);
            if (listed != TListed::Ended && !b.HoldsWithout(c, d))
                offer(c, d, true);
            if (listed == TListed::Ended)
                return listed;
        }
    }
    return listed;
}

// The forcing chains of one kind into Move's sink: those of the basic
// depth, or when there are none, of the patterns' depth unless a later kind
// has a basic chain (Later), as the search itself goes. True when the sink
// wanted no more.
template <class TList, class TLater> bool ListForcing(const TCellMasks& M, TMove& Move, TList List, TLater Later)
{
    const TListed basic = List(M, Basic, Move);
    if (basic != TListed::None)
        return UnlessStopped(basic == TListed::Ended);
    if (Later())
        return false;
    return UnlessStopped(List(M, WithPatterns, Move) == TListed::Ended);
}

} // namespace

// The forcing chains whose branches follow the basic rules come first, of
// every kind, before any whose branches need the patterns too: a kind
// gives way at the patterns' depth while a later kind has a basic chain.
// With a sink, every chain of the depth the search takes goes to it.
bool FindCellForcingChain(const TCellMasks& M, TMove& Move)
{
    if (Move.Sink != nullptr)
        return ListForcing(M, Move, &ListCellChains,
                           [&] { return UnitChain(M, Basic, nullptr) || ContradictionAt(M, Basic, nullptr); });
    if (CellChain(M, Basic, &Move))
        return UnlessStopped(true);
    if (UnitChain(M, Basic, nullptr) || ContradictionAt(M, Basic, nullptr))
        return false;
    return UnlessStopped(CellChain(M, WithPatterns, &Move));
}

bool FindUnitForcingChain(const TCellMasks& M, TMove& Move)
{
    if (Move.Sink != nullptr)
        return ListForcing(M, Move, &ListUnitChains, [&] { return ContradictionAt(M, Basic, nullptr); });
    if (UnitChain(M, Basic, &Move))
        return UnlessStopped(true);
    if (ContradictionAt(M, Basic, nullptr))
        return false;
    return UnlessStopped(UnitChain(M, WithPatterns, &Move));
}

bool FindContradictionChain(const TCellMasks& M, TMove& Move)
{
    if (Move.Sink != nullptr)
        return ListForcing(M, Move, &ListContradictions, [] { return false; });
    return UnlessStopped(ContradictionAt(M, Basic, &Move) || ContradictionAt(M, WithPatterns, &Move));
}

namespace {

// The inner contradictions a nested assumption used, in order.
struct TTrail {
    std::array<TInnerContradiction, CellCount * 9> Steps;
    int Count = 0;
};

// Whether Digit in Cell, assumed inside a branch that the basic rules have
// followed to its end (Done its cells whose digit has left their peers),
// breaks down, told in Why. Both assumptions hold in the branch, so it
// starts from what each led to by itself: where the two leave a cell
// without a digit between them, at once. Each of the two is at its end
// already, so only the units that differ from both need their subsets
// searched.
bool InnerBreaks(TBranches& B, const TCellMasks& Branch, const TCellSet& Done, int Cell, int Digit,
                 TContradiction& Why)
{
    if (!B.Holds(Cell, Digit)) {
        Why = B.Why(Cell, Digit);
        return true;
    }
    const TCellMasks& alone = B.Result(Cell, Digit);
    TCellMasks inner;
    for (int c = 0; c < CellCount; ++c) {
        inner[c] = static_cast<std::uint16_t>(Branch[c] & alone[c]);
        if (inner[c] == 0) {
            Why = {TContradiction::TKind::EmptyCell, c, -1, 0};
            return true;
        }
    }
    TCellSet done = Done | B.Done(Cell, Digit);
    return !Propagate(inner, Basic, Why, done, &Branch, &alone);
}

// The pairs of candidates known to hold up together: a nested search that
// finds two candidates consistent in the branch of one need not try them
// again in the branch of the other, while that branch is still as the
// basic rules left it.
class TConsistentPairs {
public:
    void Clear()
    {
        for (auto& row : FPairs)
            row.reset();
    }
    [[nodiscard]] bool Known(int A, int B) const { return FPairs[Row(A, B)][Column(A, B)]; }
    void Add(int A, int B) { FPairs[Row(A, B)][Column(A, B)] = true; }

private:
    // A pair's bit sits in the row of its smaller candidate.
    static std::size_t Row(int A, int B) { return static_cast<std::size_t>(std::min(A, B)); }
    static std::size_t Column(int A, int B) { return static_cast<std::size_t>(std::max(A, B)); }

    std::array<std::bitset<CandidateCount>, CandidateCount> FPairs;
};

// The branch of a nested assumption: its digits as the basic rules left
// them, and the cells whose digit has left their peers.
struct TNestedBranch {
    TCellMasks Cells;
    TCellSet Done;

    // Starts from Digit in Cell followed with the basic rules; true when
    // that breaks down already, told in Why.
    bool Start(TBranches& B, int Cell, int Digit, TContradiction& Why)
    {
        if (!B.Holds(Cell, Digit)) {
            Why = B.Why(Cell, Digit);
            return true;
        }
        Cells = B.Result(Cell, Digit);
        Done = B.Done(Cell, Digit);
        return false;
    }

    // Takes Digit out of Cell and follows that; true when the branch breaks down.
    bool Remove(int Cell, int Digit, TContradiction& Why)
    {
        const TCellMasks settled = Cells;
        Cells[Cell] = static_cast<std::uint16_t>(Cells[Cell] & ~DigitBit(Digit));
        return !Propagate(Cells, Basic, Why, Done, &settled);
    }
};

// Assumes Digit in Cell and follows it with the basic propagation and,
// inside that branch, the plain contradiction test: a candidate of the
// branch whose own assumption breaks down leaves the branch, and the
// propagation goes on, until the branch breaks down (true, told in Why) or
// nothing changes. Ends: every round that goes on removes a digit.
bool FollowNested(TBranches& B, TConsistentPairs& Pairs, int Cell, int Digit, TTrail& Trail, TContradiction& Why)
{
    Trail.Count = 0;
    TNestedBranch branch;
    if (branch.Start(B, Cell, Digit, Why))
        return true;
    const int self = CandidateOf(Cell, Digit);
    for (bool changed = true; changed && !SearchStopped();) {
        changed = false;
        for (int c = 0; c < CellCount; ++c)
            for (const int d : BitsOf(branch.Cells[c])) {
                if (!IsOpen(branch.Cells[c]))
                    break;
                const int other = CandidateOf(c, d);
                const bool untouched = Trail.Count == 0;
                if (!(branch.Cells[c] & DigitBit(d)) || (untouched && Pairs.Known(self, other)))
                    continue;
                TContradiction innerWhy;
                if (!InnerBreaks(B, branch.Cells, branch.Done, c, d, innerWhy)) {
                    if (untouched)
                        Pairs.Add(self, other);
                    continue;
                }
                Item(Trail.Steps, Trail.Count++) = {c, d, innerWhy};
                if (branch.Remove(c, d, Why))
                    return true;
                changed = true;
            }
    }
    return false;
}

// Follows the assumption again with the inner contradictions of Steps
// alone, but for step Skip, each checked before it is used; true when the
// branch still breaks down, with the steps it used in Out.
bool Replay(TBranches& B, int Cell, int Digit, const TTrail& Steps, int Skip, TTrail& Out, TContradiction& Why)
{
    Out.Count = 0;
    TNestedBranch branch;
    if (branch.Start(B, Cell, Digit, Why))
        return true;
    for (int i = 0; i < Steps.Count; ++i) {
        const TInnerContradiction& s = Item(Steps.Steps, i);
        TContradiction innerWhy;
        if (i == Skip || !(branch.Cells[s.Cell] & DigitBit(s.Digit)))
            continue;
        if (!InnerBreaks(B, branch.Cells, branch.Done, s.Cell, s.Digit, innerWhy))
            return false;
        Item(Out.Steps, Out.Count++) = {s.Cell, s.Digit, innerWhy};
        if (branch.Remove(s.Cell, s.Digit, Why))
            return true;
    }
    return false;
}

} // namespace

// A candidate assumed true, followed with the basic rules and, inside that,
// with the plain contradiction test, until it breaks down: it is false. The
// inner contradictions it names are cut down to those the breakdown needs.
// With a sink, every candidate that breaks down goes to it, in cell and
// digit order.
bool FindNestedContradiction(const TCellMasks& M, TMove& Move)
{
    struct TNested {
        TTrail Trail, Shorter;
        TConsistentPairs Pairs;
    };
    static thread_local TThreadScratch<TNested> scratch;
    TNested& nested = scratch.Get();
    TTrail& trail = nested.Trail;
    TTrail& shorter = nested.Shorter;
    TConsistentPairs& pairs = nested.Pairs;
    pairs.Clear();
    TBranches& b = BranchesOf(Basic);
    b.For(M);
    for (int c = 0; c < CellCount; ++c) {
        if (!IsOpen(M[c]))
            continue;
        for (int d = 1; d <= 9; ++d) {
            if (SearchStopped())
                return UnlessStopped(false);
            TContradiction why;
            if (!(M[c] & DigitBit(d)) || !FollowNested(b, pairs, c, d, trail, why))
                continue;
            // Leave out each inner contradiction the breakdown can do without.
            for (int i = 0; i < trail.Count;) {
                TContradiction whyWithout;
                if (Replay(b, c, d, trail, i, shorter, whyWithout)) {
                    std::swap(trail, shorter);
                    why = whyWithout;
                } else {
                    ++i;
                }
            }
            if (SearchStopped())
                return UnlessStopped(false);
            if (trail.Count > MaxInnerContradictions)
                continue;
            Move.Strike(c, DigitBit(d));
            Move.AssumeCell = c;
            Move.AssumeDigit = d;
            Move.Why = why;
            Move.Reason(c, DigitBit(d));
            Move.InnerCount = trail.Count;
            for (int i = 0; i < trail.Count; ++i) {
                const TInnerContradiction& s = Item(trail.Steps, i);
                Item(Move.Inner, i) = s;
                Move.Link(s.Cell, DigitBit(s.Digit));
            }
            if (Move.Found())
                return true;
        }
    }
    return UnlessStopped(false);
}

} // namespace brenlow
