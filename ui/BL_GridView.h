// The grid on screen: draws the grid it is given (all 81 cells on each
// repaint), reports left-button presses and releases in grid pixels to its
// owner, and shows itself to screen readers as a table of 81 named cells
// (BL_GridAccessible). It takes the keyboard focus by Tab, never by a click;
// while it has it, the selected cell is the focused cell of the table. It
// only ever reads the grid; the owner changes it.
#pragma once

#include "BL_Accessibility.h"
#include "BL_GridAccessible.h"
#include "BL_QtCanvas.h"
#include "BL_Sudoku.h"

#include <QString>
#include <QWidget>

#include <array>

namespace brenlow {

class TGridView : public QWidget, public TAccessibleSource, public TAccessibleGrid {
    Q_OBJECT
public:
    // Accessibility carries the events that tell screen readers what changed.
    TGridView(const TSudoku& Grid, const TAccessibility& Accessibility, QWidget* Parent);

    [[nodiscard]] const TSudoku& Grid() const override { return FGrid; }

    // Draws the grid before it returns (also in the middle of Solve) and
    // tells assistive technology what changed since the last time.
    void Refresh();

    // How often the grid was drawn, for tests and the benchmark.
    [[nodiscard]] int Paints() const { return FPaints; }

    // The cell the table reports as focused while the grid has the keyboard
    // focus: the selected one; without a selection the hint's cell, else the
    // cell selected last, so that a screen reader stays on a cell when a
    // hint or a step drops the selection. -1 without the focus or before
    // any cell was selected.
    [[nodiscard]] int FocusedCell() const override;
    [[nodiscard]] int PreviousFocusedCell() const override { return FPreviousFocus; }
    // The table's name: "Sudoku grid, Sudoku #12".
    [[nodiscard]] QString Title() const override { return FTitle; }
    void SetTitle(const QString& Title) { FTitle = Title; }
    // The digits the loaded puzzle gave (bit d in a given cell), which the
    // cells' names tell apart from the player's.
    [[nodiscard]] bool Given(int Cell) const override;
    void SetGivens(const TCellMasks& Givens) { FGivens = Givens; }
    [[nodiscard]] bool ShortNames() const override { return FShortNames; }
    void SetShortNames(bool On) { FShortNames = On; }

    [[nodiscard]] QAccessibleInterface* NewAccessible() override { return NewGridAccessible(this, *this); }

signals:
    void leftPressed(QPoint Position);
    void leftReleased(QPoint Position);
    // The keyboard focus came by Tab or Shift+Tab.
    void focusByKeyboard();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void NotifyAccessibility();

    const TSudoku& FGrid;
    const TAccessibility& FAccessibility;
    int FPaints = 0;
    TDigitGlyphs FGlyphs; // the digits' shapes, kept between repaints
    // What assistive technology was told last: each cell's name and the
    // selected cell (-1: none).
    std::array<QString, geometry::CellCount> FToldNames;
    int FToldSelected = -1;
    bool FToldFocus = false;
    int FLastSelected = -1; // the cell selected last, as told
    TCellMasks FGivens{};
    bool FShortNames = false;
    int FToldSelection = -1; // the selected cell when the focus was told last
    int FPreviousFocus = -1; // the focused cell before the one told last
    QString FTitle = QStringLiteral("Sudoku grid");
};

} // namespace brenlow
