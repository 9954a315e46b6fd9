// The grid's selection by keyboard: the arrows (a cell or a box at a time),
// E to the next empty cell, and R, V, B and W, which tell a screen reader
// the selected cell's row, column or box, or what it may hold. The grid
// view tells a screen reader where the selection went by its focus; while
// it lacks the focus (a message stands, or a button has it), the selected
// cell is said instead.
#pragma once

#include "BL_Command.h"

#include <QString>

#include <functional>

namespace brenlow {

class TGameSession;
class TGridView;

class TGridKeys {
public:
    // Announce says a text to a screen reader; MessageStands tells whether
    // a message stands on screen.
    TGridKeys(TGameSession& Session, TGridView& Grid, std::function<void(const QString&)> Announce,
              std::function<bool()> MessageStands);

    // An arrow key: moves the selection (Cells 3: a box at a time), or makes
    // one for a keyboard user in the grid who has none.
    void Move(TCommandId Direction, int Cells = 1);
    // Selects the next cell without a value after the selected one (Step
    // +1) or before it (-1), in reading order, wrapping around.
    void JumpToEmpty(int Step);
    // R, V, B and W; false without a selected cell.
    bool SayAbout(TCommandId What);
    // Selects a cell for a keyboard user who has none: the hint's cell while
    // a hint is shown, else the cell selected last, else row 1, column 1.
    void SelectForKeyboard();

private:
    void MoveByBox(TCommandId Direction);
    void SayMovedSelection();
    // A cell's name as the grid gives it, in the wording chosen.
    [[nodiscard]] QString SpokenCellName(int Cell) const;

    TGameSession& FSession;
    TGridView& FGrid;
    std::function<void(const QString&)> FAnnounce;
    std::function<bool()> FMessageStands;
};

} // namespace brenlow
