// The flat command button: a one-pixel frame, a vertical gradient that shows
// its state (normal, hover, pressed, disabled) and a centred caption of one
// or two lines ("Select|Sudoku": the "|" starts the second line).
#pragma once

#include "BL_Canvas.h"
#include "BL_Palette.h"

#include <QAbstractButton>
#include <QImage>

namespace brenlow {

// The shared 4 x 31 background strip, one column per state: normal, hover,
// pressed, disabled. Built from its colour table on first use.
const QImage& StateStrip();

// What the program's owner-drawn push buttons share: Default and Cancel keys,
// the caption's "&" accelerator, the hover state, a double click taken as a
// second press, and a picture composed off-screen at the device pixel ratio
// and copied in one step. The kinds of button differ only in Draw.
class TBLCustomButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TBLCustomButton(QWidget* Parent = nullptr);
    ~TBLCustomButton() override;

    // Enter clicks a Default button (through Active), Escape a Cancel one.
    [[nodiscard]] bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    [[nodiscard]] bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Default as it was at the window's last focus change.
    [[nodiscard]] bool Active() const { return FActive; }
    [[nodiscard]] bool Hovered() const { return FHovered; }
    // Pushed down: by the mouse, a key or setDown; drawn so.
    [[nodiscard]] bool Pressed() const { return isDown(); }
    // The picture of the last drawing, in device pixels.
    [[nodiscard]] const QImage& OffscreenBitmap() const { return FOffscreenBitmap; }
    // The number the click handlers read (the digit of a digit button, the
    // puzzle of a tile).
    [[nodiscard]] int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    // Draws the whole button on Painter, which paints the off-screen picture
    // in logical pixels.
    virtual void Draw(QPainter& Painter) = 0;

    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FocusChanged();

    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    bool FHovered = false;
    int FTag = 0;
    QImage FOffscreenBitmap;
    QWidget* FWatchedWindow = nullptr;
    QMetaObject::Connection FFocusConnection;
};

// The flat command button: frame, state gradient and a one- or two-line caption.
class TBLButton : public TBLCustomButton {
    Q_OBJECT
public:
    explicit TBLButton(QWidget* Parent = nullptr);

    [[nodiscard]] TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value); // repaints at once when it changes

    [[nodiscard]] QSize sizeHint() const override { return {55, 33}; }

protected:
    void Draw(QPainter& Painter) override;

private:
    TColor FBorderColor = palette::BrandBlue;
};

} // namespace brenlow
