// Forcing chains: an assumption followed by propagation, in every case
// (each digit of a cell, each place of a digit in a unit) or to a
// contradiction.
#include "BL_Propagate.h"
#include "BL_RuleTable.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// The first pattern of the rule table that applies, applied: the further
// step of the propagation that follows an assumption with the patterns.
bool OnePattern(TCellMasks& M)
{
    static thread_local TMove move;
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier != TRuleTier::Pattern)
            continue;
        move.Clear();
        if (!e.FindOnMasks(M, move))
            continue;
        move.ForEachStruck([&](int c, std::uint16_t Digits) { M[c] = static_cast<std::uint16_t>(M[c] & ~Digits); });
        if (move.PlaceCell >= 0)
            M[move.PlaceCell] = DigitBit(move.PlaceDigit);
        return true;
    }
    return false;
}

// What the forcing chains follow an assumption with: singles, box-line
// overlaps and subsets, what the eleven rules do; then the same with the
// patterns.
constexpr TPropagation Basic{.BoxLine = true, .Subsets = true};
constexpr TPropagation WithPatterns{.BoxLine = true, .Subsets = true, .Further = &OnePattern};

// Follows each branch of an assumption (Branch(k, masks) sets branch k up)
// and keeps what all of them agree on; false when a branch contradicts
// itself (the contradiction form tells those) or they agree on nothing.
template <class TSetUp>
bool Branches(const TCellMasks& M, std::uint16_t Ways, const TPropagation& Depth, const TSetUp& SetUp, TMove& Move)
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
            Move.Place(c, std::countr_zero(any[c]));
            return true;
        }
    for (int c = 0; c < CellCount; ++c) {
        const std::uint16_t gone = static_cast<std::uint16_t>(M[c] & ~any[c]);
        if (IsOpen(M[c]) && gone != 0) {
            Move.Strike(c, gone);
            return true;
        }
    }
    return false;
}

} // namespace

// Each digit of a cell assumed in turn: what follows in every case holds.
// Cells of two digits first, then three, and so on.
bool FindCellForcingChain(const TCellMasks& M, TMove& Move)
{
    for (const TPropagation* depth : {&Basic, &WithPatterns})
        for (int n = 2; n <= 9; ++n)
            for (int c = 0; c < CellCount; ++c) {
                if (Pop(M[c]) != n)
                    continue;
                const auto setUp = [c](int D, TCellMasks& B) { B[c] = DigitBit(D); };
                if (Branches(M, M[c], *depth, setUp, Move)) {
                    Move.AssumeCell = c;
                    Move.Branches = M[c];
                    Move.SetReason(c, M[c]);
                    return true;
                }
            }
    return false;
}

// Each place of a digit in a unit assumed in turn: what follows in every case holds.
bool FindUnitForcingChain(const TCellMasks& M, TMove& Move)
{
    const TCandidateView v(M);
    for (const TPropagation* depth : {&Basic, &WithPatterns})
        for (int n = 2; n <= 9; ++n)
            for (int u = 0; u < UnitCount; ++u)
                for (int d = 1; d <= 9; ++d) {
                    const std::uint16_t places = v.Places[u][d];
                    if (Pop(places) != n)
                        continue;
                    const auto setUp = [u, d](int K, TCellMasks& B) { B[UnitMembers[u][K]] = DigitBit(d); };
                    if (Branches(M, places, *depth, setUp, Move)) {
                        Move.AssumeUnit = u;
                        Move.AssumeDigit = d;
                        Move.Branches = places;
                        for (int k = 0; k < 9; ++k)
                            if (places & (1U << k))
                                Move.Reason(UnitMembers[u][k], DigitBit(d));
                        Move.ShadeUnit(u);
                        return true;
                    }
                }
    return false;
}

// A candidate assumed true (or false) whose consequences contradict
// themselves: it is false (true).
bool FindContradictionChain(const TCellMasks& M, TMove& Move)
{
    for (const TPropagation* depth : {&Basic, &WithPatterns})
        for (int c = 0; c < CellCount; ++c) {
            if (!IsOpen(M[c]))
                continue;
            for (int d = 1; d <= 9; ++d) {
                if (!(M[c] & DigitBit(d)))
                    continue;
                for (bool assumeFalse : {false, true}) {
                    TCellMasks branch = M;
                    branch[c] = assumeFalse ? static_cast<std::uint16_t>(M[c] & ~DigitBit(d)) : DigitBit(d);
                    TContradiction why;
                    if (Propagate(branch, *depth, why))
                        continue;
                    if (assumeFalse) {
                        Move.Place(c, d);
                    } else {
                        Move.Strike(c, DigitBit(d));
                    }
                    Move.AssumeCell = c;
                    Move.AssumeDigit = d;
                    Move.AssumeFalse = assumeFalse;
                    Move.Why = why;
                    Move.Reason(c, DigitBit(d));
                    return true;
                }
            }
        }
    return false;
}

