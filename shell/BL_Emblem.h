// The program's emblem: a 3 x 3 box of a Sudoku grid with a hint's blue cell
// and a reason's orange cell, drawn with vector shapes so that one drawing
// serves the 29 x 29 picture of the caption bar, the window icon and the
// installed icons of every size.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;
class QRectF;

namespace brenlow {

// Draws the emblem to fill Area (a square).
void PaintEmblem(QPainter& Painter, const QRectF& Area);

// The emblem as a Size x Size picture at the device pixel ratio Ratio, on
// a transparent background.
[[nodiscard]] QImage EmblemImage(int Size, qreal Ratio = 1.0);

// The window icon, in the sizes a desktop asks for.
[[nodiscard]] QIcon EmblemIcon();

} // namespace brenlow
