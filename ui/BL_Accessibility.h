// The windows' side of assistive technology, a leaf the widgets build on:
// the words a cell is spoken with, the interface a widget of its own kind
// offers, and the link that installs those interfaces and hands events on.
#pragma once

#include "BL_Sudoku.h"

#include <QString>

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;

namespace brenlow {

// What a cell holds, in words: "7", "empty" or "candidates 1, 4, 9".
[[nodiscard]] QString CellContentWords(const TSudField& Cell);

// The spoken name of a cell: "Row 3, column 5: 7", with ", selected" when it
// is the selected cell and the hint's and the conflicts' words after it.
[[nodiscard]] QString CellAccessibleName(const TSudField& Cell, bool Selected);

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
