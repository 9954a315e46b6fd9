// The main window's commands in one table: for each its caption, tooltip,
// spoken name and when it can be given, and the keys that give it. The
// buttons and links take their words from here, the key reader (BL_Keys.h)
// reads the keys from here, and the main window runs each command with the
// handler of its id (TMainForm::Run, a switch the compiler holds complete).
// A new key command is its id (BL_Command.h), its keys in the key table
// (BL_CommandTable.cpp), its handler and its line in the README's key
// table, which a test compares with the keys.
#pragma once

#include "BL_Command.h"

#include <Qt>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace brenlow {

// What the commands' availability depends on.
struct TCommandState {
    bool CellSelected = false;    // a cell of the grid is selected
    bool RestorePointSet = false; // Set restore point was pressed once
};

struct TCommandRow {
    TCommand Command;
    const char* Caption = nullptr; // on its button or link; "|" breaks a button's line
    const char* Tooltip = nullptr;
    const char* Spoken = nullptr; // the name a screen reader gives its button
    // Whether its button can be pressed now.
    bool (*Enabled)(const TCommandState&) = [](const TCommandState&) { return true; };
};

// How a key's modifiers (Shift, Ctrl, Alt; the others are not looked at)
// must be for the key to give its command.
enum class TModifiers : std::uint8_t {
    Any,        // whatever they are
    Unmodified, // none of them
    Exactly,    // just those of the row
};

// One key of the key table; rows for the same key are tried in order and
// the first that fits gives the command.
struct TKeyRow {
    const char* Name; // as the README's key table names it: "Ctrl+V", "arrow keys", "1 to 9"
    int QtKey;
    TModifiers Match;
    Qt::KeyboardModifiers Modifiers; // with TModifiers::Exactly
    TCommand Command;
    int Keys = 1; // a run of keys from QtKey on, each giving the digit after the last
};

// The row of Command; a row without words for a command that has none.
[[nodiscard]] const TCommandRow& CommandRow(TCommand Command);

// The keys of the main window, in the order they are tried.
[[nodiscard]] std::span<const TKeyRow> KeyRows();

// The names of the keys that give a command with this id ("H"; "Ctrl+Y",
// "Ctrl+Shift+Z"), in the key table's order, each once.
[[nodiscard]] std::vector<std::string_view> KeyNamesOf(TCommandId Id);

} // namespace brenlow
