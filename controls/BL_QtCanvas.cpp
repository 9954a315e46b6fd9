/*
 * Draws the grid's rectangles, lines, text and overlay marks through a QPainter, and saves work on
 * single digits. TDigitGlyphs outlives the canvas and keeps shaped digits and small ready-made
 * images of them. SetFont selects a face from it, which TextExtent and TextOut then use, so it has
 * to come before any text. When the target allows copying, fills, lines, digits and overlay marks
 * are also noted in FMarks, and TextOut reads these notes to decide between copying a digit's
 * image and drawing its glyphs.
 */
#include "BL_QtCanvas.h"

#include "BL_Fonts.h"
#include "BL_Utils.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brenlow {

namespace {

QString ToQString(std::string_view Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }

int Sign(int V) { return (V > 0) - (V < 0); }

} // namespace

// Forgetting the faces destroys them and their tiles, so a reference from Face or Tile must not be
// used past a change of typeface. The canvas calls this in its constructor, before it takes any
// face.
void TDigitGlyphs::UseTypeface(const QFont& Typeface)
{
    if (!FFaces.empty() && Typeface == FTypeface)
        return;
    FTypeface = Typeface;
    FFaces.clear();
}

// The reference stays good while more faces are added: each TFace has its own allocation, and
// growth of FFaces moves only the pointer to it.
const TDigitGlyphs::TFace& TDigitGlyphs::Face(int PixelSize, bool Bold)
{
    for (const TEntry& e : FFaces)
        if (e.PixelSize == PixelSize && e.Bold == Bold)
            return *e.Face;
    QFont font(FTypeface);
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    auto face = std::make_unique<TFace>();
    face->Metrics = TextMetrics(font);
    // Slot 0 stays empty, so the digit itself is the index and 0 is free to mean "not a digit".
    for (int d = 1; d <= 9; ++d) {
        const QString text(QChar(u'0' + d));
        // Shaped and measured as drawText and QFontMetrics do it: one line,
        // laid out at (0, 0).
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        face->Widths[static_cast<std::size_t>(d)] = qRound(line.horizontalAdvance());
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // If shaping gives anything but one run, Glyphs stays empty and TextOut falls back to
        // drawing the text. The width is recorded either way.
        if (runs.size() == 1) {
            QGlyphRun run = runs.front();
            QList<QPointF> positions = run.positions();
            // The layout measures y from the top of the line, while drawGlyphRun takes a point on
            // the baseline. Taking off the ascent puts the baseline at 0: with ascent 12, a glyph
            // at y 12 moves to 0.
            for (QPointF& p : positions)
                p.ry() -= line.ascent();
            run.setPositions(positions);
            face->Glyphs[static_cast<std::size_t>(d)] = run;
            // The glyphs' own outlines, placed as TextOut places them.
            QRectF ink;
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            // Outlines are relative to each glyph's origin, so each is moved to its position
            // before the union is taken.
            for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g)
                ink |= raw.boundingRect(indexes[g]).translated(positions[g]);
            // From baseline to top of line, the point TextOut's Y means: with ascent 12, ink from
            // -9 to 0 becomes 3 to 12.
            ink.translate(0, face->Metrics.Ascent);
            // Hinting at a higher device pixel ratio may reach a little further.
            constexpr int spare = 2;
            // Rounded outwards before the spare is added: ink from 0.6 to 7.3 across gives corners
            // -2 and 10. A box may thus begin left of or above the text position.
            face->Boxes[static_cast<std::size_t>(d)] = QRect(
                QPoint(static_cast<int>(std::floor(ink.left())) - spare, static_cast<int>(std::floor(ink.top())) - spare),
                QPoint(static_cast<int>(std::ceil(ink.right())) + spare, static_cast<int>(std::ceil(ink.bottom())) + spare));
        }
    }
    FFaces.push_back({PixelSize, Bold, std::move(face)});
    return *FFaces.back().Face;
}

