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

TTextMetrics ComputeMetrics(const QFont& Font)
{
    const int pixels = Font.pixelSize() > 0 ? Font.pixelSize() : QFontInfo(Font).pixelSize();
    const QRawFont raw = QRawFont::fromFont(Font);
    if (raw.isValid() && raw.unitsPerEm() > 0) {
        // OS/2: usWinAscent at byte 74, usWinDescent at byte 76.
        const QByteArray os2 = raw.fontTable("OS/2");
        const unsigned winAscent = Word(os2, 74), winDescent = Word(os2, 76);
        if (winAscent + winDescent > 0) {
            const double scale = pixels / raw.unitsPerEm();
            return {static_cast<int>(std::lround(winAscent * scale)),
                    static_cast<int>(std::lround(winDescent * scale))};
        }
    }
    const QFontMetrics metrics(Font);
    return {metrics.ascent(), metrics.descent()};
}

} // namespace

TTextMetrics TextMetrics(const QFont& Font)
{
    // Reading the font table is slow; the program uses a handful of fonts.
    static QHash<QString, TTextMetrics> cache;
    const QString key = Font.key();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const TTextMetrics metrics = ComputeMetrics(Font);
    cache.insert(key, metrics);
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
