// Hidden and naked subsets of two to five digits.
//
// Both searches walk the N-element combinations of a unit in lexicographic
// order, depth first, carrying the union of the elements chosen so far as a
// 9-bit mask. A branch is cut as soon as an element fails its test or the
// union grows past N, which skips exactly the combinations that extend that
// beginning; the order of the rest is unchanged. Nothing is allocated: the
// recursion is at most five deep.
#include "BL_Rules.h"

#include <bit>

namespace brenlow {

using namespace geometry;

namespace {

// Walks the combinations of N items out of 0..8 (item i stands for digit i+1
// in the hidden search and for member i in the naked one). Sets[i] is the set
// an item adds to the union, Allowed[i] whether item i may stand at position
// Depth (Allowed(i, Depth)). Visit(chosen, union) is called for every
// complete combination whose union has at most N members; a true result ends
// the walk with true.
template <class TAllowed, class TVisit>
bool WalkCombinations(const std::uint16_t (&Sets)[9], int N, int From, int Depth, std::uint16_t Chosen,
                      std::uint16_t Union, const TAllowed& Allowed, const TVisit& Visit)
{
    for (int i = From; i <= 9 - (N - Depth); ++i) {
        if (!Allowed(i, Depth))
            continue;
        const std::uint16_t merged = Union | Sets[i];
        if (Pop(merged) > N)
            continue;
        const std::uint16_t chosen = Chosen | static_cast<std::uint16_t>(1U << i);
        if (Depth + 1 == N) {
            if (Visit(chosen, merged))
                return true;
        } else if (WalkCombinations(Sets, N, i + 1, Depth + 1, chosen, merged, Allowed, Visit)) {
            return true;
        }
    }
    return false;
}

// The move of a subset in unit U: every member is shaded, the subset's
// Members (bit k) get Digits (bit d) as their reason, and the members in
// Targets lose whatever digits of Drop they hold.
void SubsetMove(int U, std::uint16_t Members, std::uint16_t Digits, std::uint16_t Targets, std::uint16_t Drop,
                const TGridScan& Scan, TMove& Move)
{
    Move.Units[0] = U;
    Move.ShadeUnit(U);
    for (int k = 0; k < 9; ++k) {
        const int c = UnitMembers[U][k];
        if ((Members >> k) & 1U)
            Move.SetReason(c, Digits);
        if ((Targets >> k) & 1U)
            Move.Strike(c, static_cast<std::uint16_t>(Scan.Mask[c] & Drop));
    }
}

// Unit U, digits D (bit d), positions P (bit k): the hidden combination
// removes every other digit from the cells at P, if any has one.
bool HiddenMove(int U, std::uint16_t D, std::uint16_t P, const TGridScan& Scan, TMove& Move)
{
    const auto others = static_cast<std::uint16_t>(AllDigits & ~D);
    bool any = false;
    for (const int k : BitsOf(P))
        if (Scan.Mask[UnitMembers[U][k]] & others) {
            any = true;
            break;
        }
    if (any)
        SubsetMove(U, P, D, P, others, Scan, Move);
    return any;
}

// Unit U, members C (bit k), digits D (bit d): the naked combination removes
// D from every other cell of the unit, if any holds one of them.
bool NakedMove(int U, std::uint16_t C, std::uint16_t D, const TGridScan& Scan, TMove& Move)
{
    const auto outside = static_cast<std::uint16_t>(~C & AllMembers);
    bool any = false;
    for (const int k : BitsOf(outside))
        if (Scan.Mask[UnitMembers[U][k]] & D) {
            any = true;
            break;
        }
    if (any)
        SubsetMove(U, C, D, outside, D, Scan, Move);
    return any;
}

template <bool Listing> bool HiddenSubsetWalk(const TSudoku&, TGridScan& Scan, TMove& Move)
{
    Scan.NeedPlaces();
    Scan.SubsetsFree.ForgetStale();
    for (int n = 2; n <= 5; ++n) {
        // A unit found free of these subsets stays so until its cells change.
        auto& checked = Item(Scan.SubsetsFree.Hidden, n - 2);
        for (const int u : BitsOf(~checked & ((1U << UnitCount) - 1))) {
            std::uint16_t places[9];
            for (int i = 0; i < 9; ++i)
                places[i] = Scan.Places[u][i + 1];
            const auto allowed = [&](int i, int) { return Pop(places[i]) >= 2; };
            bool any = false;
            const auto visit = [&](std::uint16_t Chosen, std::uint16_t Union) {
                if (!HiddenMove(u, static_cast<std::uint16_t>(Chosen << 1), Union, Scan, Move))
                    return false;
                if constexpr (Listing)
                    any = true;
                return Ends<Listing>(Move);
            };
            if (WalkCombinations(places, n, 0, 0, 0, 0, allowed, visit))
                return true;
            if (!any) // one whose subsets were walked past is not free of them
                checked |= 1U << u;
        }
    }
    return false;
}

} // namespace

// N digits of a unit that only N cells hold: those cells lose every other digit.
bool HiddenSubset(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? HiddenSubsetWalk<false>(Grid, Scan, Move)
                                : HiddenSubsetWalk<true>(Grid, Scan, Move);
}

namespace {

template <bool Listing> bool NakedSubsetWalk(const TSudoku&, TGridScan& Scan, TMove& Move)
{
    Scan.SubsetsFree.ForgetStale();
    for (int n = 2; n <= 5; ++n) {
        // A unit found free of these subsets stays so until its cells change.
        auto& checked = Item(Scan.SubsetsFree.Naked, n - 2);
        for (const int u : BitsOf(~checked & ((1U << UnitCount) - 1))) {
            std::uint16_t digits[9];
            const bool clean = (Scan.HeldTwice[u] & Scan.ValueMask[u]) == 0;
            std::uint16_t wide = 0, usable = 0; // members of two digits or more; members a subset may take
            for (int k = 0; k < 9; ++k) {
                const int c = UnitMembers[u][k];
                digits[k] = Scan.Mask[c];
                if (Scan.Count[c] >= 2)
                    wide = static_cast<std::uint16_t>(wide | (1U << k));
                if (!clean || Scan.Count[c] != 1)
                    usable = static_cast<std::uint16_t>(usable | (1U << k));
            }
            if (wide == 0) {
                checked |= 1U << u;
                continue;
            }
            const auto allowed = [&](int k, int) { return ((usable >> k) & 1U) != 0; };
            bool any = false;
            const auto visit = [&](std::uint16_t Chosen, std::uint16_t Union) {
                if ((Chosen & wide) == 0 || !NakedMove(u, Chosen, Union, Scan, Move))
                    return false;
                if constexpr (Listing)
                    any = true;
                return Ends<Listing>(Move);
            };
            if (WalkCombinations(digits, n, 0, 0, 0, 0, allowed, visit))
                return true;
            if (!any) // one whose subsets were walked past is not free of them
                checked |= 1U << u;
        }
    }
    return false;
}

} // namespace

// N cells of a unit that hold only N digits together: the rest of the unit
// loses those digits. One of the cells holds two digits or more. Where no
// other member holds a value of the unit, a value cell is left out: with
// it, the others are a smaller subset that makes the same change.
bool NakedSubset(const TSudoku& Grid, TGridScan& Scan, TMove& Move)
{
    return Move.Sink == nullptr ? NakedSubsetWalk<false>(Grid, Scan, Move)
                                : NakedSubsetWalk<true>(Grid, Scan, Move);
}

} // namespace brenlow
