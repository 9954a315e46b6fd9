// The grid as screen readers see it: an accessible table of 9 rows and 9
// columns whose 81 cells are named for what they show, "Row 3, column 5: 7"
// or "Row 3, column 5: candidates 1, 4, 9, selected".
#pragma once

#include "BL_Sudoku.h"

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace brenlow {

// The spoken name of the cell at (Col, Row).
[[nodiscard]] QString CellAccessibleName(const TSudField& Cell);

// Makes Qt's accessibility ask for the table when it meets Box, the paint box
// that draws Grid. Call once per box.
void MakeGridAccessible(QWidget* Box, const TSudoku* Grid);

// Tells assistive technology what changed since the last call: the cells
// whose names changed, and the focused cell when the selection moved. Does
// nothing while no assistive technology listens.
void NotifyGridChanged(QWidget* Box, const TSudoku& Grid);

// Hands an accessibility event to assistive technology, and to the observer
// while one is set (tests watch the events through it: without a screen
// reader Qt drops them).
void SendAccessibleEvent(QAccessibleEvent& Event);
void SetAccessibleEventObserver(std::function<void(QAccessibleEvent*)> Observer);

} // namespace brenlow
