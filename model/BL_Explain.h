// Plain-English sentences for the moves: what brenlow-solve --explain prints
// and what the window says to a screen reader. Made from the marks a move's
// hint left on the grid, never from a search of their own.
#pragma once

#include "BL_Sudoku.h"

#include <array>
#include <string>

namespace brenlow {

// The marks of one hint, cell by cell, as the step after it will act on them.
struct TMoveMarks {
    struct TCell {
        TDigits Digits;       // before the step
        int HintDigit = 0;
        TDigits Strikes;
        TDigits Reasons;
        bool Unit = false;    // fmHintUnit
        std::uint16_t Links = 0; // candidates a chain reads as false
        friend bool operator==(const TCell&, const TCell&) = default;
    };
    std::array<TCell, geometry::CellCount> Cells;
    // False when the step had no hint of its own (the one after the switch
    // to candidates): the marks then hold only what the step changed.
    bool FromHint = true;
    // An advanced rule's sentence, which its search made (its marks alone
    // cannot tell a chain's order).
    std::string Advanced;

    void Capture(const TSudoku& Grid);
    friend bool operator==(const TMoveMarks&, const TMoveMarks&) = default;
    // The changes of a step without a hint: placed digits as hint digits,
    // removed ones as strikes.
    void CaptureChanges(const std::array<TDigits, geometry::CellCount>& Before, const TSudoku& Grid);
};

// The sentence for a move of Rule with those marks: "Row 1 can hold 4 only
// in r1c5: place 4 in r1c5." and the like.
[[nodiscard]] std::string ExplainSentence(TRuleId Rule, const TMoveMarks& Marks);

// Appends "move N: <sentence>\n" for a move of Rule with those marks.
void ExplainMove(int Move, TRuleId Rule, const TMoveMarks& Marks, std::string& Out);

struct TAdvancedMove;
// The sentence of what an advanced rule found on Cells.
[[nodiscard]] std::string DescribeAdvancedMove(TRuleId Rule, const TAdvancedMove& Move, const TCellMasks& Cells);

// The sentence that announces the switch to candidates, and its line.
[[nodiscard]] std::string SwitchSentence();
void ExplainSwitch(std::string& Out);

} // namespace brenlow
