#include "BL_Keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef BRENLOW_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

#include <array>

namespace brenlow {

namespace {

// X11 keycodes (evdev scan code + 8) of the keys that carry the digits on
// PC keyboards: the main row's 1..9 and the keypad's 1..9.
constexpr std::array<unsigned, 9> RowKeycodes{10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr std::array<unsigned, 9> KeypadKeycodes{87, 88, 89, 83, 84, 85, 79, 80, 81};

int DigitAtStandardPlace(unsigned Keycode)
{
    for (int d = 0; d < 9; ++d) {
        if (RowKeycodes[static_cast<std::size_t>(d)] == Keycode)
            return vk::Digit1 + d;
        if (KeypadKeycodes[static_cast<std::size_t>(d)] == Keycode)
            return vk::Numpad1 + d;
    }
    return 0;
}

#ifdef BRENLOW_HAVE_X11
// The digit among the keysyms the layout in force gives Keycode at any group
// and shift level; -1 when the X server cannot be asked.
int DigitOnX11(unsigned Keycode)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return -1;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    if (Keycode < static_cast<unsigned>(minCode) || Keycode > static_cast<unsigned>(maxCode))
        return 0;
    int perKeycode = 0;
    KeySym* syms = XGetKeyboardMapping(display, static_cast<KeyCode>(Keycode), 1, &perKeycode);
    if (!syms)
        return 0;
    int code = 0;
    for (int i = 0; i < perKeycode && code == 0; ++i) {
        const KeySym s = syms[i];
        if (s >= XK_1 && s <= XK_9)
            code = vk::Digit1 + static_cast<int>(s - XK_1);
        else if (s >= XK_KP_1 && s <= XK_KP_9)
            code = vk::Numpad1 + static_cast<int>(s - XK_KP_1);
    }
    XFree(syms);
    return code;
}
#endif

} // namespace

int VirtualKeyOf(int QtKey, Qt::KeyboardModifiers Modifiers)
{
    switch (QtKey) {
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_C: return vk::C;
    case Qt::Key_H: return vk::H;
    case Qt::Key_S: return vk::S;
    default: break;
    }
    if (QtKey >= Qt::Key_1 && QtKey <= Qt::Key_9)
        return ((Modifiers & Qt::KeypadModifier) ? vk::Numpad1 : vk::Digit1) + (QtKey - Qt::Key_1);
    return 0;
}

int DigitOfPhysicalKey(unsigned NativeScanCode, unsigned NativeKeySym)
{
    if (NativeScanCode == 0)
        return 0;
#ifdef BRENLOW_HAVE_X11
    // One key press passes the key table several times (the shortcut check,
    // then each widget up to the window): the server is asked once for it.
    // A layout switched meanwhile gives the key another keysym, and so a
    // new question.
    static unsigned lastKeycode = 0, lastKeySym = 0;
    static int lastCode = -1;
    if (NativeScanCode != lastKeycode || NativeKeySym != lastKeySym || lastCode < 0) {
        lastKeycode = NativeScanCode, lastKeySym = NativeKeySym;
        lastCode = DigitOnX11(NativeScanCode);
    }
    if (lastCode >= 0)
        return lastCode;
#else
    (void)NativeKeySym;
#endif
    return DigitAtStandardPlace(NativeScanCode);
}

int VirtualKeyOf(const QKeyEvent& Key)
{
    // With Shift the keypad's digit keys type their second level (End, Down,
    // Page Down, ...): the key still means its digit.
    const Qt::KeyboardModifiers modifiers = Key.modifiers();
    if ((modifiers & Qt::KeypadModifier) && (modifiers & Qt::ShiftModifier))
        if (const int digit = DigitOfPhysicalKey(Key.nativeScanCode(), Key.nativeVirtualKey()))
            return digit;
    if (const int code = VirtualKeyOf(Key.key(), modifiers))
        return code;
    return DigitOfPhysicalKey(Key.nativeScanCode(), Key.nativeVirtualKey());
}

} // namespace brenlow
