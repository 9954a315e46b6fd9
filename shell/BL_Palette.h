// The windows' colours, named once: the brand blue of the caption bar, the
// borders and the keyboard focus frames, and the greys and text colours
// around it.
#pragma once

#include "BL_Color.h"

namespace brenlow::palette {

inline constexpr TColor BrandBlue = ColorFromRGB(0x00, 0x72, 0xC6);
inline constexpr TColor White = 0xFFFFFF;
inline constexpr TColor Black = 0x000000;
inline constexpr TColor ButtonArea = ColorFromRGB(0xE8, 0xE8, 0xE8);
inline constexpr TColor Rule = ColorFromRGB(0xBA, 0xBA, 0xBA); // the lines between the areas
inline constexpr TColor DarkText = ColorFromRGB(0x33, 0x33, 0x33);
inline constexpr TColor GreyText = ColorFromRGB(0x66, 0x66, 0x66);
inline constexpr TColor Message = ColorFromRGB(0xF8, 0xF0, 0xC4); // the message pop-up's paper

} // namespace brenlow::palette
