// The typefaces the program asks for by name ("Tahoma" for the windows and
// "Arial" for a few labels), and the one way the program measures and draws
// a single line of text.
#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace brenlow {

// Makes "Tahoma" available: when the font database has no Tahoma, registers
// the Tahoma-compatible regular face of Debian's fonts-wine, if it is
// installed. Its bold file carries the regular outlines, so it is left out
// and Qt emboldens the regular face instead.
// Call once, after the application object exists and before the first window.
void RegisterFonts();

// A font of the family by name, at a size in pixels (points x 96 / 72).
QFont ProgramFont(const QString& Family, int PixelSize, bool Bold = false);

// The family the font system actually draws for Family.
QString ResolvedFamily(const QString& Family);

// Vertical metrics of a single line of text, in logical pixels. They come
// from the font's Windows metrics (usWinAscent and usWinDescent of its OS/2
// table, scaled to the pixel size and rounded), the way the layout of every
// window counts them: Tahoma at 11 px is 11 + 2 = 13 pixels high, at 44 px
// 44 + 9 = 53. A font without that table falls back to QFontMetrics.
struct TTextMetrics {
    int Ascent = 0;
    int Descent = 0;
    [[nodiscard]] int Height() const { return Ascent + Descent; }
};
[[nodiscard]] TTextMetrics TextMetrics(const QFont& Font);

// Width and height of a single line of Text in Font.
[[nodiscard]] QSize TextExtent(const QFont& Font, const QString& Text);

// Draws a single line of Text in the painter's font and pen, with the top of
// its line at (X, Y): the baseline lies at Y + ascent. No background, no
// mnemonic processing.
void DrawTextLine(QPainter& Painter, int X, int Y, const QString& Text);
// The same with the painter's font's metrics already at hand.
void DrawTextLine(QPainter& Painter, int X, int Y, const QString& Text, const TTextMetrics& Metrics);

} // namespace brenlow
