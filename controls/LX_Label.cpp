#include "LX_Label.h"

#include "BL_Fonts.h"
#include "BL_QtCanvas.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace brenlow {

namespace {

std::u16string_view View(const QString& Text)
{
    return {reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())};
}

QString ToQString(const std::u16string& Text)
{
    return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

TWordStyles StylesOf(const QFont& Font)
{
    return static_cast<TWordStyles>((Font.bold() ? StyleBit(TWordStyle::fsBold) : 0) |
                                    (Font.italic() ? StyleBit(TWordStyle::fsItalic) : 0) |
                                    (Font.underline() ? StyleBit(TWordStyle::fsUnderline) : 0) |
                                    (Font.strikeOut() ? StyleBit(TWordStyle::fsStrikeOut) : 0));
}

TLabelFont Tahoma(TColor Color, bool BoldUnderline = false)
{
    QFont font = ProgramFont(QStringLiteral("Tahoma"), 11, BoldUnderline);
    font.setUnderline(BoldUnderline);
    return {font, Color};
}

// Left and right edges count; the top and bottom rows count only when Edges is set.
bool Hits(const TLinkRect::TBounds& B, QPoint P, bool Edges)
{
    const bool across = B.Left <= P.x() && P.x() <= B.Right;
    return across && (Edges ? B.Top <= P.y() && P.y() <= B.Bottom : B.Top < P.y() && P.y() < B.Bottom);
}

} // namespace

TLXLabel::TLXLabel(QWidget* Parent)
    : QWidget(Parent), FFont(Tahoma(0x000000)), FLinkFontNormal(Tahoma(0xFF0000)),
      FLinkFontHover(Tahoma(0x0000FF, true)), FCanvasFont(FFont)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paint fills the background itself
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    resize(100, 13);
}

void TLXLabel::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Rebuild();
    update();
}

std::string TLXLabel::CaptionUTF8() const { return FCaption.toUtf8().toStdString(); }

void TLXLabel::SetCaptionUTF8(std::string_view Value)
{
    SetCaption(QString::fromUtf8(Value.data(), static_cast<qsizetype>(Value.size())));
}

void TLXLabel::SetFont(const TLabelFont& Value)
{
    FFont = Value;
    FontChanged();
}

void TLXLabel::SetLinkFontNormal(const TLabelFont& Value)
{
    FLinkFontNormal = Value;
    FontChanged();
}

void TLXLabel::SetLinkFontHover(const TLabelFont& Value)
{
    FLinkFontHover = Value;
    FontChanged();
}

void TLXLabel::FontChanged()
{
    Rebuild();
    update();
}

void TLXLabel::SetAutoSizeWidth(bool Value)
{
    if (Value != FAutoSizeWidth) {
        FAutoSizeWidth = Value;
        Layout();
        update();
    }
}

void TLXLabel::SetAutoSizeHeight(bool Value)
{
    if (Value != FAutoSizeHeight) {
        FAutoSizeHeight = Value;
        Layout();
        update();
    }
}

void TLXLabel::SetTextAlignment(TAlignment Value)
{
    if (Value != FTextAlignment) {
        FTextAlignment = Value;
        update();
    }
}

void TLXLabel::SetColor(TColor Value)
{
    FColor = Value;
    FParentColor = false;
    update();
}

bool TLXLabel::IsLinkHovered(int LinkIndex) const
{
    return std::any_of(FLinkRectList.begin(), FLinkRectList.end(),
                       [LinkIndex](const TLinkRect& r) { return r.LinkIndex == LinkIndex && r.Hovered; });
}

QString TLXLabel::GetLinkText(int LinkIndex) const
{
    QString text;
    for (const TWord& w : FWordList)
        if (w.Info.LinkIndex == LinkIndex)
            text += ToQString(w.Text);
    return text;
}