const QImage& TDigitGlyphs::Tile(const TFace& Face, int Digit, QRgb Ink, QRgb Ground, QImage::Format Format,
                                 QPainter::RenderHints Hints)
{
    // Found by address, so a copy of a face would not match.
    auto entry = std::find_if(FFaces.begin(), FFaces.end(), [&](const TEntry& e) { return e.Face.get() == &Face; });
    std::vector<TTile>& tiles = entry->Tiles[static_cast<std::size_t>(Digit)];
    // All four values affect the pixels, so all four must match. The returned reference lasts only
    // until another tile of the same digit is added, since that may move the vector's contents.
    for (const TTile& t : tiles)
        if (t.Ink == Ink && t.Ground == Ground && t.Format == Format && t.Hints == Hints)
            return t.Image;
    const QRect box = Face.Boxes[static_cast<std::size_t>(Digit)];
    QImage image(box.size(), Format);
    image.fill(QColor::fromRgb(Ground));
    {
        // The inner block ends the painter before the image is moved into the list; an image must
        // not be moved while it is painted on.
        QPainter painter(&image);
        painter.setRenderHints(Hints);
        painter.setPen(QColor::fromRgb(Ink));
        // Shifts the glyphs so that the box's corner falls on pixel (0, 0): with box left -2, top
        // 1 and ascent 12 the origin is (2, 11). Copied to the box's place at X - 2, Y + 1, it
        // lands on X, Y + 12, just where TextOut draws glyphs.
        painter.drawGlyphRun(QPointF(-box.left(), Face.Metrics.Ascent - box.top()),
                             Face.Glyphs[static_cast<std::size_t>(Digit)]);
    }
    tiles.push_back({Ink, Ground, Format, Hints, std::move(image)});
    return tiles.back().Image;
}

TQtCanvas::TQtCanvas(QPainter& Painter, const QFont& Typeface, TDigitGlyphs* Glyphs)
    : FPainter(Painter), FFont(Typeface), FGlyphs(Glyphs)
{
    if (FGlyphs)
        FGlyphs->UseTypeface(Typeface);
    // Stays off on the caller's painter after the canvas is gone.
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    // Digits are copied from tiles only onto an image, with nothing but a
    // whole-pixel shift between the canvas and its pixels, at device pixel
    // ratio 1: at higher ratios the glyphs' edges are blended a little
    // differently at different places.
    const QPaintEngine* engine = FPainter.paintEngine();
    // The engine is asked because the painter's own device may be a widget whose pixels land in an
    // image.
    const QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    const QTransform shift = FPainter.worldTransform();
    // A shift of (10, 20) passes; (10.5, 20) or any scaling does not. This is tested once, so the
    // painter's transform must stay as it is while the canvas is in use.
    if (FGlyphs && target && target->devType() == QInternal::Image && FPainter.device()->devicePixelRatio() == 1 &&
        shift.type() <= QTransform::TxTranslate && shift.dx() == std::floor(shift.dx()) &&
        shift.dy() == std::floor(shift.dy())) {
        // The tiles take the target's own format. While FTileFormat is invalid, no tiles are used
        // and no marks are noted.
        FTileFormat = static_cast<const QImage*>(target)->format();
        FMarks.reserve(512);
    }
}

bool TQtCanvas::PlainGround(const QRect& Box, QRgb& Ground) const
{
    // Newest first, as later drawing covers earlier: the first mark that touches Box decides. A
    // fill that covers it all gives the colour; a partial fill, a line or a digit gives false. So
    // does finding no mark, because what lay there before is unknown. Ground is set only on true.
    for (auto m = FMarks.rbegin(); m != FMarks.rend(); ++m) {
        if (!m->Area.intersects(Box))
            continue;
        if (!m->Plain || !m->Area.contains(Box))
            return false;
        Ground = m->Color;
        return true;
    }
    return false;
}

void TQtCanvas::Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill)
{
    if (Right <= Left || Bottom <= Top)
        return;
    // Filled rectangles rather than a pen, so the outline scales with the
    // device pixel ratio like everything else and leaves no gap between
    // cells: the outline's colour over the whole area, the fill inside it.
    const QRect area(Left, Top, Right - Left, Bottom - Top);
    // Right and Bottom are exclusive. A fill needs room within a one-pixel frame: a width of 2 is
    // all outline, a width of 3 leaves one pixel of fill.
    const bool inside = Fill != Pen && area.width() > 2 && area.height() > 2;
    const QColor pen = ToQColor(Pen), fill = ToQColor(Fill);
    FPainter.fillRect(area, pen);
    if (inside)
        FPainter.fillRect(area.adjusted(1, 1, -1, -1), fill);
    // The fill is noted after the outline, in drawing order. A box that crosses the border meets
    // the inner mark first, is not contained in it and so is not plain.
    if (FTileFormat != QImage::Format_Invalid) {
        FMarks.push_back({area, true, pen.rgb()});
        if (inside)
            FMarks.push_back({area.adjusted(1, 1, -1, -1), true, fill.rgb()});
    }
}

