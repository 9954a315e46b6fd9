/*
 * Turns a marked-up caption into positioned words, paints them, and maps mouse and keyboard input
 * back to links. A caption or font change goes through Rebuild, which remakes the word and link
 * lists and calls Layout; Layout breaks the lines and resizes the label, then PlaceWords fixes the
 * coordinates that painting and hit testing read. Hover flags in FLinkRectList choose a link's
 * font through FontOf, so a hover change lays the text out again. Click handlers may destroy the
 * label, so code that runs after them checks a QPointer first.
 */
#include "LX_Label.h"

#include "BL_Fonts.h"
#include "BL_Palette.h"
#include "BL_QtCanvas.h"
#include "BL_Utils.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace brenlow {

namespace {

// The view borrows the string's own buffer, so Text must stay alive and unchanged while the view
// is in use.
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

// TColor keeps red in the low byte, as clred (0x0000FF) in the markup's colour table shows: links
// start blue (0xFF0000) and turn red under the mouse. No layout runs here.
TLXLabel::TLXLabel(QWidget* Parent)
    : QWidget(Parent), FFont(Tahoma(0x000000)), FLinkFontNormal(Tahoma(0xFF0000)),
      FLinkFontHover(Tahoma(0x0000FF, true))
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paint fills the background itself
    // Without tracking, Qt sends moves only while a button is held, and links would not react to
    // plain hovering.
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

// A new font needs the whole Rebuild, because BuildWordList copies the label font's colour and
// style into the words.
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
        // Alignment shifts words within their lines but cannot change where the lines break, so no
        // new Layout is needed.
        PlaceWords();
        update();
    }
}

// There is no test for an equal value: setting the colour FColor already holds must still switch
// off the parent's background.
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

// A blank on both sides of a break gives three blanks in a row, which simplified() reduces to one:
// "a <br> b" reads "a b". It also trims both ends.
QString TLXLabel::PlainText() const
{
    QString text;
    for (const TWord& w : FWordList)
        text += w.Info.IsBreak ? QStringLiteral(" ") : ToQString(w.Text);
    return text.simplified();
}

void TLXLabel::ActivateLink(int LinkIndex)
{
    // The link handler may delete the label; the pointer then turns null and OnClick is not read
    // from a dead object.
    const QPointer<TLXLabel> alive(this);
    if (OnLinkClicked)
        OnLinkClicked(this, LinkIndex, GetLinkText(LinkIndex));
    if (alive && OnClick)
        OnClick(this);
}

void TLXLabel::keyPressEvent(QKeyEvent* Event)
{
    const bool activate = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Space;
    if (activate && HasLinks() && (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        Event->accept();
        const std::vector<int> links = Links();
        // While the keyboard is on the text (-1), the key follows the first link. HasLinks() above
        // guarantees that front() exists.
        ActivateLink(FFocusedLink >= 0 ? links[static_cast<std::size_t>(FFocusedLink)] : links.front());
        return;
    }
    QWidget::keyPressEvent(Event);
}

// A link of several words has one rectangle per word, so repeats are skipped: rectangles numbered
// 1, 1, 1, 2 give {1, 2}.
std::vector<int> TLXLabel::Links() const
{
    std::vector<int> links;
    for (const TLinkRect& r : FLinkRectList)
        if (std::find(links.begin(), links.end(), r.LinkIndex) == links.end())
            links.push_back(r.LinkIndex);
    return links;
}

// An empty caption also yields true. The focus code treats a label of links alone as a single Tab
// stop and does not step through its links.
bool TLXLabel::LinksOnly() const
{
    return std::all_of(FWordList.begin(), FWordList.end(),
                       [](const TWord& w) { return w.Info.LinkIndex > 0 || w.Info.IsBreak || IsBlankWord(w.Text); });
}

void TLXLabel::FocusLink(int Place)
{
    FFocusedLink = Place;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    if (Place >= 0)
        focus.setChild(Place);
    QAccessible::updateAccessibility(&focus);
}

bool TLXLabel::focusNextPrevChild(bool Next)
{
    // In text with links, Tab goes from the text to each link before it leaves.
    const int count = LinksOnly() ? 0 : static_cast<int>(Links().size());
    // With two links, Tab goes -1, 0, 1 and then leaves the label; Shift+Tab goes 1, 0, -1 and
    // then leaves. Returning true tells Qt that the key was used up here.
    if (hasFocus() && count > 0) {
        if (Next && FFocusedLink < count - 1) {
            FocusLink(FFocusedLink + 1);
            return true;
        }
        if (!Next && FFocusedLink >= 0) {
            FocusLink(FFocusedLink - 1);
            return true;
        }
    }
    const bool moved = QWidget::focusNextPrevChild(Next);
    if (count > 0 && hasFocus()) // the label is its window's only stop: round again
        FocusLink(Next ? -1 : count - 1);
    return moved;
}

void TLXLabel::focusInEvent(QFocusEvent* Event)
{
    const int count = LinksOnly() ? 0 : static_cast<int>(Links().size());
    // Coming in backwards starts on the last link, so Shift+Tab visits the links in reverse before
    // the text. Any other way in starts on the text.
    FFocusedLink = Event->reason() == Qt::BacktabFocusReason && count > 0 ? count - 1 : -1;
    if (FFocusedLink >= 0) // Qt tells the label's own focus; the link follows it
        QMetaObject::invokeMethod(this, [this, place = FFocusedLink] { FocusLink(place); }, Qt::QueuedConnection);
    if (KeyboardNavigation(*this))
        update(); // the focus frame
}

void TLXLabel::focusOutEvent(QFocusEvent*)
{
    if (KeyboardNavigation(*this))
        update();
}

void TLXLabel::Rebuild()
{
    // A nested call returns at once, and the guard below clears the flag however the function is
    // left.
    if (FRebuilding)
        return;
    FRebuilding = true;
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } guard{FRebuilding};

    BuildWordList(View(FCaption), FFont.Color, StylesOf(FFont.Font), FWordList);
    CollapseBlanks(FWordList);
    // The entries are made before Layout because PlaceWords only fills existing ones, and before
    // HasLinks() is asked for the focus policy. New entries start without hover, so links show
    // their normal font until the next mouse move.
    FLinkRectList.clear();
    for (const TWord& w : FWordList)
        if (w.Info.LinkIndex > 0)
            FLinkRectList.push_back({{}, false, w.Info.LinkIndex});
    setFocusPolicy(HasLinks() ? Qt::TabFocus : Qt::NoFocus); // a link is reached by Tab
    Layout();
}

