// The Select window: the 85 built-in puzzles as numbered tiles on a dark
// panel that slides out of the main window's left edge. A click on a tile
// loads that puzzle (through OnSudokuSelected) and slides the panel back in.
#pragma once

#include <QWidget>

#include <functional>

namespace brenlow {

class TBLTextLabel;
class TBLSodButton;

class TSelectForm : public QWidget {
    Q_OBJECT
public:
    TSelectForm();

    // Opens the panel beside MainForm with the sliding animation.
    void SlideIn(QWidget* MainForm);
    // Closes it with the animation, unless it is closing already or hidden.
    void SlideOut();
    // Keeps the open panel in its place after the main window moved.
    void FollowMainForm();

    // Called with the chosen puzzle's number (1..85) before the panel closes.
    std::function<void(int Number)> OnSudokuSelected;

    TBLTextLabel* CaptionLabel = nullptr;
    // The tile of puzzle Number (1..85).
    [[nodiscard]] TBLSodButton* Tile(int Number) const;
    [[nodiscard]] bool Closing() const { return FClosing; }

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override; // FormClick, CaptionLabelClick
    void changeEvent(QEvent* Event) override;            // closing on deactivation

private:
    void SodButtonClick(TBLSodButton* Sender);
    void Place(int Width);

    QWidget* FMainForm = nullptr;
    bool FClosing = false;
    int FPanelHeight = 0;
};

} // namespace brenlow
