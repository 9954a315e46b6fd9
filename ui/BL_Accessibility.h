// The windows' side of assistive technology, a leaf the widgets build on:
// the words a cell is spoken with, the interface a widget of its own kind
// offers, and the link that installs those interfaces and hands events on.
#pragma once

#include "BL_Sudoku.h"

#include <QString>

#include <cstdint>
#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;

namespace brenlow {

// How a cell's name begins: "row 3, column 5" inside a sentence, "Row 3,
// column 5" at the start of one.
enum class TNameStart : std::uint8_t { Lower, Capital };

// The name of a cell (0..80), the one spelling every window speaks and shows:
// "row 3, column 5", or "Row 3, column 5" with TNameStart::Capital.
[[nodiscard]] QString CellName(int Cell, TNameStart Start = TNameStart::Lower);

// What a cell holds, in words: "7", "empty" or "candidates 1, 4, 9".
[[nodiscard]] QString CellContentWords(const TSudField& Cell);

// The spoken name of a cell: "Row 3, column 5: 7", with ", selected" when it
// is the selected cell and the hint's and the conflicts' words after it.
[[nodiscard]] QString CellAccessibleName(const TSudField& Cell, bool Selected, bool Given = false);

// The digits of a mask (bits 1..9) in words: "4", "4 and 6", "2, 4 and 6".
[[nodiscard]] QString DigitWords(std::uint16_t Mask);

// The name of a unit (0..26): "Row 3", "Column 5", "Box 2".
[[nodiscard]] QString UnitName(int Unit);

// A unit in one sentence: "Row 3: 1, 6, empty, 4 or 7, ..." (the digits of a
// cell with candidates joined by "or").
[[nodiscard]] QString UnitWords(const TSudoku& Grid, int Unit);

// What a cell may hold and why not: "Row 3, column 3: candidates 2, 4; 1 and
// 5 are in row 3; 6 is in box 1". The digits the values around it rule out
// are named with the first unit that holds them; in candidate mode the cell
// holds its own candidates, and any other digit is "ruled out earlier".
[[nodiscard]] QString CellReasonWords(const TSudoku& Grid, int Cell);

// The cells whose value clashes with Cell's value, in words: "in conflict
// with row 1, column 4", "... with row 1, column 4 and row 2, column 5", or
// "... with row 1, column 4 and 2 more cells"; empty when none does.
[[nodiscard]] QString ConflictWords(const TSudoku& Grid, int Cell);

// A widget that shows itself to assistive technology through an interface
// of its own (the grid's table, the announcer's notification, the message's
// alert) implements this; the link asks it.
class TAccessibleSource {
public:
    // A new interface for the widget; Qt's registry owns it.
    [[nodiscard]] virtual QAccessibleInterface* NewAccessible() = 0;

protected:
    TAccessibleSource() = default;
    TAccessibleSource(const TAccessibleSource&) = default;
    TAccessibleSource& operator=(const TAccessibleSource&) = default;
    ~TAccessibleSource() = default;
};

// The program's link to assistive technology, made once at start-up and
// handed to the widgets that report events. While it lives, Qt takes the
// interfaces of the program's own controls and of every TAccessibleSource.
class TAccessibility {
public:
    TAccessibility();
    ~TAccessibility();
    TAccessibility(const TAccessibility&) = delete;
    TAccessibility& operator=(const TAccessibility&) = delete;

    // Whether anyone listens: a screen reader, or the observer.
    [[nodiscard]] bool Listening() const;
    // Hands Event to assistive technology, and to the observer while one is
    // set (tests watch the events through it: without a screen reader Qt
    // drops them).
    void Send(QAccessibleEvent& Event) const;
    void SetObserver(std::function<void(QAccessibleEvent*)> Observer) { FObserver = std::move(Observer); }

private:
    std::function<void(QAccessibleEvent*)> FObserver;
};

} // namespace brenlow