// The end point is left out: (0, 0) to (10, 0) draws x 0 to 9. On a slope the other coordinate
// follows in whole numbers: (0, 0) to (10, 5) ends at (9, 9 * 5 / 10) = (9, 4).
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
    // Notes the whole bounding box, one pixel wider all round. For a diagonal that is more than
    // was touched, which costs only a slower digit, never a wrong one.
    if (FTileFormat != QImage::Format_Invalid)
        FMarks.push_back({QRect(QPoint(std::min(X1, X2), std::min(Y1, Y2)), QPoint(std::max(X1, X2), std::max(Y1, Y2)))
                              .adjusted(-1, -1, 1, 1),
                          false, 0});
}

void TQtCanvas::SetFont(int PixelSize, TFontStyle Style, TColor Color)
{
    const bool bold = Style == TFontStyle::fsBold;
    // FMetricsKnown forces the first call through even if the typeface already has this size and
    // weight; otherwise FMetrics and FFace would stay unset.
    if (PixelSize != FFont.pixelSize() || bold != FFont.bold() || !FMetricsKnown) {
        // The grid sets the same few fonts over and over: measure on change only.
        FFont.setPixelSize(PixelSize);
        FFont.setBold(bold);
        if (FGlyphs) {
            FFace = &FGlyphs->Face(PixelSize, bold);
            FMetrics = FFace->Metrics;
        } else {
            FMetrics = TextMetrics(FFont);
        }
        FMetricsKnown = true;
    }
    FTextColor = ToQColor(Color);
}

int TQtCanvas::Digit(std::string_view Text)
{
    // "7" gives 7; "0", "12" and an empty text give 0 and take the general path.
    return Text.size() == 1 && Text[0] >= '1' && Text[0] <= '9' ? Text[0] - '0' : 0;
}

TTextSize TQtCanvas::TextExtent(std::string_view Text)
{
    // FFace is null without a TDigitGlyphs or before SetFont; the text is then measured afresh.
    if (const int d = Digit(Text); d != 0 && FFace)
        return {FFace->Widths[static_cast<std::size_t>(d)], FMetrics.Height()};
    return {QFontMetrics(FFont).horizontalAdvance(ToQString(Text)), FMetrics.Height()};
}

void TQtCanvas::TextOut(int X, int Y, std::string_view Text)
{
    if (const int d = Digit(Text); d != 0 && FFace && !FFace->Glyphs[static_cast<std::size_t>(d)].isEmpty()) {
        if (FTileFormat != QImage::Format_Invalid) {
            // On a plain ground the digit's tile gives the same pixels as its glyphs.
            const QRect box = FFace->Boxes[static_cast<std::size_t>(d)].translated(X, Y);
            QRgb ground = 0;
            const bool plain = PlainGround(box, ground);
            // Noted after the question above, or the digit would find its own mark and never count
            // as lying on plain ground. A second digit drawn over this one does find it and is
            // drawn as glyphs.
            FMarks.push_back({box, false, 0});
            if (plain) {
                // The tile replaces the whole box, ground included, which is right only because
                // the box already shows that one colour.
                FPainter.drawImage(box.topLeft(),
                                   FGlyphs->Tile(*FFace, d, FTextColor.rgb(), ground, FTileFormat, FPainter.renderHints()));
                return;
            }
        }
        FPainter.setPen(FTextColor);
        FPainter.drawGlyphRun(QPointF(X, Y + FMetrics.Ascent), FFace->Glyphs[static_cast<std::size_t>(d)]);
        return;
    }
    FPainter.setPen(FTextColor);
    FPainter.setFont(FFont);
    DrawTextLine(FPainter, X, Y, ToQString(Text), FMetrics);
}

