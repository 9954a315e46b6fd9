// The grid as screen readers see it: an accessible table of 9 rows and 9
// columns whose 81 cells are named for what they show, "Row 3, column 5: 7"
// or "Row 3, column 5: candidates 1, 4, 9, selected".
#pragma once

#include "BL_Sudoku.h"

#include <QString>

#include <functional>

class QAccessibleEvent;

namespace brenlow {

// What a cell holds, in words: "7", "empty" or "candidates 1, 4, 9".
[[nodiscard]] QString CellContentWords(const TSudField& Cell);

// The spoken name of the cell at (Col, Row).
[[nodiscard]] QString CellAccessibleName(const TSudField& Cell);

// Makes Qt's accessibility use the windows' own interfaces: the table of
// every grid view (TGridView), the announcer as a notification and the
// message pop-up as an alert. Idempotent.
void InstallWindowsAccessibility();

// Hands an accessibility event to assistive technology, and to the observer
// while one is set (tests watch the events through it: without a screen
// reader Qt drops them).
void SendAccessibleEvent(QAccessibleEvent& Event);
void SetAccessibleEventObserver(std::function<void(QAccessibleEvent*)> Observer);
[[nodiscard]] bool AccessibleEventObserved();

} // namespace brenlow
