// Start-up decisions that come before the application object exists.
#pragma once

#include <cstdint>

namespace brenlow {

enum class TDisplayChoice : std::uint8_t {
    dcAsGiven,  // start on the platform Qt picks (or the one the user chose)
    dcX11,      // a Wayland session with XWayland: ask for Qt's X11 platform
    dcNone,     // no display at all
};

// From QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (none or empty: unset).
// Under Wayland a program cannot place its own windows (the pop-up centred on
// the main window, the panels that follow it), so it runs through XWayland
// unless the user chose a platform.
[[nodiscard]] TDisplayChoice ChooseDisplay(const char* Platform, const char* Display, const char* WaylandDisplay);

} // namespace brenlow
