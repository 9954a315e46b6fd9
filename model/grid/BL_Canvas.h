// The drawing surface the grid painter draws on. The window program puts it
// over QPainter; the model tests record the calls. Coordinates are pixels.
#pragma once

#include "BL_Color.h"

#include <cstdint>
#include <string_view>

namespace brenlow {

enum class TFontStyle : std::uint8_t { fsRegular, fsBold };

struct TTextSize {
    int Width = 0;
    int Height = 0;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Fills the pixels Left..Right-1, Top..Bottom-1 with Fill and draws their
    // outermost ring with a 1-pixel pen of colour Pen.
    virtual void Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill) = 0;
    // A 1-pixel line from (X1, Y1) towards (X2, Y2); the end point is not drawn.
    virtual void Line(int X1, int Y1, int X2, int Y2, TColor Pen) = 0;
    // The font for the text calls that follow; the typeface is the canvas's own.
    virtual void SetFont(int PixelSize, TFontStyle Style, TColor Color) = 0;
    // Width and height of a single line of text in the current font.
    virtual TTextSize TextExtent(std::string_view Text) = 0;
    // Draws a single line of text with its top-left corner at (X, Y), without background.
    virtual void TextOut(int X, int Y, std::string_view Text) = 0;
};

} // namespace brenlow