// The result refers either to a member or to Scratch, so the caller must keep Scratch alive while
// using it. Link words take a link font whole and ignore the colour and style from the markup.
const TLabelFont& TLXLabel::FontOf(const TWord& Word, TLabelFont& Scratch) const
{
    if (Word.Info.LinkIndex != 0)
        return IsLinkHovered(Word.Info.LinkIndex) ? FLinkFontHover : FLinkFontNormal;
    Scratch = FFont;
    Scratch.Color = Word.Info.TextColor;
    QFont& f = Scratch.Font;
    // Every style is set from the word, not added to the label's font, so a closing tag can also
    // remove a style that the label's font has.
    f.setBold(Word.Info.Style & StyleBit(TWordStyle::fsBold));
    f.setItalic(Word.Info.Style & StyleBit(TWordStyle::fsItalic));
    f.setUnderline(Word.Info.Style & StyleBit(TWordStyle::fsUnderline));
    f.setStrikeOut(Word.Info.Style & StyleBit(TWordStyle::fsStrikeOut));
    return Scratch;
}

// A line is as high as the label's font, whatever its words.
int TLXLabel::LineHeight() const { return TextMetrics(FFont.Font).Height(); }

void TLXLabel::Layout()
{
    // The resize below can bring resizeEvent back here; the flag stops that inner call from
    // rebuilding the lines in mid-layout.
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
        const bool blank = IsBlankWord(word.Text);
        // A blank at the start of a line is dropped, so wrapped or broken lines begin with a
        // visible word.
        if (x <= 0 && blank)
            continue;
        // Width of the word measured before this one. If the line turns out to end in a blank,
        // that is the blank's width, to be taken off again below.
        const int previousWidth = lastWidth;
        TLabelFont scratch;
        const int w = TextExtent(FontOf(word, scratch).Font, ToQString(word.Text)).width();
        lastWidth = w;
        // With auto width nothing wraps and only breaks start new lines.
        if (x + w <= width() || FAutoSizeWidth) {
            FLineList.back().Words.push_back(i);
            x += w;
            continue;
        }
        // The line is full: a blank at its end goes, the word starts the next line.
        TLineInfo& full = FLineList.back();
        // At width 100, words of 60, 4 (a blank) and 50 reach 64 + 50 = 114. The blank goes, the
        // full line is 60 wide, and the last word opens the next line with x = 50.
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
        h = std::max(1, LineHeight() * static_cast<int>(FLineList.size()));
    if (w != width() || h != height())
        resize(w, h);
    // This must follow the resize, since right and centred lines are placed by the final width().
    PlaceWords();
}

