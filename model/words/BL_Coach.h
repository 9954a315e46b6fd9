// The coach's questions about one cell: what logic says about it now (the
// ask), and whether the digit a player put there follows from the grid as
// it was (the check of the player's own digit). Neither ever looks at the
// solution: both are answered by the moves of the rules alone.
#pragma once

#include "BL_Driver.h"
#include "BL_MoveList.h"

#include <string>

namespace brenlow {

// What the rules say about Cell (with Digit > 0, about that candidate of it).
struct TCellAnswer {
    enum class TKind : std::uint8_t {
        Move,     // a move now decides it: Rule and Move (the switch to candidates
                  // for a candidate it leaves out)
        Later,    // the driver's way reaches one after MovesBefore moves; First is the first of them
        Never,    // the rules stop (or the grid fills) before any move decides it
        Filled,   // the cell holds a value already
        NoDigit,  // Digit is no candidate of the cell
        Stopped,  // the search was stopped: nothing is known
    } Kind = TKind::Never;
    TRuleId Rule = TRuleId::None;
    TMove Move;
    int MovesBefore = 0;
    TRuleId FirstRule = TRuleId::None;
    TMove First;
};

// The first move the rules list now (BL_MoveList.h) that places a digit in
// Cell or strikes one of its candidates (with Digit > 0: decides that
// candidate); else the driver's moves, on a copy, until one position lists
// such a move. Driver says which rules run.
[[nodiscard]] TCellAnswer AskAboutCell(const TSudoku& Grid, const TDriver& Driver, int Cell, int Digit = 0);

// Whether Move, found on Grid, decides Cell (Digit 0) or that candidate of
// it: MoveTouches, or the candidate left as the cell's one digit.
[[nodiscard]] bool MoveDecides(const TMove& Move, const TSudoku& Grid, int Cell, int Digit = 0);

// An answer other than Move in words: "Nothing decides row 3, column 5 yet.
// 4 moves elsewhere come first; the first is r1c6 = 1 (cross-hatching).",
// "The rules do not reach row 3, column 5."; for Move the words that open
// its hint, "For row 3, column 5:".
[[nodiscard]] std::string CellAnswerWords(const TCellAnswer& Answer, int Cell, int Digit = 0);

// Whether one move of the rules on Before places Digit in Cell: the rule and
// its move, or None. Before the switch to candidates the candidates' rules
// have their say too, and in candidate mode the values' peers lose their
// digits first (the bookkeeping a player does without thinking).
struct TDigitProof {
    TRuleId Rule = TRuleId::None;
    TMove Move;
};
[[nodiscard]] TDigitProof ProveDigit(const TSudoku& Before, bool AdvancedRules, int Cell, int Digit);

// "Proven: cross-hatching in box 2." or "Not proven from the grid as it
// was. Hint shows the next move." The same words for a wrong digit and for
// a right one that does not follow yet.
[[nodiscard]] std::string DigitProofWords(const TDigitProof& Proof, int Digit);

// "row 3, column 5"
[[nodiscard]] std::string CellInWords(int Cell);

} // namespace brenlow
