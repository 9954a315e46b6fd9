#include "BL_GridView.h"

#include "BL_Paint.h"
#include "BL_Palette.h"
#include "BL_QtCanvas.h"
#include "BL_Utils.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>


namespace brenlow {

TGridView::TGridView(const TSudoku& Grid, const TAccessibility& Accessibility, QWidget* Parent)
    : QWidget(Parent), FGrid(Grid), FAccessibility(Accessibility)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is drawn
    setFocusPolicy(Qt::TabFocus);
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
    TQtCanvas canvas(painter, font(), &FGlyphs);
    PaintGrid(FGrid, canvas);
    if (hasFocus() && KeyboardNavigation(*this)) { // a frame for keyboard users only
        painter.setPen(QPen(ToQColor(palette::BrandBlue), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

// QWidget's own handlers would repaint the grid at every focus change; it is
// repainted only for the focus frame of keyboard users.
void TGridView::focusInEvent(QFocusEvent* Event)
{
    if (Event->reason() == Qt::TabFocusReason || Event->reason() == Qt::BacktabFocusReason)
        emit focusByKeyboard();
    if (KeyboardNavigation(*this))
        update(); // the focus frame
    // Qt reports the table itself as focused after this handler; the
    // selected cell follows once that is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FToldSelected = -1;
            FToldFocus = false;
            NotifyAccessibility();
        },
        Qt::QueuedConnection);
}

void TGridView::focusOutEvent(QFocusEvent*)
{
    if (KeyboardNavigation(*this))
        update();
    NotifyAccessibility();
}

bool TGridView::Given(int Cell) const
{
    const std::uint16_t given = FGivens[static_cast<std::size_t>(Cell)];
    return given != 0 && FGrid.Cells[static_cast<std::size_t>(Cell)].Digits.Mask() == given;
}

int TGridView::FocusedCell() const
{
    if (!hasFocus())
        return -1;
    if (const int selected = FGrid.SelectedCell(); selected >= 0)
        return selected;
    if (const int hint = FGrid.HintCell(); hint >= 0)
        return hint;
    return FLastSelected;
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
// or the keyboard focus moved. Nothing while no assistive technology listens.
void TGridView::NotifyAccessibility()
{
    if (FGrid.SelectedCell() >= 0)
        FLastSelected = FGrid.SelectedCell();
    if (!FAccessibility.Listening())
        return;
    for (int i = 0; i < geometry::CellCount; ++i) {
        QString name =
            CellAccessibleName(FGrid.Cells[static_cast<std::size_t>(i)], i == FGrid.SelectedCell() && !FShortNames, Given(i));
        QString& told = FToldNames[static_cast<std::size_t>(i)];
        if (name == told)
            continue;
        told = std::move(name);
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(i);
        FAccessibility.Send(changed);
    }
    // The focus is told again when its cell became selected or unselected.
    const int selected = FocusedCell();
    if (selected == FToldSelected && hasFocus() == FToldFocus && FGrid.SelectedCell() == FToldSelection)
        return;
    if (selected != FToldSelected)
        FPreviousFocus = FToldSelected;
    FToldSelected = selected;
    FToldFocus = hasFocus();
    FToldSelection = FGrid.SelectedCell();
    if (!hasFocus())
        return;
    // The focused cell, or the table itself before any cell was selected.
    QAccessibleEvent focus(this, QAccessible::Focus);
    if (selected >= 0)
        focus.setChild(selected);
    FAccessibility.Send(focus);
    if (selected >= 0 && selected == FGrid.SelectedCell()) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(selected);
        FAccessibility.Send(selection);
    }
}

} // namespace brenlow
