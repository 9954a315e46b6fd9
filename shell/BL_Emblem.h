// The program's emblem: a 3 x 3 box of a Sudoku grid with a hint's blue cell
// holding a small "1" and a reason's orange cell. It is one table of shapes
// on a 29-unit square, so the same drawing makes the 29 x 29 picture of the
// caption bar, the window icon, and the installed SVG and PNG icons.
#pragma once

#include "BL_Canvas.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>

class QPainter;
class QRectF;

namespace brenlow {

struct TEmblemShape {
    enum class TKind : std::uint8_t { skRoundedRect, skRect, skLine };
    TKind Kind;
    // A rectangle's left, top, width, height; a line's two end points.
    float A, B, C, D;
    // A rounded rectangle's corner radius; a line's width (round caps).
    float Size;
    TColor Color;
};

inline constexpr int EmblemUnits = 29;
extern const std::array<TEmblemShape, 13> EmblemShapes;

// Draws the emblem to fill Area (a square).
void PaintEmblem(QPainter& Painter, const QRectF& Area);

// The emblem as a Size x Size picture at the device pixel ratio Ratio, on
// a transparent background.
[[nodiscard]] QImage EmblemImage(int Size, qreal Ratio = 1.0);

// The emblem as a scalable SVG document.
[[nodiscard]] QString EmblemSvg();

// The window icon, in the sizes a task bar and a window switcher show.
[[nodiscard]] QIcon EmblemIcon();

} // namespace brenlow
