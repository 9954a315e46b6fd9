// The colour type the model, the markup language and the windows share.
#pragma once

#include <cstdint>

namespace brenlow {

// A colour as the program stores it: $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor ColorFromRGB(unsigned Red, unsigned Green, unsigned Blue)
{
    return (Red & 0xFFU) | (Green & 0xFFU) << 8 | (Blue & 0xFFU) << 16;
}
constexpr unsigned RedOf(TColor C) { return C & 0xFFU; }
constexpr unsigned GreenOf(TColor C) { return (C >> 8) & 0xFFU; }
constexpr unsigned BlueOf(TColor C) { return (C >> 16) & 0xFFU; }

} // namespace brenlow
