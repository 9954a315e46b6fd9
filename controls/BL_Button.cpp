#include "BL_Button.h"

#include "BL_Fonts.h"
#include "BL_Palette.h"
#include "BL_QtCanvas.h"
#include "BL_Utils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace brenlow {

namespace {

constexpr int StripRows = 31;
constexpr TColor CaptionColor = ColorFromRGB(0x33, 0x33, 0x33);
constexpr TColor DisabledCaptionColor = ColorFromRGB(0x80, 0x80, 0x80);

// From A at row 0 to B at row 18, evenly, then B to the last row.
constexpr TColor Gradient(TColor A, TColor B, int Row)
{
    const int t = Row < 18 ? Row : 18;
    auto mix = [t](unsigned From, unsigned To) {
        return static_cast<unsigned>(static_cast<int>(From) + (static_cast<int>(To) - static_cast<int>(From)) * t / 18);
    };
    return ColorFromRGB(mix(RedOf(A), RedOf(B)), mix(GreenOf(A), GreenOf(B)), mix(BlueOf(A), BlueOf(B)));
}

// Four colours per row, top row first: normal, hover, pressed, disabled.
constexpr std::array<TColor, 4 * StripRows> StripTable = [] {
    constexpr TColor normalTop = 0xEFEEEE, normalBottom = 0xD6D3D4;
    constexpr TColor hoverTop = 0xFFF0E6, hoverBottom = 0xFFD5BE;
    std::array<TColor, 4 * StripRows> t{};
    for (int row = 0; row < StripRows; ++row) {
        t[4 * row] = Gradient(normalTop, normalBottom, row);
        t[4 * row + 1] = Gradient(hoverTop, hoverBottom, row);
        t[4 * row + 2] = Gradient(hoverTop, hoverBottom, StripRows - 1 - row); // hover upside down
        t[4 * row + 3] = normalTop;
    }
    return t;
}();

} // namespace

const QImage& StateStrip()
{
    static const QImage strip = [] {
        QImage image;
        BitmapFromPixels(image, StripTable.data(), 4, StripRows);
        return image;
    }();
    return strip;
}

TBLCustomButton::TBLCustomButton(QWidget* Parent) : QAbstractButton(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the whole picture is copied in one step
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TBLCustomButton::FocusChanged);
}

// The focus moves away while QWidget's destructor runs, when this object is
// a button no more: the connection must end before that.
TBLCustomButton::~TBLCustomButton() { disconnect(FFocusConnection); }

TBLButton::TBLButton(QWidget* Parent) : TBLCustomButton(Parent)
{
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));
    resize(55, 33);
}

void TBLButton::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor)
        return;
    FBorderColor = Value;
    repaint();
}

void TBLCustomButton::SetDefault(bool Value)
{
    FDefault = Value;
    FocusChanged(); // every button of the window recomputes Active at a focus change
}

void TBLCustomButton::FocusChanged() { FActive = FDefault; }

void TBLCustomButton::showEvent(QShowEvent* Event)
{
    QAbstractButton::showEvent(Event);
    FActive = FDefault;
    if (window() != FWatchedWindow) {
        if (FWatchedWindow)
            FWatchedWindow->removeEventFilter(this);
        FWatchedWindow = window();
        FWatchedWindow->installEventFilter(this);
    }
}

// Enter and Escape anywhere in the window, and the caption's "&" letter.
bool TBLCustomButton::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !isEnabled() || !isVisible() || focusPolicy() == Qt::NoFocus)
        return QAbstractButton::eventFilter(Watched, Event);
    const auto* key = static_cast<QKeyEvent*>(Event);
    const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (modifiers == Qt::NoModifier && ((enter && FActive) || (key->key() == Qt::Key_Escape && FCancel))) {
        click();
        return true;
    }
    const QString caption = text();
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < caption.size() && caption[amp + 1] != QLatin1Char('&') && !key->text().isEmpty() &&
        key->text().compare(caption.mid(amp + 1, 1), Qt::CaseInsensitive) == 0 &&
        !(key->modifiers() & Qt::ControlModifier)) {
        click();
        return true;
    }
    return QAbstractButton::eventFilter(Watched, Event);
}

