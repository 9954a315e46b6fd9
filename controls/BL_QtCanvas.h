// The grid painter's canvas over a QPainter.
#pragma once

#include "BL_Canvas.h"
#include "BL_Fonts.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace brenlow {

// $00BBGGRR to QColor and back.
inline QColor ToQColor(TColor C) { return QColor(int(RedOf(C)), int(GreenOf(C)), int(BlueOf(C))); }
inline TColor FromQColor(const QColor& C) { return ColorFromRGB(unsigned(C.red()), unsigned(C.green()), unsigned(C.blue())); }

class TQtCanvas final : public TCanvas {
public:
    // Text is drawn in Typeface's family; the painter sets size, style and colour.
    TQtCanvas(QPainter& Painter, const QFont& Typeface);

    void Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill) override;
    void Line(int X1, int Y1, int X2, int Y2, TColor Pen) override;
    void SetFont(int PixelSize, TFontStyle Style, TColor Color) override;
    TTextSize TextExtent(std::string_view Text) override;
    void TextOut(int X, int Y, std::string_view Text) override;

private:
    QPainter& FPainter;
    QFont FFont;
    QColor FTextColor;
    TTextMetrics FMetrics; // of FFont
    bool FMetricsKnown = false;
};

} // namespace brenlow
