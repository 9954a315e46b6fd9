// A plain single-line label: text in one font and colour on its parent's
// background, measured and drawn like every other text of the program. With
// AutoSize on it takes the width of its text.
#pragma once

#include "BL_Canvas.h"

#include <QWidget>

namespace brenlow {

class TBLTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit TBLTextLabel(QWidget* Parent = nullptr);

    [[nodiscard]] const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    void SetTextFont(const QFont& Value);
    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void AdjustSize();

    QString FCaption;
    TColor FColor = 0x000000;
    bool FAutoSize = false;
};

} // namespace brenlow
