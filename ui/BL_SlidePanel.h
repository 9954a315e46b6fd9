// What the Select and the About window share: a dark borderless panel that
// slides out of the main window in steps of 20 pixels, 10 ms apart, is drawn
// translucent once open, follows the main window, and slides back in on a
// click (or closes at once when another window is activated).
#pragma once

#include "BL_Ticker.h"

#include <QWidget>

namespace brenlow {

class TBLSlidePanel : public QWidget {
    Q_OBJECT
public:
    // Opens the panel against MainForm with the animation, from nothing.
    void SlideIn(QWidget* MainForm);
    // Closes it with the animation, unless it is closing already or hidden.
    void SlideOut();
    // Keeps the open panel in its place after the main window moved.
    void FollowMainForm();

    [[nodiscard]] bool Closing() const { return FClosing; }
    // What waits between two steps of the slide (Delay until set).
    void SetPause(TPause Pause) { FPause = std::move(Pause); }

protected:
    // OpenExtent: the width or height of the open panel.
    TBLSlidePanel(const QString& Title, int OpenExtent);

    // Where the panel lies when Extent pixels of it are out, against Main.
    [[nodiscard]] virtual QRect PanelGeometry(const QRect& Main, int Extent) const = 0;
    // How far the panel is out now.
    [[nodiscard]] virtual int CurrentExtent() const = 0;
    // Runs at the start of every opening.
    virtual void Opening() {}

    void mouseReleaseEvent(QMouseEvent* Event) override; // a click anywhere closes it
    void changeEvent(QEvent* Event) override;            // and so does deactivation
    void keyPressEvent(QKeyEvent* Event) override;       // and Escape

private:
    void Place(int Extent);

    QWidget* FMainForm = nullptr;
    bool FClosing = false;
    int FOpenExtent;
    TPause FPause;
};

} // namespace brenlow
