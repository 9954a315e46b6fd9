/*
 * Draws one fixed table of shapes in two ways: through a QPainter and as SVG text. Both walk the
 * table from front to back, so its order is the stacking order: the grey square covers the inside
 * of the frame, and the cells laid over it leave the gaps that show as grid lines. EmblemIcon
 * builds on EmblemImage, which builds on PaintEmblem. A new kind of shape needs a case in both
 * PaintEmblem and EmblemSvg.
 */
#include "BL_Emblem.h"

#include <QPainter>
#include <QPainterPath>

namespace brenlow {

namespace {

using K = TEmblemShape::TKind;

constexpr TColor Frame = 0x1D1D1D, Lines = 0x909090, Cell = 0xFFFFFF, Digit = 0x333333;
// These two have unequal channels, so they name red, green and blue explicitly; the greys above
// read the same in either byte order.
constexpr TColor Hint = ColorFromRGB(0x9A, 0xD7, 0xFF), Reason = ColorFromRGB(0xFF, 0x99, 0x2D);

// A cell of the 3 x 3 box: 7 units square, 9 units apart, from (2, 2).
constexpr TEmblemShape BoxCell(int Col, int Row, TColor Color)
{
    // Column 2 starts at 2 + 18 = 20 and ends at 27, where the frame begins again.
    return {K::skRect, 2.0f + 9 * Col, 2.0f + 9 * Row, 7, 7, 0, Color};
}

QColor ColorOf(TColor C) { return QColor(int(RedOf(C)), int(GreenOf(C)), int(BlueOf(C))); }

// QColor's name has the form "#rrggbb", which SVG accepts as a colour.
QString Hex(TColor C) { return ColorOf(C).name(); }

// Four significant digits hide the float's rounding error: 14.8f is written as "14.8", not
// 14.80000019.
QString Number(float V) { return QString::number(static_cast<double>(V), 'g', 4); }

} // namespace

// On the 29-unit square, so that at 29 pixels every edge is crisp:
//   0..2 and 27..29        dark frame with rounded corners
//   2..9, 11..18, 20..27   the three rows and columns of cells
//   9..11, 18..20          grey lines between them
const std::array<TEmblemShape, 13> EmblemShapes = {{
    {K::skRoundedRect, 0, 0, 29, 29, 4, Frame},
    {K::skRect, 2, 2, 25, 25, 0, Lines},
    BoxCell(0, 0, Cell), BoxCell(1, 0, Cell), BoxCell(2, 0, Reason),
    BoxCell(0, 1, Cell), BoxCell(1, 1, Hint), BoxCell(2, 1, Cell),
    BoxCell(0, 2, Cell), BoxCell(1, 2, Cell), BoxCell(2, 2, Cell),
    // The digit to place in the hint's cell: a small "1".
    {K::skLine, 14.8f, 12.4f, 14.8f, 16.6f, 1.3f, Digit},
    {K::skLine, 13.4f, 13.6f, 14.8f, 12.4f, 1.3f, Digit},
}};

void PaintEmblem(QPainter& Painter, const QRectF& Area)
{
    Painter.save();
    Painter.translate(Area.topLeft());
    // Scaling comes after the move, so the offset stays in the caller's units. An Area 58 wide
    // gives a factor of 2; one that is not square would stretch the drawing.
    Painter.scale(Area.width() / EmblemUnits, Area.height() / EmblemUnits);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TEmblemShape& s : EmblemShapes) {
        const QColor color = ColorOf(s.Color);
        switch (s.Kind) {
        case K::skRoundedRect: {
            QPainterPath path;
            path.addRoundedRect(QRectF(s.A, s.B, s.C, s.D), s.Size, s.Size);
            Painter.fillPath(path, color);
            break;
        }
        case K::skRect:
            Painter.fillRect(QRectF(s.A, s.B, s.C, s.D), color);
            break;
        case K::skLine:
            // The pen's width is in emblem units and grows with the scale: 1.3 becomes 2.6 at 58
            // pixels.
            Painter.setPen(QPen(color, s.Size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            Painter.drawLine(QPointF(s.A, s.B), QPointF(s.C, s.D));
            break;
        }
    }
    Painter.restore();
}

QImage EmblemImage(int Size, qreal Ratio)
{
    QImage image(QSize(Size, Size) * Ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is made, so that it draws in logical units and Size covers the whole
    // picture at any ratio.
    image.setDevicePixelRatio(Ratio);
    // A new QImage holds undefined pixels, and the shapes leave the area outside the rounded
    // corners untouched.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintEmblem(painter, QRectF(0, 0, Size, Size));
    return image;
}

QString EmblemSvg()
{
    // The three sizes of 29 repeat EmblemUnits as text and must change with it.
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"29\" height=\"29\" "
                                 "viewBox=\"0 0 29 29\">\n");
    for (const TEmblemShape& s : EmblemShapes) {
        switch (s.Kind) {
        case K::skRoundedRect:
        case K::skRect:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(Number(s.A), Number(s.B), Number(s.C), Number(s.D));
            // SVG uses rx for the vertical radius as well when ry is not given.
            if (s.Kind == K::skRoundedRect)
                svg += QStringLiteral(" rx=\"%1\"").arg(Number(s.Size));
            svg += QStringLiteral(" fill=\"%1\"/>\n").arg(Hex(s.Color));
            break;
        case K::skLine:
            svg += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
                                  "stroke-linecap=\"round\"/>\n")
                       .arg(Number(s.A), Number(s.B), Number(s.C), Number(s.D), Hex(s.Color), Number(s.Size));
            break;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

QIcon EmblemIcon()
{
    // Every size is sent to the window system, so the large ones are left to
    // the installed icons.
    QIcon icon;
    // QPixmap needs the application object to exist, so this cannot run before it.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(EmblemImage(size)));
    return icon;
}

} // namespace brenlow