void TLXLabel::Rebuild()
{
    if (FRebuilding)
        return;
    FRebuilding = true;
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } guard{FRebuilding};

    BuildWordList(View(FCaption), FFont.Color, StylesOf(FFont.Font), FWordList);
    CollapseBlanks(FWordList);
    FLinkRectList.clear();
    for (const TWord& w : FWordList)
        if (w.Info.LinkIndex > 0)
            FLinkRectList.push_back({{}, false, w.Info.LinkIndex});
    Layout();
}

void TLXLabel::SelectFont(const TWord& Word)
{
    if (Word.Info.LinkIndex == 0) {
        FCanvasFont = FFont;
        FCanvasFont.Color = Word.Info.TextColor;
        QFont& f = FCanvasFont.Font;
        f.setBold(Word.Info.Style & StyleBit(TWordStyle::fsBold));
        f.setItalic(Word.Info.Style & StyleBit(TWordStyle::fsItalic));
        f.setUnderline(Word.Info.Style & StyleBit(TWordStyle::fsUnderline));
        f.setStrikeOut(Word.Info.Style & StyleBit(TWordStyle::fsStrikeOut));
    } else {
        FCanvasFont = IsLinkHovered(Word.Info.LinkIndex) ? FLinkFontHover : FLinkFontNormal;
    }
}

int TLXLabel::TextWidthOf(const std::u16string& Text) const
{
    return TextExtent(FCanvasFont.Font, ToQString(Text)).width();
}

// A single-line measurement is as high as the font, whatever the text.
int TLXLabel::TextHeightOf(const std::u16string&) const { return TextMetrics(FCanvasFont.Font).Height(); }

void TLXLabel::Layout()
{
    if (FLayingOut)
        return;
    FLayingOut = true;
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } guard{FLayingOut};

    FLineList.assign(1, TLineInfo());
    int x = 0, lastWidth = 0;
    for (int i = 0; i < static_cast<int>(FWordList.size()); ++i) {
        const TWord& word = FWordList[static_cast<std::size_t>(i)];
        if (word.Info.IsBreak) {
            FLineList.back().LineWidth = x;
            FLineList.emplace_back();
            x = 0;
            continue;
        }
        SelectFont(word);
        const bool blank = IsBlankWord(word.Text);
        if (x <= 0 && blank)
            continue;
        const int previousWidth = lastWidth;
        const int w = TextWidthOf(word.Text);
        lastWidth = w;
        if (x + w <= width() || FAutoSizeWidth) {
            FLineList.back().Words.push_back(i);
            x += w;
            continue;
        }
        // The line is full: a blank at its end goes, the word starts the next line.
        TLineInfo& full = FLineList.back();
        if (!full.Words.empty() && IsBlankWord(FWordList[static_cast<std::size_t>(full.Words.back())].Text)) {
            full.Words.pop_back();
            x -= previousWidth;
        }
        full.LineWidth = x;
        FLineList.emplace_back();
        if (!blank) {
            FLineList.back().Words.push_back(i);
            x = w;
        } else {
            x = 0;
        }
    }
    FLineList.back().LineWidth = x;
    int w = width(), h = height();
    if (FAutoSizeWidth) {
        w = 0;
        for (const TLineInfo& line : FLineList)
            w = std::max(w, line.LineWidth);
    }
    if (FAutoSizeHeight)
        h = std::max(1, TextHeightOf(u" ") * static_cast<int>(FLineList.size()));
    if (w != width() || h != height())
        resize(w, h);
}