void TBLCustomButton::mouseMoveEvent(QMouseEvent* Event)
{
    if (!FHovered && isEnabled() && !isDown()) {
        FHovered = true;
        update();
    }
    QAbstractButton::mouseMoveEvent(Event);
}

// The second press of a double click presses the button again like the first.
void TBLCustomButton::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QMouseEvent press(QEvent::MouseButtonPress, Event->position(), Event->scenePosition(), Event->globalPosition(),
                      Event->button(), Event->buttons(), Event->modifiers());
    mousePressEvent(&press);
}

void TBLCustomButton::leaveEvent(QEvent* Event)
{
    if (FHovered) {
        FHovered = false;
        update();
    }
    QAbstractButton::leaveEvent(Event);
}

void TBLCustomButton::changeEvent(QEvent* Event)
{
    QAbstractButton::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
}

void TBLCustomButton::paintEvent(QPaintEvent*)
{
    PrepareOffscreen(FOffscreenBitmap, size(), devicePixelRatioF());
    {
        QPainter painter(&FOffscreenBitmap);
        Draw(painter);
        if (hasFocus() && KeyboardNavigation(*this)) // a frame for keyboard users only
            FillFrame(painter, QRect(2, 2, width() - 4, height() - 4), ToQColor(palette::BrandBlue));
    }
    QPainter(this).drawImage(0, 0, FOffscreenBitmap);
}

// Return and Enter press the focused button, as Space does, unless a button
// of the window is its default: Enter is then that button's dialog key.
void TBLCustomButton::keyPressEvent(QKeyEvent* Event)
{
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    const auto buttons = window()->findChildren<TBLCustomButton*>();
    const bool dialogKey = std::any_of(buttons.begin(), buttons.end(), [](const TBLCustomButton* B) {
        return B->FActive && B->isEnabled() && B->isVisible() && B->focusPolicy() != Qt::NoFocus;
    });
    if (enter && !dialogKey &&
        (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        click();
        Event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(Event);
}

void TBLButton::Draw(QPainter& p)
{
    const int w = width(), h = height();
    FillFrame(p, QRect(0, 0, w, h), ToQColor(FBorderColor));

    TColor textColor = CaptionColor;
    int column = 0;
    if (Pressed())
        column = 2;
    else if (Hovered())
        column = 1;
    else if (!isEnabled())
        column = 3, textColor = DisabledCaptionColor;
    if (h - 2 == StripRows) {
        // The usual height: the strip's rows map one to one, so stretching
        // its column comes down to a fill per row, which is far cheaper.
        for (int row = 0; row < StripRows; ++row)
            p.fillRect(QRect(1, 1 + row, w - 2, 1), ToQColor(StripTable[4 * row + column]));
    } else {
        p.drawImage(QRect(1, 1, w - 2, h - 2), StateStrip(), QRect(column, 0, 1, StripRows));
    }

    const QString caption = text();
    if (caption.isEmpty())
        return;
    p.setFont(font());
    p.setPen(ToQColor(textColor));
    // Each line centred on its own, halves rounded toward zero.
    const qsizetype bar = caption.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        const QSize size = TextExtent(font(), caption);
        DrawTextLine(p, (w - size.width()) / 2, (h - size.height()) / 2, caption);
        return;
    }
    const QString first = caption.left(bar), second = caption.mid(bar + 1);
    const QSize size1 = TextExtent(font(), first);
    const int y1 = (h - 2 * size1.height()) / 2;
    DrawTextLine(p, (w - size1.width()) / 2, y1, first);
    DrawTextLine(p, (w - TextExtent(font(), second).width()) / 2, y1 + size1.height(), second);
}

} // namespace brenlow
