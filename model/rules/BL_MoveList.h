// Every move the driver's rules can make on a grid now, not only the one the
// driver takes: the rules in the table's order, each rule's moves in its own
// order, the driver's move first.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Sudoku.h"

#include <span>
#include <vector>

namespace brenlow {

struct TListedMove {
    TRuleId Rule = TRuleId::None;
    TMove Move; // its record, as a hint of the rule shows it
};

// The moves of one grid. It keeps its space from one listing to the next.
class TMoveList {
public:
    [[nodiscard]] std::span<const TListedMove> Moves() const { return {FMoves.data(), FCount}; }
    [[nodiscard]] bool Empty() const { return FCount == 0; }
    // Whether the listing ended early: it stopped, or reached MaxMoves.
    [[nodiscard]] bool Cut() const { return FCut; }

    // A listing holds at most this many moves.
    static constexpr std::size_t MaxMoves = 2000;

private:
    friend void ListMoves(TSudoku& Grid, bool AdvancedRules, TMoveList& Out);
    friend class TRuleLister;
    std::vector<TListedMove> FMoves;
    std::size_t FCount = 0;
    bool FCut = false;
};

// Lists into Out the moves that the driver's rules can make on Grid now, as
// NextMove would try them with the advanced rules on or off: in the value
// phase the value rules' moves, or the switch to candidates when they have
// none; in the candidate phase the eleven rules' moves. When the eleven have
// none, the advanced rules' moves, tier by tier (patterns, chains, forcing
// chains, the nested one): a tier runs only when the tiers before it have
// no move, as in the driver. One rule's moves that make the same change are
// listed once, the first of them. The first move listed is the one NextMove
// finds. The grid's digits stay as they are; a stopped search (SearchStopped)
// ends the listing with what it has.
void ListMoves(TSudoku& Grid, bool AdvancedRules, TMoveList& Out);

// Whether Move places a digit in Cell or strikes one of its candidates; with
// Digit > 0, whether it decides that candidate: a digit placed in Cell, or
// Digit struck from it.
[[nodiscard]] bool MoveTouches(const TMove& Move, int Cell, int Digit = 0);

} // namespace brenlow