void TLXLabel::PlaceWords()
{
    FWordPlaces.clear();
    std::size_t k = 0;
    int y = 0;
    for (const TLineInfo& line : FLineList) {
        int x = 0;
        // A line wider than the label gets a negative start: centred, 130 in a width of 100 starts
        // at (100 - 130) / 2 = -15 and is cut on both sides.
        if (FTextAlignment == TAlignment::taRightJustify)
            x = width() - line.LineWidth;
        else if (FTextAlignment == TAlignment::taCenter)
            x = (width() - line.LineWidth) / 2;
        for (int i : line.Words) {
            const TWord& word = FWordList[static_cast<std::size_t>(i)];
            TLabelFont scratch;
            const QSize size = TextExtent(FontOf(word, scratch).Font, ToQString(word.Text));
            FWordPlaces.push_back({i, x, y});
            // Entries are filled in the order link words are drawn, not matched to fixed words. If
            // a wrap drops the blank of a two-word link, the second word takes entry 1 and entry 2
            // is left empty below. The number is therefore written again along with the bounds.
            if (word.Info.LinkIndex > 0 && k < FLinkRectList.size()) {
                FLinkRectList[k].Bounds = {x, y, x + size.width(), y + size.height()};
                FLinkRectList[k].LinkIndex = word.Info.LinkIndex;
                ++k;
            }
            x += size.width();
        }
        y += LineHeight();
    }
    for (; k < FLinkRectList.size(); ++k)
        FLinkRectList[k].Bounds = {0, 0, -1, -1}; // left out: nothing hits it
}

// Draws the words where the last layout placed them.
void TLXLabel::DrawLines(QPainter& Painter) const
{
    for (const TWordPlace& place : FWordPlaces) {
        const TWord& word = FWordList[static_cast<std::size_t>(place.Word)];
        TLabelFont scratch;
        // The same choice of font as in the layout keeps the drawn widths equal to the placed
        // ones.
        const TLabelFont& font = FontOf(word, scratch);
        Painter.setFont(font.Font);
        Painter.setPen(ToQColor(font.Color));
        DrawTextLine(Painter, place.Left, place.Top, ToQString(word.Text));
    }
}

void TLXLabel::paintEvent(QPaintEvent*)
{
    if (!isVisible())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColor());
    DrawLines(painter);
    if (hasFocus() && KeyboardNavigation(*this)) { // a frame for keyboard users only
        painter.setPen(QPen(ToQColor(palette::BrandBlue), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws on the right and bottom edges of the rectangle, so it is made one
        // smaller: a label 100 wide gets its frame in columns 0 to 99.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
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
    // Height plays no part in wrapping or alignment, so a change of height alone needs no work.
    if (Event->size().width() == Event->oldSize().width())
        return;
    // Without auto width the words wrap at the width; the alignment places
    // them by it either way.
    if (FAutoSizeWidth)
        PlaceWords();
    else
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
    // While a button is held, Qt keeps sending moves from outside the label; these count as
    // leaving it.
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
        // The new layout waits until the loop is done, because it rewrites the bounds being
        // tested. Hovering one word is enough to switch the whole link's font.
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
    // Holds a place in FLinkRectList, not a link number. Each press clears it first, so pressing
    // another button gives up a link press in progress.
    FPressedLink = -1;
    const QPoint p = Event->position().toPoint();
    // Neighbouring words share an edge and the loop runs on, so the later word wins: with words at
    // 0..20 and 20..35, a press at x = 20 picks the second.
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
    // The release must hit the same word as the press; another word of the same link does not
    // count. The list may have shrunk in between, hence the range check.
    if (Event->button() == Qt::LeftButton && p.y() >= 0 && p.y() <= height() && pressed >= 0 &&
        pressed < static_cast<int>(FLinkRectList.size()) &&
        Hits(FLinkRectList[static_cast<std::size_t>(pressed)].Bounds, p, /*Edges=*/true)) {
        // Copied out first, because the handler may set a new caption and so replace the list.
        const int link = FLinkRectList[static_cast<std::size_t>(pressed)].LinkIndex;
        if (OnLinkClicked)
            OnLinkClicked(this, link, GetLinkText(link));
    }
    // A click on a link reports here too, after OnLinkClicked, provided the label still exists.
    if (alive && Event->button() == Qt::LeftButton && rect().contains(p) && OnClick)
        OnClick(this);
    if (alive)
        QWidget::mouseReleaseEvent(Event);
}

} // namespace brenlow
