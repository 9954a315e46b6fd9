// The close box of the borderless main window's caption bar: a 17 x 17
// framed cross, white, red while the mouse is over it, moved by one pixel
// while pressed. A completed click with any mouse button raises
// OnCloseClicked.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

namespace brenlow {

class TBLCloseButton : public QWidget {
    Q_OBJECT
public:
    explicit TBLCloseButton(QWidget* Parent);

    std::function<void(TBLCloseButton* Sender)> OnCloseClicked;

    [[nodiscard]] bool Hovered() const { return FHovered; }
    // 1 while a press that began in the hot area lasts, -1 otherwise.
    [[nodiscard]] int Pressed() const { return FPressed; }
    [[nodiscard]] QRect GlyphRect() const { return FGlyphRect; }
    // X from 2 to 15, Y from 0 to 15 of the glyph.
    [[nodiscard]] bool InHotArea(QPoint P) const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void MouseLeft();
    bool InHeight(QPoint P) const { return P.y() >= 0 && P.y() <= height(); }

    bool FHovered = false;
    int FPressed = -1;
    QRect FGlyphRect{0, 0, 17, 17};
};

} // namespace brenlow
