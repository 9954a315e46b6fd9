// What a game session needs of the window that shows it: the session holds
// the game and decides; the view paints, speaks and shows messages. Tests
// stand in a view of their own and drive the session without a window.
#pragma once

#include "BL_CellSet.h"

#include <QString>

namespace brenlow {

class TSessionView {
public:
    // Draws the grid as the session's grid is now, all 81 cells, at once.
    virtual void RepaintGrid() = 0;
    // Says Text to a screen reader.
    virtual void Announce(const QString& Text) = 0;
    // Shows a message of the program (a markup text) that stands until read.
    virtual void ShowMessage(const QString& Text) = 0;
    // Shows a text to read beside the grid, clear of the cells Near.
    virtual void ShowReading(const QString& Text, const TCellSet& Near) = 0;
    // Ends the words ShowReading shows, if they still stand.
    virtual void CloseReading() = 0;
    // Whether a message stands on screen now.
    [[nodiscard]] virtual bool MessageStands() const = 0;
    // Whether the window is on screen (not closed).
    [[nodiscard]] virtual bool Shown() const = 0;
    // The puzzle's label, the grid's title or the givens changed.
    virtual void PuzzleChanged() = 0;
    // A cell was selected or the selection went, or the restore point was
    // set: the commands may apply now or no more.
    virtual void CommandsChanged() = 0;
    // The short wording went on or off: the cells' names change.
    virtual void ShortWordsChanged() = 0;

protected:
    ~TSessionView() = default;
};

} // namespace brenlow
