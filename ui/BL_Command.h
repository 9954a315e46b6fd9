// What a key, a button or a link of the main window asks for. The command
// table (BL_CommandTable.h) gives each its words and its keys, the window's
// layout gives each button and link one, and the main window runs them
// (TMainForm::Run).
#pragma once

#include <cstdint>

namespace brenlow {

enum class TCommandId : std::uint8_t {
    None,
    EnterDigit, // toggles Digit (1..9) in the selected cell; 0 clears it
    MoveLeft,
    MoveUp,
    MoveRight,
    MoveDown,
    Hint,
    Step,
    Solve,
    Verify,
    Select,
    ClearAll,
    Save,
    Restore,
    Reset,
    Paste,
    Copy,
    Undo,
    Redo,
    About,
    Website,
    Close,
    SayRow,    // speaks the selected cell's row, column or box in one sentence
    SayColumn,
    SayBox,
    SayCell, // speaks what the selected cell may hold and why not the rest
    JumpToEmpty,     // selects the next (or the previous) cell without a value, in reading order
    ToggleShortWords, // hint and step sentences without their reasons, cell names without "selected"
    SayNextPart,     // speaks the next link or step of the hint's words
    SayPreviousPart, // and the one before
    Nudge,           // where to look for the next move, then what makes it, then the hint
    Ask,             // what the rules say about the selected cell; a digit next asks about that candidate
    Justify,         // whether the selected cell's digit follows from the grid as it was before it
    NextBranch,      // the walk through a forcing chain's branches: on to the next branch
};

struct TCommand {
    TCommandId Id = TCommandId::None;
    int Digit = 0; // EnterDigit's digit; the moves: 3 for a box at a time; JumpToEmpty: +1 or -1
    friend constexpr bool operator==(TCommand, TCommand) = default;
};

} // namespace brenlow
