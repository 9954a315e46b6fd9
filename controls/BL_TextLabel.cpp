#include "BL_TextLabel.h"

#include "BL_Fonts.h"
#include "BL_QtCanvas.h"

#include <QPainter>

namespace brenlow {

TBLTextLabel::TBLTextLabel(QWidget* Parent) : QWidget(Parent)
{
    // Transparent: the parent's background shows, and mouse presses go on to
    // the parent (a drag on the caption bar starts on its labels too).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TBLTextLabel::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    AdjustSize();
    update();
}

void TBLTextLabel::SetColor(TColor Value)
{
    FColor = Value;
    update();
}

void TBLTextLabel::SetTextFont(const QFont& Value)
{
    setFont(Value);
    AdjustSize();
    update();
}

void TBLTextLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustSize();
}

void TBLTextLabel::AdjustSize()
{
    if (FAutoSize)
        resize(TextExtent(font(), FCaption));
}

void TBLTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(FColor));
    DrawTextLine(painter, 0, 0, FCaption);
}

} // namespace brenlow
