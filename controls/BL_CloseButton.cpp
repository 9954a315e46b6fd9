/*
 * Turns raw mouse events into a hover state, a pressed state and one callback. Moves and leaves
 * maintain FHovered, presses and releases maintain FPressed, and painting picks one of three ready
 * glyphs from the two. The closing itself is left to OnCloseClicked, which may destroy the widget.
 */
#include "BL_CloseButton.h"

#include "BL_CloseButtonImg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace brenlow {

TBLCloseButton::TBLCloseButton(QWidget* Parent) : QWidget(Parent)
{
    setFixedSize(17, 17);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Close"));
    setVisible(true);
}

bool TBLCloseButton::InHotArea(QPoint P) const
{
    // The rectangle's right and bottom are exclusive (17), as in the glyph's table.
    const int right = FGlyphRect.x() + FGlyphRect.width(), bottom = FGlyphRect.y() + FGlyphRect.height();
    return P.x() >= FGlyphRect.x() + 2 && P.x() <= right - 2 && P.y() >= FGlyphRect.y() && P.y() <= bottom - 2;
}

void TBLCloseButton::paintEvent(QPaintEvent*)
{
    // FHovered is tested first: a press dragged out of the hot area shows the normal glyph
    // although FPressed stays 1, and dragging back shows the pressed one again.
    const QImage& glyph = !FHovered ? GlyphNormal() : FPressed == 1 ? GlyphPressed() : GlyphHover();
    QPainter(this).drawImage(FGlyphRect.topLeft(), glyph);
}

void TBLCloseButton::mousePressEvent(QMouseEvent* Event)
{
    FPressed = -1;
    const QPoint p = Event->position().toPoint();
    if (InHeight(p) && InHotArea(p)) {
        FPressed = 1;
        update(FGlyphRect);
    }
    Event->accept(); // a press on the box is the box's alone: it never drags the window
}

void TBLCloseButton::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    // Both ends of the click must be in the hot area: a press at x 1 leaves FPressed at -1, so a
    // release at x 8 does nothing.
    const bool click = InHeight(p) && InHotArea(p) && FPressed == 1;
    FPressed = -1; // before the handler runs, so that it is cleared whatever it does
    if (click) {
        const QPointer<TBLCloseButton> alive(this);
        if (OnCloseClicked)
            OnCloseClicked(this);
        if (!alive) // the handler closed the window that owned the button
            return;
        update(FGlyphRect);
    }
    Event->accept();
}

void TBLCloseButton::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    // While a button is held, Qt keeps sending moves from outside the widget, so the hover can end
    // here before any leaveEvent.
    if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height()) {
        MouseLeft();
    } else if (InHotArea(p) && !FHovered) {
        FHovered = true;
        setCursor(Qt::PointingHandCursor);
        update(FGlyphRect);
        setToolTip(QStringLiteral("Close"));
        QToolTip::showText(mapToGlobal(QPoint(FGlyphRect.x() + 2, FGlyphRect.y() + FGlyphRect.height() - 12)),
                           toolTip(), this);
    } else if (!InHotArea(p) && FHovered) {
        FHovered = false;
        setCursor(Qt::ArrowCursor);
        update(FGlyphRect);
    }
    Event->accept();
}

void TBLCloseButton::leaveEvent(QEvent* Event)
{
    MouseLeft();
    QWidget::leaveEvent(Event);
}

void TBLCloseButton::MouseLeft()
{
    // Reached from moves and leaves alike; a second call finds the hover already cleared and does
    // nothing.
    if (!isEnabled() || !FHovered)
        return;
    FHovered = false;
    setCursor(Qt::ArrowCursor);
    update(FGlyphRect);
}

} // namespace brenlow
