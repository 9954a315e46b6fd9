#include "BL_QtCanvas.h"

#include "BL_Fonts.h"
#include "BL_Utils.h"

#include <QFontMetrics>

#include <QPainter>

#include <cstdlib>

namespace brenlow {

namespace {

QString ToQString(std::string_view Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }

int Sign(int V) { return (V > 0) - (V < 0); }

} // namespace

TQtCanvas::TQtCanvas(QPainter& Painter, const QFont& Typeface) : FPainter(Painter), FFont(Typeface)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill)
{
    if (Right <= Left || Bottom <= Top)
        return;
    const QRect area(Left, Top, Right - Left, Bottom - Top);
    FPainter.fillRect(area, ToQColor(Fill));
    // Filled strips rather than a pen, so the outline scales with the device
    // pixel ratio like everything else and leaves no gap between cells.
    FillFrame(FPainter, area, ToQColor(Pen));
}

void TQtCanvas::Line(int X1, int Y1, int X2, int Y2, TColor Pen)
{
    const int dx = X2 - X1, dy = Y2 - Y1;
    if (dx == 0 && dy == 0)
        return;
    // QPainter draws both end points; step back one pixel on the major axis.
    if (std::abs(dx) >= std::abs(dy)) {
        X2 -= Sign(dx);
        Y2 = Y1 + (dx == 0 ? 0 : (X2 - X1) * dy / dx);
    } else {
        Y2 -= Sign(dy);
        X2 = X1 + (Y2 - Y1) * dx / dy;
    }
    // One logical pixel wide: a device pixel at ratio 1, two at ratio 2.
    FPainter.setPen(QPen(ToQColor(Pen), 1));
    FPainter.drawLine(X1, Y1, X2, Y2);
}

void TQtCanvas::SetFont(int PixelSize, TFontStyle Style, TColor Color)
{
    const bool bold = Style == TFontStyle::fsBold;
    if (PixelSize != FFont.pixelSize() || bold != FFont.bold() || !FMetricsKnown) {
        // The grid sets the same few fonts over and over: measure on change only.
        FFont.setPixelSize(PixelSize);
        FFont.setBold(bold);
        FMetrics = TextMetrics(FFont);
        FMetricsKnown = true;
    }
    FTextColor = ToQColor(Color);
}

TTextSize TQtCanvas::TextExtent(std::string_view Text)
{
    return {QFontMetrics(FFont).horizontalAdvance(ToQString(Text)), FMetrics.Height()};
}

void TQtCanvas::TextOut(int X, int Y, std::string_view Text)
{
    FPainter.setFont(FFont);
    FPainter.setPen(FTextColor);
    DrawTextLine(FPainter, X, Y, ToQString(Text), FMetrics);
}

} // namespace brenlow
