// The key table's view of the keyboard: every key press becomes the
// virtual-key code of the table ($25..$28 arrows, $31..$39 digits, $61..$69
// keypad digits, $43 C, $48 H, $53 S) or 0. A key counts as the key it is,
// not as the character it types at the moment: Shift, Ctrl and Alt are not
// looked at, so Shift+3 is 3, and on a layout whose digit row types other
// characters unshifted (French: & é " ' ( - è _ ç) both levels are digits.
#pragma once

#include <Qt>

class QKeyEvent;

namespace brenlow {

// Virtual-key codes of the key table.
namespace vk {
inline constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
inline constexpr int Digit1 = 0x31, Numpad1 = 0x61;
inline constexpr int C = 0x43, H = 0x48, S = 0x53;
} // namespace vk

// The code of a Qt key as the key's character names it (0 for keys outside
// the table).
[[nodiscard]] int VirtualKeyOf(int QtKey, Qt::KeyboardModifiers Modifiers);

// The digit code a physical key carries at any of its shift levels, found
// from the platform's key code (an X11 keycode) and the keysym it typed:
// vk::Digit1 + d - 1 for the main keyboard, vk::Numpad1 + d - 1 for the
// keypad, else 0. On X11 the layout in force is asked; elsewhere the standard
// places of the digit row and the keypad are used.
[[nodiscard]] int DigitOfPhysicalKey(unsigned NativeScanCode, unsigned NativeKeySym);

// The code of a key press: the letters and arrows by the key's character,
// the digits by the physical key where the character is no digit.
[[nodiscard]] int VirtualKeyOf(const QKeyEvent& Key);

} // namespace brenlow
