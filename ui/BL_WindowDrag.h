// Moving a window that has no system frame: a press of the left button on
// one of its drag surfaces moves the window with the mouse until the button
// is released. A press on anything else in the window (a button, a link, the
// grid, a panel that merely holds controls) is no drag, also when that
// control lets the press go on to the panel beneath it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace brenlow {

class TWindowDrag final : public QObject {
public:
    // Window is moved; Surfaces are the widgets a drag may start on. The
    // helper watches the surfaces that hold other widgets, so it sees the
    // presses their children pass on. A drag by hand keeps the first
    // KeptWidth pixels of CaptionBar, at its full height, inside the
    // available area of the screen under the mouse, so that the window can
    // always be dragged back (a window manager keeps rules of its own).
    TWindowDrag(QWidget* Window, std::initializer_list<QWidget*> Surfaces, QWidget* CaptionBar = nullptr);
    static constexpr int KeptWidth = 100;

    // True while a drag by hand (no window system move) lasts.
    [[nodiscard]] bool Dragging() const { return FDragging; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The surface under Point of Watched starts a drag there.
    [[nodiscard]] bool StartsDrag(QWidget* Watched, QPoint Point) const;

    // Where the window may go when the mouse wants it at Wanted.
    [[nodiscard]] QPoint Bounded(QPoint Wanted, QPoint Mouse) const;

    QWidget* FWindow;
    std::vector<QPointer<QWidget>> FSurfaces;
    QPointer<QWidget> FCaptionBar;
    QPoint FOffset;
    bool FDragging = false;
};

} // namespace brenlow
