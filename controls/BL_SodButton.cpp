#include "BL_SodButton.h"

#include "BL_Fonts.h"
#include "BL_QtCanvas.h"
#include "BL_Utils.h"

#include <QPainter>

namespace brenlow {

namespace {

// The picture with the margin in Margin:
//
//   rows/columns 0-1, 33-34   margin
//   2 and 32                  black frame
//   12 and 22 (3..31)         grey dividing lines
//   9 x 9 blocks between      white where block row + block column is even,
//                             light grey otherwise
constexpr TTileTable Tile(TColor Margin)
{
    TTileTable t{};
    for (int y = 0; y < TileSize; ++y) {
        for (int x = 0; x < TileSize; ++x) {
            TColor c = Margin;
            const bool inside = x >= 2 && x <= 32 && y >= 2 && y <= 32;
            if (inside) {
                if (x == 2 || x == 32 || y == 2 || y == 32)
                    c = 0x000000;
                else if (x == 12 || x == 22 || y == 12 || y == 22)
                    c = 0x808080;
                else
                    c = ((x - 3) / 10 + (y - 3) / 10) % 2 == 0 ? 0xFFFFFF : 0xD0D0D0;
            }
            t[static_cast<std::size_t>(y * TileSize + x)] = c;
        }
    }
    return t;
}

QImage Picture(const TTileTable& Table)
{
    QImage image;
    BitmapFromPixels(image, Table.data(), TileSize, TileSize);
    return image;
}

const QImage& TileImage(const TTileTable& Table)
{
    static const QImage normal = Picture(TileNormalPixels), hover = Picture(TileHoverPixels),
                        pressed = Picture(TilePressedPixels);
    return &Table == &TilePressedPixels ? pressed : &Table == &TileHoverPixels ? hover : normal;
}

} // namespace

const TTileTable TileNormalPixels = Tile(0x1D1D1D);
const TTileTable TileHoverPixels = Tile(0xC0C0C0);
const TTileTable TilePressedPixels = Tile(0xFFFFFF);

TBLSodButton::TBLSodButton(QWidget* Parent) : TBLCustomButton(Parent)
{
    setFont(ProgramFont(QStringLiteral("Tahoma"), 20)); // 15 points
    setFixedSize(TileSize, TileSize); // the pictures hold exactly 35 x 35 pixels
}

void TBLSodButton::Draw(QPainter& Painter)
{
    // No look of its own when disabled.
    const TTileTable& table = Pressed() ? TilePressedPixels : Hovered() ? TileHoverPixels : TileNormalPixels;
    Painter.drawImage(QRect(0, 0, TileSize, TileSize), TileImage(table)); // whole device pixels per table pixel
    const QString caption = text();
    if (caption.isEmpty())
        return;
    Painter.setFont(font());
    Painter.setPen(Qt::black); // the font's own colour
    const QSize size = TextExtent(font(), caption);
    DrawTextLine(Painter, (TileSize - size.width()) / 2, (TileSize - size.height()) / 2, caption);
}

} // namespace brenlow
