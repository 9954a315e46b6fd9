// The flat command button: a one-pixel frame, a vertical gradient that shows
// its state (normal, hover, pressed, disabled) and a centred caption of one
// or two lines ("Select|Sudoku": the "|" starts the second line).
#pragma once

#include "BL_Canvas.h"

#include <QAbstractButton>
#include <QImage>

namespace brenlow {

// The shared 4 x 31 background strip, one column per state: normal, hover,
// pressed, disabled. Built from its colour table on first use.
const QImage& StateStrip();

class TBLButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TBLButton(QWidget* Parent = nullptr);
    ~TBLButton() override;

    [[nodiscard]] TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value); // repaints at once when it changes
    // Enter clicks a Default button (through Active), Escape a Cancel one.
    [[nodiscard]] bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    [[nodiscard]] bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Default as it was at the window's last focus change.
    [[nodiscard]] bool Active() const { return FActive; }
    [[nodiscard]] bool Hovered() const { return FHovered; }
    // Drawn pushed the last time.
    [[nodiscard]] bool Pressed() const { return FPressed; }
    // The picture of the last drawing.
    [[nodiscard]] const QImage& OffscreenBitmap() const { return FOffscreenBitmap; }

    [[nodiscard]] QSize sizeHint() const override { return {55, 33}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Compose();
    void FocusChanged();

    TColor FBorderColor = ColorFromRGB(0, 114, 198);
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    bool FHovered = false;
    bool FPressed = false;
    QImage FOffscreenBitmap;
    QWidget* FWatchedWindow = nullptr;
};

} // namespace brenlow
