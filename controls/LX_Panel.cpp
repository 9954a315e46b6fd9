#include "LX_Panel.h"

#include "BL_Fonts.h"
#include "BL_QtCanvas.h"

#include <QPainter>

namespace brenlow {

TLXPanel::TLXPanel(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));
    // Laid-out children keep one pixel off every edge, whatever the borders.
    setContentsMargins(1, 1, 1, 1);
    SyncPalette();
}

// Children that take their parent's colour (the labels) read it from the palette.
void TLXPanel::SyncPalette()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(FColor));
    setPalette(colors);
}

void TLXPanel::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    repaint();
}

void TLXPanel::SetBorderWidth(int Value)
{
    FBorderWidth = Value;
    repaint();
}

void TLXPanel::SetBorders(TLXPanelBorders Value)
{
    FBorders = Value;
    repaint();
}

void TLXPanel::SetColor(TColor Value)
{
    FColor = Value;
    SyncPalette();
    update();
}

void TLXPanel::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    if (isVisible())
        repaint();
}

void TLXPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = FBorderWidth, W = width(), H = height();
    painter.fillRect(rect(), ToQColor(FColor));
    if (w <= 0 || FBorders.Empty())
        return;
    // Each line lies centred on its coordinate, so it covers the outermost w
    // rows or columns of its side.
    const QColor pen = ToQColor(FBorderColor);
    if (FBorders.Contains(TLXPanelBorder::pbTop))
        painter.fillRect(QRect(0, 0, W, w), pen);
    if (FBorders.Contains(TLXPanelBorder::pbBottom))
        painter.fillRect(QRect(0, H - w, W, w), pen);
    if (FBorders.Contains(TLXPanelBorder::pbLeft))
        painter.fillRect(QRect(0, 0, w, H), pen);
    if (FBorders.Contains(TLXPanelBorder::pbRight))
        painter.fillRect(QRect(W - w, 0, w, H), pen);
}

} // namespace brenlow