namespace {

// The inner contradictions a nested assumption used, in order.
struct TTrail {
    std::array<TInnerContradiction, CellCount * 9> Steps;
    int Count = 0;
};

// Assumes Digit in Cell and follows it with the basic propagation and,
// inside that branch, the plain contradiction test: a candidate of the
// branch whose own assumption breaks down leaves the branch, and the
// propagation goes on, until the branch breaks down (true, told in Why) or
// nothing changes. Ends: every round that goes on removes a digit.
bool FollowNested(const TCellMasks& M, int Cell, int Digit, TTrail& Trail, TContradiction& Why)
{
    Trail.Count = 0;
    TCellMasks branch = M;
    branch[Cell] = DigitBit(Digit);
    if (!Propagate(branch, Basic, Why))
        return true;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < CellCount; ++c)
            for (std::uint16_t b = branch[c]; IsOpen(branch[c]) && b != 0; b &= static_cast<std::uint16_t>(b - 1)) {
                const int d = std::countr_zero(b);
                if (!(branch[c] & DigitBit(d)))
                    continue;
                TCellMasks inner = branch;
                inner[c] = DigitBit(d);
                TContradiction innerWhy;
                if (Propagate(inner, Basic, innerWhy))
                    continue;
                Trail.Steps[static_cast<std::size_t>(Trail.Count++)] = {c, d, innerWhy};
                branch[c] = static_cast<std::uint16_t>(branch[c] & ~DigitBit(d));
                if (!Propagate(branch, Basic, Why))
                    return true;
                changed = true;
            }
    }
    return false;
}

// Follows the assumption again with the inner contradictions of Steps
// alone, but for step Skip, each checked before it is used; true when the
// branch still breaks down, with the steps it used in Out.
bool Replay(const TCellMasks& M, int Cell, int Digit, const TTrail& Steps, int Skip, TTrail& Out,
            TContradiction& Why)
{
    Out.Count = 0;
    TCellMasks branch = M;
    branch[Cell] = DigitBit(Digit);
    if (!Propagate(branch, Basic, Why))
        return true;
    for (int i = 0; i < Steps.Count; ++i) {
        const TInnerContradiction& s = Steps.Steps[static_cast<std::size_t>(i)];
        if (i == Skip || !(branch[s.Cell] & DigitBit(s.Digit)))
            continue;
        TCellMasks inner = branch;
        inner[s.Cell] = DigitBit(s.Digit);
        TContradiction innerWhy;
        if (Propagate(inner, Basic, innerWhy))
            return false;
        Out.Steps[static_cast<std::size_t>(Out.Count++)] = {s.Cell, s.Digit, innerWhy};
        branch[s.Cell] = static_cast<std::uint16_t>(branch[s.Cell] & ~DigitBit(s.Digit));
        if (!Propagate(branch, Basic, Why))
            return true;
    }
    return false;
}

} // namespace

// A candidate assumed true, followed with the basic rules and, inside that,
// with the plain contradiction test, until it breaks down: it is false. The
// inner contradictions it names are cut down to those the breakdown needs.
bool FindNestedContradiction(const TCellMasks& M, TMove& Move)
{
    static thread_local TTrail trail, shorter;
    for (int c = 0; c < CellCount; ++c) {
        if (!IsOpen(M[c]))
            continue;
        for (int d = 1; d <= 9; ++d) {
            TContradiction why;
            if (!(M[c] & DigitBit(d)) || !FollowNested(M, c, d, trail, why))
                continue;
            // Leave out each inner contradiction the breakdown can do without.
            for (int i = 0; i < trail.Count;) {
                TContradiction whyWithout;
                if (Replay(M, c, d, trail, i, shorter, whyWithout)) {
                    std::swap(trail, shorter);
                    why = whyWithout;
                } else {
                    ++i;
                }
            }
            if (trail.Count > MaxInnerContradictions)
                continue;
            Move.Strike(c, DigitBit(d));
            Move.AssumeCell = c;
            Move.AssumeDigit = d;
            Move.Why = why;
            Move.Reason(c, DigitBit(d));
            Move.InnerCount = trail.Count;
            for (int i = 0; i < trail.Count; ++i) {
                const TInnerContradiction& s = trail.Steps[static_cast<std::size_t>(i)];
                Move.Inner[static_cast<std::size_t>(i)] = s;
                Move.Link(s.Cell, DigitBit(s.Digit));
            }
            return true;
        }
    }
    return false;
}

} // namespace brenlow
