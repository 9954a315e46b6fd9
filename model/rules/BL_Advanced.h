// The advanced rules: patterns (fish, wings, colouring), chains (X-chains,
// XY-chains, alternating inference chains) and forcing chains. They run only
// after the eleven rules find nothing, and only when asked for. Each is a
// plain function over the cells' digits as masks that finds its first
// instance and writes it into a move record; the grid turns that into marks
// (hint) or changes (step). Every move follows from the digits alone: none
// assumes that the puzzle has exactly one solution.
#pragma once

#include "BL_Bits.h"
#include "BL_CellSet.h"
#include "BL_Move.h"

#include <array>
#include <cstdint>

namespace brenlow {

// A rule's search on masks: true and Move filled in when it finds an
// instance that changes the grid. Cells are the digits of every cell in
// candidate mode. What each fills in besides the change and its marks:
//   fish: Digit, Base and Cover; finned fish also the fins (Sets[0]) and
//     their box (Units[0]);
//   Empty Rectangle: Digit; Units = the box, the line of the strong link;
//     Cells = the link's end in the box's row or column, its other end, and
//     the cell where the box's row and column cross;
//   Skyscraper, 2-String Kite: Digit, and the four cells as a chain from one
//     far end to the other;
//   XY-Wing, XYZ-Wing: Cells = pivot, pincers; OtherDigit the digit removed;
//   W-Wing: Cells = the pair, then the link's ends; Digit the linked digit,
//     OtherDigit the one removed, Units[0] the unit of the strong link;
//   colouring: Digit; the two colours as reasons and links; the wrap's two
//     cells of one colour that see each other in Cells;
//   chains: the chain;
//   pattern overlay: Digit;
//   Sue de Coq: Sets = the crossing's cells, the line's, the box's; Units =
//     the line, the box;
//   ALS-XZ: Sets and Units = the two sets and their units, Restricted = the
//     linking digit (and the second, else 0);
//   ALS-XY-Wing: Sets and Units = the two wings and the pivot, Restricted =
//     the digits that link each wing to the pivot;
//   forcing chains: the assumption, and for a contradiction how it broke down;
//   nested contradiction: the same, and the inner contradictions it used.
using TMaskFinder = bool (*)(const TCellMasks& Cells, TMove& Move);

bool FindXWing(const TCellMasks& Cells, TMove& Move);
bool FindSwordfish(const TCellMasks& Cells, TMove& Move);
bool FindJellyfish(const TCellMasks& Cells, TMove& Move);
bool FindFinnedXWing(const TCellMasks& Cells, TMove& Move);
bool FindFinnedSwordfish(const TCellMasks& Cells, TMove& Move);
bool FindFinnedJellyfish(const TCellMasks& Cells, TMove& Move);
bool FindSkyscraper(const TCellMasks& Cells, TMove& Move);
bool FindTwoStringKite(const TCellMasks& Cells, TMove& Move);
bool FindEmptyRectangle(const TCellMasks& Cells, TMove& Move);
bool FindXYWing(const TCellMasks& Cells, TMove& Move);
bool FindXYZWing(const TCellMasks& Cells, TMove& Move);
bool FindWWing(const TCellMasks& Cells, TMove& Move);
bool FindColourTrap(const TCellMasks& Cells, TMove& Move);
bool FindColourWrap(const TCellMasks& Cells, TMove& Move);
bool FindXChain(const TCellMasks& Cells, TMove& Move);
bool FindXYChain(const TCellMasks& Cells, TMove& Move);
bool FindSueDeCoq(const TCellMasks& Cells, TMove& Move);
bool FindAlsXz(const TCellMasks& Cells, TMove& Move);
bool FindAlsXyWing(const TCellMasks& Cells, TMove& Move);
bool FindAlternatingChain(const TCellMasks& Cells, TMove& Move);
bool FindAlsChain(const TCellMasks& Cells, TMove& Move);
bool FindPatternOverlay(const TCellMasks& Cells, TMove& Move);
bool FindCellForcingChain(const TCellMasks& Cells, TMove& Move);
bool FindUnitForcingChain(const TCellMasks& Cells, TMove& Move);
bool FindContradictionChain(const TCellMasks& Cells, TMove& Move);
bool FindNestedContradiction(const TCellMasks& Cells, TMove& Move);

// What the searches share: the cells each digit is a candidate of, and the
// places of each digit in each unit (bit k: member k holds it as a
// candidate). Cells that hold a value count for neither.
struct TCandidateView {
    std::array<TCellSet, 10> Holders{};
    std::array<std::array<std::uint16_t, 10>, geometry::UnitCount> Places{};

    explicit TCandidateView(const TCellMasks& M)
    {
        for (int u = 0; u < geometry::UnitCount; ++u)
            for (int k = 0; k < 9; ++k) {
                const std::uint16_t m = M[geometry::UnitMembers[u][k]];
                if (!IsOpen(m))
                    continue;
                for (const int d : BitsOf<std::uint16_t>(m))
                    Places[u][d] |= static_cast<std::uint16_t>(1U << k);
            }
        for (int c = 0; c < geometry::CellCount; ++c)
            if (IsOpen(M[c]))
                for (const int d : BitsOf<std::uint16_t>(M[c]))
                    Holders[d].Add(c);
    }
};

// The search of a pattern of one digit on a view of the grid, limited to
// the digits of Digits (bit d for digit d): the instance that the rule's
// search on the masks finds first among those digits, or false. What it
// finds for a digit depends on the digit's holders alone, so a digit whose
// holders showed nothing once shows nothing again; the forcing chains'
// propagation skips such digits.
using TDigitFinder = bool (*)(const TCandidateView& View, std::uint16_t Digits, TMove& Move);

bool FindXWingOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindSwordfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindJellyfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindFinnedXWingOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindFinnedSwordfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindFinnedJellyfishOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindSkyscraperOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindTwoStringKiteOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindEmptyRectangleOnDigits(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindColourTrapOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);
bool FindColourWrapOn(const TCandidateView& View, std::uint16_t Digits, TMove& Move);

// Strikes D from every cell of Cells; true when there was one.
inline bool StrikeAll(TMove& Move, const TCellSet& Cells, int D)
{
    Move.StrikeAll(Cells, D);
    return !Cells.Empty();
}

// Shades every unit of Units (bit u for unit u).
inline void ShadeUnits(TMove& Move, std::uint32_t Units)
{
    for (const int u : BitsOf(Units))
        Move.ShadeUnit(u);
}

} // namespace brenlow