// Draws the lines of the last layout; the layout itself runs whenever the
// caption, a font, the hover state or the width changes, never here.
void TLXLabel::DrawLines(QPainter& Painter)
{
    int y = 0;
    std::size_t k = 0;
    for (const TLineInfo& line : FLineList) {
        int x = 0;
        if (FTextAlignment == TAlignment::taRightJustify)
            x = width() - line.LineWidth;
        else if (FTextAlignment == TAlignment::taCenter)
            x = (width() - line.LineWidth) / 2;
        for (int i : line.Words) {
            const TWord& word = FWordList[static_cast<std::size_t>(i)];
            SelectFont(word);
            const QString text = ToQString(word.Text);
            const QSize size = TextExtent(FCanvasFont.Font, text);
            const int w = size.width(), h = size.height();
            if (word.Info.LinkIndex > 0 && k < FLinkRectList.size()) {
                FLinkRectList[k].Bounds = {x, y, x + w, y + h};
                FLinkRectList[k].LinkIndex = word.Info.LinkIndex;
                ++k;
            }
            Painter.setFont(FCanvasFont.Font);
            Painter.setPen(ToQColor(FCanvasFont.Color));
            DrawTextLine(Painter, x, y, text);
            x += w;
        }
        y += TextHeightOf(u" ");
    }
}

void TLXLabel::paintEvent(QPaintEvent*)
{
    if (!isVisible())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColor());
    DrawLines(painter);
}

QColor TLXLabel::BackgroundColor() const
{
    if (!FParentColor)
        return ToQColor(FColor);
    if (const QWidget* parent = parentWidget())
        return parent->palette().color(parent->backgroundRole());
    return palette().color(QPalette::Button);
}

void TLXLabel::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Without auto width the words wrap at the width.
    if (!FAutoSizeWidth && Event->size().width() != Event->oldSize().width())
        Layout();
}

void TLXLabel::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ParentChange || Event->type() == QEvent::PaletteChange)
        update();
}

void TLXLabel::SetCursorShape(Qt::CursorShape Shape)
{
    if (cursor().shape() != Shape)
        setCursor(Shape);
}

void TLXLabel::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height()) {
        MouseLeft();
    } else {
        bool any = false, changed = false;
        for (TLinkRect& r : FLinkRectList) {
            const bool hit = Hits(r.Bounds, p, /*Edges=*/false);
            any |= hit;
            if (hit != r.Hovered) {
                r.Hovered = hit;
                changed = true;
            }
        }
        if (changed)
            HoverChanged();
        SetCursorShape(any ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(Event);
}

void TLXLabel::leaveEvent(QEvent* Event)
{
    MouseLeft();
    QWidget::leaveEvent(Event);
}

void TLXLabel::MouseLeft()
{
    bool changed = false;
    for (TLinkRect& r : FLinkRectList) {
        if (!r.Hovered)
            continue;
        r.Hovered = false;
        SetCursorShape(Qt::ArrowCursor);
        changed = true;
    }
    if (changed)
        HoverChanged();
}

// The hover font may be wider or bolder: lay out (and auto-size) before the
// next paint draws with it.
void TLXLabel::HoverChanged()
{
    Layout();
    update();
}

void TLXLabel::mousePressEvent(QMouseEvent* Event)
{
    FPressedLink = -1;
    const QPoint p = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton && p.y() >= 0 && p.y() <= height())
        for (int i = 0; i < static_cast<int>(FLinkRectList.size()); ++i)
            if (Hits(FLinkRectList[static_cast<std::size_t>(i)].Bounds, p, /*Edges=*/true))
                FPressedLink = i;
    QWidget::mousePressEvent(Event);
}

void TLXLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint p = Event->position().toPoint();
    const int pressed = std::exchange(FPressedLink, -1); // cleared whatever the handlers do
    const QPointer<TLXLabel> alive(this);
    if (Event->button() == Qt::LeftButton && p.y() >= 0 && p.y() <= height() && pressed >= 0 &&
        pressed < static_cast<int>(FLinkRectList.size()) &&
        Hits(FLinkRectList[static_cast<std::size_t>(pressed)].Bounds, p, /*Edges=*/true)) {
        const int link = FLinkRectList[static_cast<std::size_t>(pressed)].LinkIndex;
        if (OnLinkClicked)
            OnLinkClicked(this, link, GetLinkText(link));
    }
    if (alive && Event->button() == Qt::LeftButton && rect().contains(p) && OnClick)
        OnClick(this);
    if (alive)
        QWidget::mouseReleaseEvent(Event);
}

} // namespace brenlow
