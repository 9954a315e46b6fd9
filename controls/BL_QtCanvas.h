// The grid painter's canvas over a QPainter.
#pragma once

#include "BL_Canvas.h"
#include "BL_Fonts.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace brenlow {

// $00BBGGRR to QColor and back.
inline QColor ToQColor(TColor C) { return QColor(int(RedOf(C)), int(GreenOf(C)), int(BlueOf(C))); }
inline TColor FromQColor(const QColor& C) { return ColorFromRGB(unsigned(C.red()), unsigned(C.green()), unsigned(C.blue())); }

// What drawing a one-digit string in a font needs that no grid changes: the
// font's metrics and, for each digit, its width and its shaped glyphs. A
// window keeps one between repaints, so that a repaint neither measures nor
// shapes text; the glyphs land on the same pixels as QPainter::drawText.
class TDigitGlyphs {
public:
    struct TFace {
        TTextMetrics Metrics;
        std::array<int, 10> Widths{};          // by digit, 1 to 9
        std::array<QGlyphRun, 10> Glyphs;      // by digit, baseline at y = 0
        // By digit: the pixels its glyphs may touch, drawn at (0, 0) as
        // TextOut draws, with two pixels to spare all round.
        std::array<QRect, 10> Boxes{};
    };

    // The typeface the faces are made of; another one forgets them all.
    void UseTypeface(const QFont& Typeface);
    // The typeface at PixelSize, bold or not; made on first use.
    const TFace& Face(int PixelSize, bool Bold);
    // A digit of a face in one colour on a plain ground, drawn once into an
    // image of its box (in Format, at device pixel ratio 1, with Hints) and
    // copied from then on: the same pixels as its glyphs drawn on that
    // ground. Face is one of this object's.
    const QImage& Tile(const TFace& Face, int Digit, QRgb Ink, QRgb Ground, QImage::Format Format,
                       QPainter::RenderHints Hints);

private:
    struct TTile {
        QRgb Ink;
        QRgb Ground;
        QImage::Format Format;
        QPainter::RenderHints Hints;
        QImage Image;
    };
    struct TEntry {
        int PixelSize;
        bool Bold;
        std::unique_ptr<TFace> Face;
        std::array<std::vector<TTile>, 10> Tiles{}; // by digit: the few colour pairs the grid uses
    };
    QFont FTypeface;
    std::vector<TEntry> FFaces; // a window uses three or four
};

// The marks drawn over the cells, smoothed, as TCanvas describes them; for
// any canvas over a QPainter.
void DrawStroke(QPainter& Painter, double X1, double Y1, double X2, double Y2, double Width, TColor Pen,
                TStrokeStyle Style);
void DrawOutline(QPainter& Painter, double Left, double Top, double Right, double Bottom, double Width, TColor Pen,
                 TStrokeStyle Style, bool Round);
void DrawTriangle(QPainter& Painter, const double (&Corners)[6], TColor Fill);

class TQtCanvas final : public TCanvas {
public:
    // Text is drawn in Typeface's family; the painter sets size, style and
    // colour. Digits come from Glyphs when given.
    TQtCanvas(QPainter& Painter, const QFont& Typeface, TDigitGlyphs* Glyphs = nullptr);

    void Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill) override;
    void Line(int X1, int Y1, int X2, int Y2, TColor Pen) override;
    void SetFont(int PixelSize, TFontStyle Style, TColor Color) override;
    TTextSize TextExtent(std::string_view Text) override;
    void TextOut(int X, int Y, std::string_view Text) override;
    void Stroke(double X1, double Y1, double X2, double Y2, double Width, TColor Pen, TStrokeStyle Style) override;
    void Outline(double Left, double Top, double Right, double Bottom, double Width, TColor Pen, TStrokeStyle Style,
                 bool Round) override;
    void Triangle(const double (&Corners)[6], TColor Fill) override;

private:
    // Notes that the pixels around Left..Right, Top..Bottom show no plain colour.
    void NoteDrawn(double Left, double Top, double Right, double Bottom);

    // The digit Text is, or 0.
    [[nodiscard]] static int Digit(std::string_view Text);
    // Whether Box (logical pixels) shows one plain colour, Ground, as far as
    // this canvas has drawn: the last drawing that reaches into it filled
    // all of it.
    [[nodiscard]] bool PlainGround(const QRect& Box, QRgb& Ground) const;

    // What was drawn so far, newest last: filled rectangles with their
    // colour, and the boxes of lines and text (no plain colour).
    struct TMark {
        QRect Area;
        bool Plain;
        QRgb Color;
    };

    QPainter& FPainter;
    std::vector<TMark> FMarks;
    QImage::Format FTileFormat = QImage::Format_Invalid; // of the image painted on; Invalid: no tiles
    QFont FFont;
    QColor FTextColor;
    TTextMetrics FMetrics; // of FFont
    bool FMetricsKnown = false;
    TDigitGlyphs* FGlyphs;
    const TDigitGlyphs::TFace* FFace = nullptr; // of FFont, from FGlyphs
};

} // namespace brenlow
