// The keyboard's commands. A key counts as the key it is, not as the
// character it types at the moment: Shift, Ctrl and Alt are not looked at
// for the digits and letters, so Shift+3 is 3, and on a layout whose digit
// row types other characters unshifted (French: & é " ' ( - è _ ç) both
// levels are digits. The editing keys are Ctrl+V and Shift+Insert (paste),
// Ctrl+Insert (copy), Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo).
#pragma once

#include "BL_Command.h"

#include <Qt>

#include <optional>

class QKeyEvent;

namespace brenlow {

// The command of a Qt key as the key's character names it, with these
// modifiers; none for keys outside the table.
[[nodiscard]] std::optional<TCommand> CommandOfKey(int QtKey, Qt::KeyboardModifiers Modifiers);

// Reads key presses as commands; it keeps what the X server said about the
// last key, which one press, seen several times on its way to the focused
// widget, asks about again and again.
class TKeyReader {
public:
    // The command of a key press: the editing keys, then the letters and
    // arrows by the key's character, the digits by the physical key where
    // the character is no digit.
    [[nodiscard]] std::optional<TCommand> CommandOf(const QKeyEvent& Key);

    // The digit (1..9) a physical key carries at any of its shift levels,
    // found from the platform's key code (an X11 keycode) and the keysym it
    // typed, else 0. On X11 the layout in force is asked; elsewhere the
    // standard places of the digit row and the keypad are used.
    [[nodiscard]] int DigitOfPhysicalKey(unsigned NativeScanCode, unsigned NativeKeySym);

private:
    unsigned FLastKeycode = 0;
    unsigned FLastKeySym = 0;
    int FLastDigit = -1; // -1: not asked yet, or the server could not be asked
};

} // namespace brenlow
