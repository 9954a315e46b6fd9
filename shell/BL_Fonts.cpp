#include "BL_Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace brenlow {

void RegisterFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return;
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(regular))
        QFontDatabase::addApplicationFont(regular);
}

QFont ProgramFont(const QString& Family, int PixelSize, bool Bold)
{
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString ResolvedFamily(const QString& Family)
{
    return QFontInfo(ProgramFont(Family, 11)).family();
}

namespace {

// A big-endian unsigned 16-bit field of a font table; 0 past its end.
unsigned Word(const QByteArray& Table, qsizetype Offset)
{
    if (Offset + 2 > Table.size())
        return 0;
    return static_cast<unsigned>(static_cast<unsigned char>(Table[Offset])) << 8 |
           static_cast<unsigned char>(Table[Offset + 1]);
}

// A typeface's Windows metrics in font units; all zero when it has none.
struct TWinMetrics {
    unsigned Ascent = 0;
    unsigned Descent = 0;
    double UnitsPerEm = 0;
};

// Read from the font file once per typeface (family, weight, style), at
// whatever size it is first asked for: the table does not depend on the size.
TWinMetrics WinMetrics(const QFont& Font)
{
    static QHash<QString, TWinMetrics> cache;
    QFont face(Font);
    face.setPixelSize(100);
    const QString key = face.key();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    TWinMetrics metrics;
    const QRawFont raw = QRawFont::fromFont(Font);
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        // OS/2: usWinAscent at byte 74, usWinDescent at byte 76.
        const QByteArray os2 = raw.fontTable("OS/2");
        metrics = {Word(os2, 74), Word(os2, 76), raw.unitsPerEm()};
    }
    cache.insert(key, metrics);
    return metrics;
}

TTextMetrics ComputeMetrics(const QFont& Font)
{
    const int pixels = Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize();
    if (const TWinMetrics win = WinMetrics(Font); win.Ascent + win.Descent > 0) {
        const double scale = pixels / win.UnitsPerEm;
        return {static_cast<int>(std::lround(win.Ascent * scale)), static_cast<int>(std::lround(win.Descent * scale))};
    }
    const QFontMetrics metrics(Font);
    return {metrics.ascent(), metrics.descent()};
}

} // namespace

TTextMetrics TextMetrics(const QFont& Font)
{
    // Reading the font table is slow; the program uses a handful of fonts.
    // Keyed by the font itself: hashing it is cheap, unlike building its key().
    static QHash<QFont, TTextMetrics> cache;
    if (const auto it = cache.constFind(Font); it != cache.constEnd())
        return *it;
    const TTextMetrics metrics = ComputeMetrics(Font);
    cache.insert(Font, metrics);
    return metrics;
}

QSize TextExtent(const QFont& Font, const QString& Text)
{
    return {QFontMetrics(Font).horizontalAdvance(Text), TextMetrics(Font).Height()};
}

void DrawTextLine(QPainter& Painter, int X, int Y, const QString& Text)
{
    DrawTextLine(Painter, X, Y, Text, TextMetrics(Painter.font()));
}

void DrawTextLine(QPainter& Painter, int X, int Y, const QString& Text, const TTextMetrics& Metrics)
{
    Painter.drawText(QPoint(X, Y + Metrics.Ascent), Text);
}

} // namespace brenlow
