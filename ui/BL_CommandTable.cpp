/*
 * Holds the two constant tables behind the main window's commands, one with the words of buttons
 * and links and one with keys, and answers lookups in them. The tables meet only in TCommand: a
 * key row names the command it gives, and that command's words, if it has a button or link, are
 * found by searching the first table. Uniqueness in the first table is proved while compiling,
 * whereas the second may give one command several keys and depends on the order of its rows.
 * Nothing here changes at run time, so the references, spans and names handed out stay valid.
 */
#include "BL_CommandTable.h"

#include <algorithm>
#include <iterator>

namespace brenlow {

namespace {

using enum TCommandId;
using enum TModifiers;

// A condition is a plain function so that a constant row can hold its address. A row that names
// none keeps the default from TCommandRow, which answers true whatever the state, as for Verify.
bool WithCellSelected(const TCommandState& State) { return State.CellSelected; }
bool WithRestorePoint(const TCommandState& State) { return State.RestorePointSet; }

// The pad's digits, its Clear field, the command buttons, the links and the
// close box.
constexpr TCommandRow Commands[] = {
    {{EnterDigit, 1}, "1", nullptr, "1", WithCellSelected},
    {{EnterDigit, 2}, "2", nullptr, "2", WithCellSelected},
    {{EnterDigit, 3}, "3", nullptr, "3", WithCellSelected},
    {{EnterDigit, 4}, "4", nullptr, "4", WithCellSelected},
    {{EnterDigit, 5}, "5", nullptr, "5", WithCellSelected},
    {{EnterDigit, 6}, "6", nullptr, "6", WithCellSelected},
    {{EnterDigit, 7}, "7", nullptr, "7", WithCellSelected},
    {{EnterDigit, 8}, "8", nullptr, "8", WithCellSelected},
    {{EnterDigit, 9}, "9", nullptr, "9", WithCellSelected},
    {{EnterDigit, 0}, "Clear|field", "Removes all digits from the currently selected Sudoku field", "Clear field",
     WithCellSelected},
    {{Select}, "Select|Sudoku", "Click here to select a different Sudoku", "Select Sudoku"},
    {{ClearAll}, "Clear|Sudoku", "Clears all fields of the Sudoku", "Clear Sudoku"},
    {{Save}, "Set restore|point", "Saves the current Sudoku, so that it can be restored later", "Set restore point"},
    {{Restore}, "Restore|Sudoku", "Restores the last saved Sudoku", "Restore Sudoku", WithRestorePoint},
    {{Reset}, "Reset|Sudoku", "Resets the current Sudoku", "Reset Sudoku"},
    {{Verify}, "Verify", "Verifies that the Sudoku is valid (so far).", "Verify"},
    {{Hint}, "Hint", "Gives a hint for the next move", "Hint"},
    {{Step}, "Step", "Executes the next move", "Step"},
    {{Solve}, "Solve", "Solves the Sudoku", "Solve"},
    {{Website}}, // its caption is the web site's name, a build setting
    {{About}, "About"},
    {{Close}},
};

constexpr auto Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier;

// Order matters among rows of the same key, since the first that fits wins: an Any row placed
// above an Exactly row would swallow it. Ctrl+Left meets the Ctrl row and moves by 3, while
// Ctrl+Shift+Left fails that exact match and falls to the Any row, a single move. Shift+V fits
// neither V row and gives nothing. The first row covers nine keys, so the key three after
// Qt::Key_1 gives digit 1 + 3 = 4.
constexpr TKeyRow Keys[] = {
    {"1 to 9", Qt::Key_1, Any, {}, {EnterDigit, 1}, 9},
    {"C", Qt::Key_C, Any, {}, {EnterDigit, 0}},
    {"Delete", Qt::Key_Delete, Any, {}, {EnterDigit, 0}},
    {"Backspace", Qt::Key_Backspace, Any, {}, {EnterDigit, 0}},
    {"Ctrl+arrow keys", Qt::Key_Left, Exactly, Ctrl, {MoveLeft, 3}},
    {"arrow keys", Qt::Key_Left, Any, {}, {MoveLeft}},
    {"Ctrl+arrow keys", Qt::Key_Up, Exactly, Ctrl, {MoveUp, 3}},
    {"arrow keys", Qt::Key_Up, Any, {}, {MoveUp}},
    {"Ctrl+arrow keys", Qt::Key_Right, Exactly, Ctrl, {MoveRight, 3}},
    {"arrow keys", Qt::Key_Right, Any, {}, {MoveRight}},
    {"Ctrl+arrow keys", Qt::Key_Down, Exactly, Ctrl, {MoveDown, 3}},
    {"arrow keys", Qt::Key_Down, Any, {}, {MoveDown}},
    {"H", Qt::Key_H, Any, {}, {Hint}},
    {"S", Qt::Key_S, Any, {}, {Step}},
    {"K", Qt::Key_K, Any, {}, {Verify}},
    {"R", Qt::Key_R, Any, {}, {SayRow}},
    {"Ctrl+V", Qt::Key_V, Exactly, Ctrl, {Paste}},
    {"V", Qt::Key_V, Unmodified, {}, {SayColumn}},
    {"B", Qt::Key_B, Any, {}, {SayBox}},
    {"W", Qt::Key_W, Any, {}, {SayCell}},
    {"Shift+E", Qt::Key_E, Exactly, Shift, {JumpToEmpty, -1}},
    {"E", Qt::Key_E, Any, {}, {JumpToEmpty, 1}},
    {"Q", Qt::Key_Q, Unmodified, {}, {ToggleShortWords}},
    {"Shift+L", Qt::Key_L, Exactly, Shift, {SayPreviousPart}},
    {"Ctrl+L", Qt::Key_L, Exactly, Ctrl, {NextBranch}},
    {"L", Qt::Key_L, Any, {}, {SayNextPart}},
    {"N", Qt::Key_N, Unmodified, {}, {Nudge}},
    {"A", Qt::Key_A, Unmodified, {}, {Ask}},
    {"J", Qt::Key_J, Unmodified, {}, {Justify}},
    {"Shift+Insert", Qt::Key_Insert, Exactly, Shift, {Paste}},
    {"Ctrl+Insert", Qt::Key_Insert, Exactly, Ctrl, {Copy}},
    {"Ctrl+Z", Qt::Key_Z, Exactly, Ctrl, {Undo}},
    {"Ctrl+Shift+Z", Qt::Key_Z, Exactly, Ctrl | Shift, {Redo}},
    {"Ctrl+Y", Qt::Key_Y, Exactly, Ctrl, {Redo}},
};

// Each command has one row at most.
constexpr bool CommandsAreUnique()
{
    // Compares each row with those before it, so every pair is met once. Id and digit both count,
    // which lets the ten EnterDigit rows stand side by side; CommandRow could never reach the
    // second of two equal rows.
    for (std::size_t n = 0; n < std::size(Commands); ++n)
        for (std::size_t m = 0; m < n; ++m)
            if (Commands[m].Command == Commands[n].Command)
                return false;
    return true;
}
static_assert(CommandsAreUnique(), "one row for each command");

} // namespace

const TCommandRow& CommandRow(TCommand Command)
{
    // Static because a reference to it is returned. Its words are null, so callers must check
    // before using them, and its Enabled still answers true. {MoveLeft, 3} ends here, as the moves
    // have keys but no row of words.
    static constexpr TCommandRow none{};
    const auto* row = std::find_if(std::begin(Commands), std::end(Commands),
                                   [Command](const TCommandRow& Row) { return Row.Command == Command; });
    return row != std::end(Commands) ? *row : none;
}

std::span<const TKeyRow> KeyRows() { return Keys; }

std::vector<std::string_view> KeyNamesOf(TCommandId Id)
{
    std::vector<std::string_view> names;
    // Only the id is compared, not the digit, so EnterDigit collects "1 to 9", "C", "Delete" and
    // "Backspace". Names are compared by their characters rather than by pointer, because names
    // holds string views. An id without keys gives an empty list.
    for (const TKeyRow& key : Keys)
        if (key.Command.Id == Id && std::find(names.begin(), names.end(), key.Name) == names.end())
            names.emplace_back(key.Name);
    return names;
}

} // namespace brenlow
