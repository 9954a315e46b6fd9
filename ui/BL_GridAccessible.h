// The grid as screen readers see it: a table whose 81 cells are named for
// what they show, "Row 3, column 5: 7" or "Row 3, column 5: candidates 1, 4,
// 9, selected"; the cell the focus came to along its row leaves out the row
// ("column 6: empty"). It reads the grid through TAccessibleGrid and knows
// nothing of the widget that draws it.
#pragma once

#include "BL_Sudoku.h"

#include <QString>

class QAccessibleInterface;
class QWidget;

namespace brenlow {

// What the table reads from the widget that shows the grid.
class TAccessibleGrid {
public:
    [[nodiscard]] virtual const TSudoku& Grid() const = 0;
    // The cell the table reports as focused; -1 for none.
    [[nodiscard]] virtual int FocusedCell() const = 0;
    // The cell that had the focus before the focused one; -1 for none.
    [[nodiscard]] virtual int PreviousFocusedCell() const = 0;
    // The table's name.
    [[nodiscard]] virtual QString Title() const = 0;
    // Whether Cell shows the digit the loaded puzzle gave it.
    [[nodiscard]] virtual bool Given(int Cell) const = 0;
    // Whether the cells' names leave out "selected" (the short wording).
    [[nodiscard]] virtual bool ShortNames() const = 0;

protected:
    TAccessibleGrid() = default;
    TAccessibleGrid(const TAccessibleGrid&) = default;
    TAccessibleGrid& operator=(const TAccessibleGrid&) = default;
    ~TAccessibleGrid() = default;
};

// A new table interface for View, which shows Source's grid.
[[nodiscard]] QAccessibleInterface* NewGridAccessible(QWidget* View, const TAccessibleGrid& Source);

} // namespace brenlow
