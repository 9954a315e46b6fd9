#include "BL_Emblem.h"

#include <QPainter>
#include <QPainterPath>

namespace brenlow {

void PaintEmblem(QPainter& Painter, const QRectF& Area)
{
    // Laid out on a 29-unit square, so that at 29 pixels every edge is crisp:
    //   0..2 and 27..29   dark frame with rounded corners
    //   2..9, 11..18, 20..27   the three rows and columns of cells
    //   9..11, 18..20     grey lines between them
    Painter.save();
    Painter.translate(Area.topLeft());
    Painter.scale(Area.width() / 29.0, Area.height() / 29.0);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(Qt::NoPen);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, 29, 29), 4, 4);
    Painter.fillPath(tile, QColor(0x1D, 0x1D, 0x1D));
    Painter.fillRect(QRectF(2, 2, 25, 25), QColor(0x90, 0x90, 0x90));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            QColor cell = Qt::white;
            if (row == 1 && col == 1)
                cell = QColor(0x9A, 0xD7, 0xFF); // the hint's cell
            else if (row == 0 && col == 2)
                cell = QColor(0xFF, 0x99, 0x2D); // a reason
            Painter.fillRect(QRectF(2 + 9 * col, 2 + 9 * row, 7, 7), cell);
        }
    // The digit to place in the hint's cell: a small "1".
    Painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.drawLine(QPointF(14.8, 12.4), QPointF(14.8, 16.6));
    Painter.drawLine(QPointF(13.4, 13.6), QPointF(14.8, 12.4));
    Painter.restore();
}

QImage EmblemImage(int Size, qreal Ratio)
{
    QImage image(QSize(Size, Size) * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintEmblem(painter, QRectF(0, 0, Size, Size));
    return image;
}

QIcon EmblemIcon()
{
    QIcon icon;
    // The sizes a task bar and a window switcher show; every one is sent to
    // the window system, so the large ones stay for the installed icons.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(EmblemImage(size)));
    return icon;
}

} // namespace brenlow