namespace {

// Dash lengths count in pen widths: at width 4, Dotted draws 3 and skips 5. Flat caps keep them
// exact, as other caps would lengthen each dash into its gap.
QPen OverlayPen(TColor Pen, double Width, TStrokeStyle Style)
{
    QPen pen(ToQColor(Pen), Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (Style == TStrokeStyle::Dashed)
        pen.setDashPattern({2.0, 1.5}); // in widths: 2 w drawn, 1.5 w left out
    else if (Style == TStrokeStyle::Dotted)
        pen.setDashPattern({0.75, 1.25});
    return pen;
}

// Smoothing on for one mark, as the painter was after.
class TSmoothed {
public:
    explicit TSmoothed(QPainter& Painter) : FPainter(Painter) { FPainter.save(), FPainter.setRenderHint(QPainter::Antialiasing, true); }
    ~TSmoothed() { FPainter.restore(); }
    TSmoothed(const TSmoothed&) = delete;
    TSmoothed& operator=(const TSmoothed&) = delete;

private:
    QPainter& FPainter;
};

} // namespace

void DrawStroke(QPainter& Painter, double X1, double Y1, double X2, double Y2, double Width, TColor Pen,
                TStrokeStyle Style)
{
    const TSmoothed smooth(Painter);
    Painter.setPen(OverlayPen(Pen, Width, Style));
    Painter.drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
}

void DrawOutline(QPainter& Painter, double Left, double Top, double Right, double Bottom, double Width, TColor Pen,
                 TStrokeStyle Style, bool Round)
{
    const TSmoothed smooth(Painter);
    Painter.setPen(OverlayPen(Pen, Width, Style));
    Painter.setBrush(Qt::NoBrush);
    // The pen is centred on this rectangle, so half its width falls outside.
    const QRectF area(QPointF(Left, Top), QPointF(Right, Bottom));
    if (Round)
        Painter.drawEllipse(area);
    else
        Painter.drawRoundedRect(area, 4, 4);
}

void DrawTriangle(QPainter& Painter, const double (&Corners)[6], TColor Fill)
{
    const TSmoothed smooth(Painter);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(ToQColor(Fill));
    // Corners holds x and y in turn: {0, 0, 8, 0, 4, 6} is (0, 0), (8, 0), (4, 6).
    const QPointF points[] = {{Corners[0], Corners[1]}, {Corners[2], Corners[3]}, {Corners[4], Corners[5]}};
    Painter.drawPolygon(points, 3);
}

// Without this note a later digit could take the ground for plain and wipe out part of the mark
// with its tile. Bounds are rounded outwards with two pixels to spare for smoothed edges: 3.4 to
// 9.2 becomes 1 to 12.
void TQtCanvas::NoteDrawn(double Left, double Top, double Right, double Bottom)
{
    if (FTileFormat == QImage::Format_Invalid)
        return;
    const QPoint from(static_cast<int>(std::floor(Left)) - 2, static_cast<int>(std::floor(Top)) - 2);
    const QPoint to(static_cast<int>(std::ceil(Right)) + 2, static_cast<int>(std::ceil(Bottom)) + 2);
    FMarks.push_back({QRect(from, to), false, 0});
}

void TQtCanvas::Stroke(double X1, double Y1, double X2, double Y2, double Width, TColor Pen, TStrokeStyle Style)
{
    DrawStroke(FPainter, X1, Y1, X2, Y2, Width, Pen, Style);
    // The ends may come in either order, hence min and max. A full Width on each side is more than
    // the half the pen reaches: x 20 to 5 at width 3 gives 2 to 23.
    NoteDrawn(std::min(X1, X2) - Width, std::min(Y1, Y2) - Width, std::max(X1, X2) + Width, std::max(Y1, Y2) + Width);
}

void TQtCanvas::Outline(double Left, double Top, double Right, double Bottom, double Width, TColor Pen,
                        TStrokeStyle Style, bool Round)
{
    DrawOutline(FPainter, Left, Top, Right, Bottom, Width, Pen, Style, Round);
    NoteDrawn(Left - Width, Top - Width, Right + Width, Bottom + Width);
}

void TQtCanvas::Triangle(const double (&Corners)[6], TColor Fill)
{
    DrawTriangle(FPainter, Corners, Fill);
    // Filled without a pen, so the corners' own extremes bound it and no width is added.
    NoteDrawn(std::min({Corners[0], Corners[2], Corners[4]}), std::min({Corners[1], Corners[3], Corners[5]}),
              std::max({Corners[0], Corners[2], Corners[4]}), std::max({Corners[1], Corners[3], Corners[5]}));
}

} // namespace brenlow
