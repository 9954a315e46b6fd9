// The three 17 x 17 pictures of the caption bar's close box, built once from
// their colour tables.
#pragma once

#include "BL_Canvas.h"

#include <QImage>

#include <array>

namespace brenlow {

inline constexpr int GlyphSize = 17;
using TGlyphTable = std::array<TColor, GlyphSize * GlyphSize>; // row by row, top first

extern const TGlyphTable GlyphNormalPixels;
extern const TGlyphTable GlyphHoverPixels;
extern const TGlyphTable GlyphPressedPixels;

const QImage& GlyphNormal();  // white on the caption colour
const QImage& GlyphHover();   // red
const QImage& GlyphPressed(); // red, one pixel right and down

} // namespace brenlow
