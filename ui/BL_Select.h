// The Select window: the 85 built-in puzzles as numbered tiles on a dark
// panel that slides out of the main window's left edge. A click on a tile
// loads that puzzle (through OnSudokuSelected) and slides the panel back in.
#pragma once

#include "BL_SlidePanel.h"

#include <functional>

namespace brenlow {

class TBLTextLabel;
class TBLSodButton;

class TSelectForm : public TBLSlidePanel {
    Q_OBJECT
public:
    TSelectForm();

    // Called with the chosen puzzle's number (1..85) before the panel closes.
    std::function<void(int Number)> OnSudokuSelected;
    // Whether the last choice came from the keyboard (Return or Space on a
    // tile), not from a click.
    [[nodiscard]] bool ChosenByKeyboard() const { return FChosenByKeyboard; }

    TBLTextLabel* CaptionLabel = nullptr;
    // The tile of puzzle Number (1..85). The tiles are made on the first
    // opening, or here when asked for before.
    [[nodiscard]] TBLSodButton* Tile(int Number);

protected:
    // Inside the main window's 4-pixel border, below its caption bar, growing
    // to the right.
    [[nodiscard]] QRect PanelGeometry(const QRect& Main, int Width) const override
    {
        return {Main.left() + 4, Main.top() + 40, Width, Main.height() - 44};
    }
    [[nodiscard]] int CurrentExtent() const override { return width(); }

    void Opening() override { MakeTiles(); }
    // The arrows, Home, End, Page Up and Page Down move the focus across the
    // tiles as they are laid out; Return and Space choose.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void MakeTiles();
    void SodButtonClick(TBLSodButton* Sender);

    bool FTilesMade = false;
    bool FChosenByKeyboard = false;
};

} // namespace brenlow
