// A paint box: a plain area whose owner draws it and takes its mouse
// presses and releases.
#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace brenlow {

class TBLPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TBLPaintBox(QWidget* Parent = nullptr) : QWidget(Parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent); // the owner paints every pixel
    }

    std::function<void(QPainter& Painter)> OnPaint;
    std::function<void(QMouseEvent* Event)> OnMouseDown;
    std::function<void(QMouseEvent* Event)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (OnPaint)
            OnPaint(painter);
    }
    void mousePressEvent(QMouseEvent* Event) override
    {
        if (OnMouseDown)
            OnMouseDown(Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (OnMouseUp)
            OnMouseUp(Event);
    }
};

} // namespace brenlow
