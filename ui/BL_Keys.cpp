#include "BL_Keys.h"

#include "BL_CommandTable.h"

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
    for (int d = 0; d < 9; ++d)
        if (RowKeycodes[static_cast<std::size_t>(d)] == Keycode || KeypadKeycodes[static_cast<std::size_t>(d)] == Keycode)
            return d + 1;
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
            code = 1 + static_cast<int>(s - XK_1);
        else if (s >= XK_KP_1 && s <= XK_KP_9)
            code = 1 + static_cast<int>(s - XK_KP_1);
    }
    XFree(syms);
    return code;
}
#endif

} // namespace

std::optional<TCommand> CommandOfKey(int QtKey, Qt::KeyboardModifiers Modifiers)
{
    const auto modifiers = Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const TKeyRow& key : KeyRows()) {
        if (QtKey < key.QtKey || QtKey >= key.QtKey + key.Keys)
            continue;
        const bool fits = key.Match == TModifiers::Any ||
                          (key.Match == TModifiers::Unmodified && modifiers == Qt::NoModifier) ||
                          (key.Match == TModifiers::Exactly && modifiers == key.Modifiers);
        if (!fits)
            continue;
        TCommand command = key.Command;
        command.Digit += QtKey - key.QtKey;
        return command;
    }
    return std::nullopt;
}

int TKeyReader::DigitOfPhysicalKey(unsigned NativeScanCode, unsigned NativeKeySym)
{
    if (NativeScanCode == 0)
        return 0;
#ifdef BRENLOW_HAVE_X11
    // One key press passes the key table several times (the shortcut check,
    // then each widget up to the window): the server is asked once for it.
    // A layout switched meanwhile gives the key another keysym, and so a
    // new question.
    if (NativeScanCode != FLastKeycode || NativeKeySym != FLastKeySym || FLastDigit < 0) {
        FLastKeycode = NativeScanCode, FLastKeySym = NativeKeySym;
        FLastDigit = DigitOnX11(NativeScanCode);
    }
    if (FLastDigit >= 0)
        return FLastDigit;
#else
    (void)NativeKeySym;
#endif
    return DigitAtStandardPlace(NativeScanCode);
}

std::optional<TCommand> TKeyReader::CommandOf(const QKeyEvent& Key)
{
    auto digit = [](int D) { return D != 0 ? std::optional(TCommand{TCommandId::EnterDigit, D}) : std::nullopt; };
    // With Shift the keypad's digit keys type their second level (End, Down,
    // Page Down, ...): the key still means its digit.
    const Qt::KeyboardModifiers modifiers = Key.modifiers();
    if ((modifiers & Qt::KeypadModifier) && (modifiers & Qt::ShiftModifier))
        if (const int d = DigitOfPhysicalKey(Key.nativeScanCode(), Key.nativeVirtualKey()))
            return digit(d);
    if (const auto command = CommandOfKey(Key.key(), modifiers))
        return command;
    return digit(DigitOfPhysicalKey(Key.nativeScanCode(), Key.nativeVirtualKey()));
}

} // namespace brenlow
