/*
 * Computes the close box's pictures pixel by pixel. Picture fills a colour table from a rule for
 * frame, strokes and smoothing, and Build turns a table into a QImage. Each accessor builds its
 * image on the first call and returns the same one afterwards.
 */
#include "BL_CloseButtonImg.h"

#include "BL_Palette.h"
#include "BL_Utils.h"

namespace brenlow {

namespace {

constexpr TColor Caption = palette::BrandBlue;

// Row 2 has strokes at x 2 and 13, row 7 at x 7 and 8.
constexpr bool OnCross(int X, int Y) { return Y >= 2 && Y <= 13 && (X == Y || X == 15 - Y); }

// The framed cross in Glyph colour with Smooth beside its strokes, on the
// caption colour; Shift moves the picture right and down.
constexpr TGlyphTable Picture(TColor Glyph, TColor Smooth, int Shift)
{
    TGlyphTable t{};
    for (int y = 0; y < GlyphSize; ++y) {
        for (int x = 0; x < GlyphSize; ++x) {
            // The frame spans 0 to 15, so a Shift of 1 still fits: its last column lands on 16,
            // while row and column 0 turn negative and keep the caption colour.
            const int px = x - Shift, py = y - Shift;
            TColor c = Caption;
            if (px >= 0 && py >= 0) {
                const bool frame = px <= 15 && py <= 15 && (px == 0 || px == 15 || py == 0 || py == 15);
                // Only left and right neighbours count: row 2 gets Smooth at x 3 and 12, but not
                // at 1 and 14.
                const bool beside = px >= 2 && px <= 13 && !OnCross(px, py) &&
                                    (OnCross(px - 1, py) || OnCross(px + 1, py));
                if (frame || OnCross(px, py))
                    c = Glyph;
                else if (beside)
                    c = Smooth;
            }
            t[static_cast<std::size_t>(y * GlyphSize + x)] = c;
        }
    }
    return t;
}

QImage Build(const TGlyphTable& Table)
{
    QImage image;
    BitmapFromPixels(image, Table.data(), GlyphSize, GlyphSize);
    return image;
}

} // namespace

const TGlyphTable GlyphNormalPixels = Picture(0xFFFFFF, ColorFromRGB(139, 191, 229), 0);
const TGlyphTable GlyphHoverPixels = Picture(ColorFromRGB(218, 0, 0), ColorFromRGB(255, 155, 155), 0);
const TGlyphTable GlyphPressedPixels = Picture(ColorFromRGB(218, 0, 0), ColorFromRGB(255, 155, 155), 1);

const QImage& GlyphNormal()
{
    static const QImage image = Build(GlyphNormalPixels);
    return image;
}

const QImage& GlyphHover()
{
    static const QImage image = Build(GlyphHoverPixels);
    return image;
}

const QImage& GlyphPressed()
{
    static const QImage image = Build(GlyphPressedPixels);
    return image;
}

} // namespace brenlow
