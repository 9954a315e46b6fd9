#include "BL_WindowDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace brenlow {

TWindowDrag::TWindowDrag(QWidget* Window, std::initializer_list<QWidget*> Surfaces, QWidget* CaptionBar)
    : QObject(Window), FWindow(Window), FCaptionBar(CaptionBar)
{
    for (QWidget* w : Surfaces) {
        FSurfaces.emplace_back(w);
        w->installEventFilter(this);
    }
}

namespace {

// The innermost visible widget at Point of Parent, those that let the mouse
// through included (childAt would skip them).
QWidget* WidgetAt(QWidget* Parent, QPoint Point)
{
    const QObjectList& children = Parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) { // topmost first
        if (!(*it)->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(*it);
        if (!child->isWindow() && child->isVisible() && child->geometry().contains(Point))
            return WidgetAt(child, Point - child->pos());
    }
    return Parent;
}

} // namespace

QPoint TWindowDrag::Bounded(QPoint Wanted, QPoint Mouse) const
{
    if (!FCaptionBar)
        return Wanted;
    const QScreen* screen = QGuiApplication::screenAt(Mouse);
    if (!screen)
        screen = FWindow->screen();
    if (!screen)
        return Wanted;
    const QRect area = screen->availableGeometry();
    // The caption bar's place in the window, and its part that must stay.
    const QRect bar(FCaptionBar->mapTo(FWindow, QPoint(0, 0)), FCaptionBar->size());
    const int kept = std::min(KeptWidth, bar.width());
    const int x = std::clamp(Wanted.x(), area.left() - bar.left(), std::max(area.left() - bar.left(),
                                                                              area.right() + 1 - bar.left() - kept));
    const int y = std::clamp(Wanted.y(), area.top() - bar.top(),
                             std::max(area.top() - bar.top(), area.bottom() + 1 - bar.top() - bar.height()));
    return {x, y};
}

bool TWindowDrag::StartsDrag(QWidget* Watched, QPoint Point) const
{
    // The press may have come up from a child that did not take it: what
    // counts is the widget the user pressed on.
    QWidget* hit = WidgetAt(Watched, Point);
    return std::any_of(FSurfaces.begin(), FSurfaces.end(), [hit](const QPointer<QWidget>& w) { return w == hit; });
}

bool TWindowDrag::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!Watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(Watched);
    switch (Event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() != Qt::LeftButton || !StartsDrag(widget, mouse->position().toPoint()))
            return false;
        // The window system moves the window while the button is held; where
        // it cannot (no window manager), the window follows the mouse by hand.
        if (FWindow->windowHandle() && FWindow->windowHandle()->startSystemMove())
            return true;
        FDragging = true;
        FOffset = mouse->globalPosition().toPoint() - FWindow->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (!FDragging)
            return false;
    {
        const QPoint mouse = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
        FWindow->move(Bounded(mouse - FOffset, mouse));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!FDragging || static_cast<QMouseEvent*>(Event)->button() != Qt::LeftButton)
            return false;
        FDragging = false;
        return true;
    default:
        return false;
    }
}

} // namespace brenlow
