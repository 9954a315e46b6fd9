// The drawing surface the grid painter draws on. The window program puts it
// over QPainter; the model tests record the calls. Coordinates are pixels.
#pragma once

#include "BL_Color.h"

#include <cstdint>
#include <string_view>

namespace brenlow {

enum class TFontStyle : std::uint8_t { fsRegular, fsBold };

enum class TStrokeStyle : std::uint8_t { Solid, Dashed, Dotted };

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

    // The marks drawn over the cells, smoothed, with coordinates that may
    // fall between pixels (a pixel's centre is at + 0.5):
    // a line Width pixels wide from (X1, Y1) to (X2, Y2);
    virtual void Stroke(double X1, double Y1, double X2, double Y2, double Width, TColor Pen, TStrokeStyle Style) = 0;
    // the outline, Width pixels wide and centred on the edges, of a
    // rectangle with rounded corners, or of the ellipse inside it (Round);
    virtual void Outline(double Left, double Top, double Right, double Bottom, double Width, TColor Pen,
                         TStrokeStyle Style, bool Round) = 0;
    // a filled triangle, its corners as x, y pairs.
    virtual void Triangle(const double (&Corners)[6], TColor Fill) = 0;
};

} // namespace brenlow
