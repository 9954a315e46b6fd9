#include "BL_GridView.h"

#include "BL_GridAccessible.h"
#include "BL_QtCanvas.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace brenlow {

TGridView::TGridView(const TSudoku& Grid, QWidget* Parent) : QWidget(Parent), FGrid(Grid)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is drawn
    setFocusPolicy(Qt::NoFocus);
    InstallGridAccessibility();
}

void TGridView::Refresh()
{
    repaint();
    NotifyAccessibility();
}

void TGridView::paintEvent(QPaintEvent*)
{
    ++FPaints;
    QPainter painter(this);
    TQtCanvas canvas(painter, font());
    FGrid.PaintGrid(canvas);
}

void TGridView::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        emit leftPressed(Event->position().toPoint());
}

void TGridView::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        emit leftReleased(Event->position().toPoint());
}

// The cells whose names changed, and the focused cell when the selection
// moved. Nothing while no assistive technology listens.
void TGridView::NotifyAccessibility()
{
    if (!QAccessible::isActive() && !AccessibleEventObserved())
        return;
    for (int i = 0; i < geometry::CellCount; ++i) {
        QString name = CellAccessibleName(FGrid.Cells[static_cast<std::size_t>(i)]);
        QString& told = FToldNames[static_cast<std::size_t>(i)];
        if (name == told)
            continue;
        told = std::move(name);
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(i);
        SendAccessibleEvent(changed);
    }
    const int selected = FGrid.SelCol >= 0 && FGrid.SelRow >= 0 ? geometry::CellIndex(FGrid.SelCol, FGrid.SelRow) : -1;
    if (selected == FToldSelected)
        return;
    FToldSelected = selected;
    if (selected < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(selected);
    SendAccessibleEvent(focus);
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(selected);
    SendAccessibleEvent(selection);
}

} // namespace brenlow
