#include "BL_HumanMessage.h"

#include "BL_Fonts.h"
#include "BL_Palette.h"
#include "BL_Utils.h"
#include "LX_Label.h"
#include "LX_Markup.h"
#include "LX_Panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

namespace brenlow {

namespace {

constexpr std::uint8_t StandingAlpha = 230;
constexpr int WatchInterval = 100; // ms between looks at the mouse while a message stands
constexpr int FadeTime = 500;      // ms for the whole fade
constexpr int FadeSteps = 23;
constexpr int MouseSlack = 5; // pixels the mouse may move without ending the message
// ms after a message appears in which losing the activation does not end it:
// a click on the main window that asked for the message (an answer that
// comes at once) takes the activation from it only after it is shown.
constexpr int DeactivationGrace = 250;

// The message as words: the markup removed, a line break read as a blank.
QString PlainText(const QString& Text)
{
    TWordList words;
    BuildWordList(std::u16string_view(reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())),
                  0, 0, words);
    QString plain;
    for (const TWord& w : words)
        plain += w.Info.IsBreak ? QStringLiteral(" ")
                                : QString::fromUtf16(w.Text.data(), static_cast<qsizetype>(w.Text.size()));
    return plain.simplified();
}

// Half of an odd difference goes to the even neighbour.
int HalfRoundedToEven(int Value) { return static_cast<int>(std::lrint(Value / 2.0)); }

// Place moved the least that puts a box of Size inside Area.
QPoint ClampedTo(const QRect& Area, QPoint Place, const QSize& Size)
{
    Place.setX(std::max(Area.left(), std::min(Place.x(), Area.left() + Area.width() - Size.width())));
    Place.setY(std::max(Area.top(), std::min(Place.y(), Area.top() + Area.height() - Size.height())));
    return Place;
}

// A place for a box of Size that leaves Keep free and lies on Desktop:
// below Keep, above it, right of the owner or left of it, in that order,
// centred on the owner along the other axis (as far as the desktop lets).
std::optional<QPoint> PlaceBeside(const QRect& Keep, const QRect& Owner, const QRect& Desktop, const QSize& Size)
{
    constexpr int Gap = 4;
    const int acrossX = Owner.left() + HalfRoundedToEven(Owner.width() - Size.width());
    const int acrossY = Owner.top() + HalfRoundedToEven(Owner.height() - Size.height());
    const QPoint tries[] = {
        {acrossX, Keep.bottom() + 1 + Gap},
        {acrossX, Keep.top() - Gap - Size.height()},
        {Owner.right() + 1 + Gap, acrossY},
        {Owner.left() - Gap - Size.width(), acrossY},
    };
    for (std::size_t n = 0; n < std::size(tries); ++n) {
        // Below and above may slide sideways, beside may slide up and down.
        QPoint p = ClampedTo(Desktop, tries[n], Size);
        if (n < 2 ? p.y() != tries[n].y() : p.x() != tries[n].x())
            continue;
        if (!QRect(p, Size).intersects(Keep))
            return p;
    }
    return std::nullopt;
}

} // namespace

TBLHumanMessageForm::TBLHumanMessageForm(const TAccessibility& Accessibility)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FAccessibility(Accessibility)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));
    BackPanel = new TLXPanel(this);
    BackPanel->SetBorderColor(palette::BrandBlue);
    BackPanel->SetBorderWidth(4);
    MessageLabel = new TLXLabel(BackPanel);
    MessageLabel->move(20, 16);
    TLabelFont font = MessageLabel->Font();
    font.Font = ProgramFont(QStringLiteral("Tahoma"), 27);
    MessageLabel->SetFont(font);
    MessageLabel->SetAutoSizeWidth(true);
    MessageLabel->SetAutoSizeHeight(true);
    MessageLabel->OnClick = [this](TLXLabel*) { StartClose(); }; // MessageLabelClick
    SetMouseTimer(std::make_unique<TQtTicker>());
    SetAlpha(StandingAlpha);
}

void TBLHumanMessageForm::SetMouseTimer(std::unique_ptr<TTicker> Ticker)
{
    Ticker->OnTick = [this] { MouseTimerTimer(); };
    if (FMouseTimer && FMouseTimer->Active())
        Ticker->Start(FMouseTimer->Interval());
    FMouseTimer = std::move(Ticker);
}

void TBLHumanMessageForm::SetAlpha(std::uint8_t Value)
{
    FAlpha = Value;
    setWindowOpacity(Value / 255.0);
    FlushWindowSystem(); // every step of the fade reaches the screen
}

namespace {

// Centred on Owner (on the screen without one), within the desktop, and
// beside the area Keep when it would cover it.
QPoint MessagePlace(QSize Size, const QWidget* Owner, const QRegion& Keep)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    if (!Owner) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return screen.center() - QPoint(Size.width() / 2, Size.height() / 2);
    }
    const QRect owner = Owner->geometry();
    const QPoint place = ClampedTo(desktop, {owner.left() + HalfRoundedToEven(owner.width() - Size.width()),
                                             owner.top() + HalfRoundedToEven(owner.height() - Size.height())}, Size);
    if (!Keep.isEmpty() && Keep.intersects(QRect(place, Size)))
        return PlaceBeside(Keep.boundingRect(), owner, desktop, Size).value_or(place);
    return place;
}

} // namespace

void TBLHumanMessageForm::ShowMessage(const QString& Text, QWidget* Owner, int WrapWidth, int StandTicks,
                                      const QRegion& Keep)
{
    FFading = true; // no close request is honoured while the message is prepared
    FWatchDeactivation = false;
    // A message that stands already comes again as a new window: screen
    // readers speak an alert when it shows, not when its text changes.
    if (isVisible())
        hide();
    MessageLabel->SetAutoSizeWidth(true);
    MessageLabel->SetCaption(Text);
    if (WrapWidth > 0 && MessageLabel->width() > WrapWidth) {
        MessageLabel->SetAutoSizeWidth(false);
        MessageLabel->resize(WrapWidth, MessageLabel->height());
        MessageLabel->Layout(); // the words wrap at the width; the height follows
    }
    FStandTicks = StandTicks;
    setAccessibleName(PlainText(Text));
    MessageLabel->setAccessibleName(accessibleName());
    const QSize size(2 * MessageLabel->x() + MessageLabel->width(), 2 * MessageLabel->y() + MessageLabel->height());
    resize(size);
    BackPanel->setGeometry(0, 0, size.width(), size.height());
    FMouseTimer->Stop();
    BackPanel->SetColor(palette::Message); // the label takes its colour from the panel

    FOwner = Owner;
    move(MessagePlace(size, Owner, Keep));
    SetAlpha(StandingAlpha);

    FFading = false;
    show();
    raise();
    activateWindow();
    FFading = false;
    FWatchDeactivation = true;
    FShownAt.start();
    FCursorPos = QCursor::pos();
    FMouseTimer->Start(WatchInterval);
    // Screen readers announce the message.
    QAccessibleEvent alert(this, QAccessible::Alert);
    FAccessibility.Send(alert);
}

void TBLHumanMessageForm::StartClose()
{
    if (FFading || !isVisible())
        return;
    StartFadeOut();
}

void TBLHumanMessageForm::StartFadeOut()
{
    FFading = true;
    FFadeStep = StandingAlpha / FadeSteps;    // 10
    FMouseTimer->Start(FadeTime / FadeSteps); // 21 ms
}

void TBLHumanMessageForm::MouseTimerTimer()
{
    if (FFading) {
        SetAlpha(static_cast<std::uint8_t>(FAlpha - FFadeStep));
        if (FAlpha == 0) {
            FMouseTimer->Stop();
            hide();
        }
        return;
    }
    if (FStandTicks > 0) {
        if (--FStandTicks == 0)
            FCursorPos = QCursor::pos(); // from now on a move of the mouse ends it
        return;
    }
    const QPoint p = QCursor::pos();
    if (std::abs(p.x() - FCursorPos.x()) > MouseSlack || std::abs(p.y() - FCursorPos.y()) > MouseSlack) {
        FMouseTimer->Stop();
        StartClose();
    }
}

QAccessibleInterface* TBLHumanMessageForm::NewAccessible() { return new QAccessibleWidget(this, QAccessible::AlertMessage); }

void TBLHumanMessageForm::mouseReleaseEvent(QMouseEvent* Event)
{
    StartClose();
    QWidget::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton)
        PassClickOn(*Event);
}

void TBLHumanMessageForm::PassClickOn(const QMouseEvent& Event)
{
    const QPoint at = Event.globalPosition().toPoint();
    if (!FOwner || !FOwner->isVisible() || !FOwner->rect().contains(FOwner->mapFromGlobal(at)))
        return;
    QWidget* target = FOwner->childAt(FOwner->mapFromGlobal(at));
    if (!target)
        target = FOwner;
    const QPointF local = target->mapFromGlobal(Event.globalPosition());
    QMouseEvent press(QEvent::MouseButtonPress, local, Event.globalPosition(), Qt::LeftButton, Qt::LeftButton,
                      Event.modifiers());
    QMouseEvent release(QEvent::MouseButtonRelease, local, Event.globalPosition(), Qt::LeftButton, Qt::NoButton,
                        Event.modifiers());
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void TBLHumanMessageForm::keyPressEvent(QKeyEvent* Event)
{
    StartClose();
    Event->accept();
}

void TBLHumanMessageForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && FWatchDeactivation && !isActiveWindow() &&
        FShownAt.elapsed() >= DeactivationGrace)
        StartClose();
}

TBLHumanMessage::TBLHumanMessage(const TAccessibility& Accessibility) : FAccessibility(Accessibility) {}

TBLHumanMessage::~TBLHumanMessage() = default;

void TBLHumanMessage::ShowMessage(const QString& Text, QWidget* Owner)
{
    if (!FForm)
        FForm = std::make_unique<TBLHumanMessageForm>(FAccessibility);
    FForm->ShowMessage(Text, Owner);
}

int TBLHumanMessage::ReadingTicks(const QString& Text)
{
    constexpr qsizetype BaseMs = 2000, PerCharacterMs = 60;
    const qsizetype ms = BaseMs + PerCharacterMs * PlainText(Text).size();
    return static_cast<int>(std::min<qsizetype>(ms / WatchInterval, std::numeric_limits<int>::max()));
}

void TBLHumanMessage::ShowReading(const QString& Text, QWidget* Owner, const QRegion& Keep)
{
    if (!FForm)
        FForm = std::make_unique<TBLHumanMessageForm>(FAccessibility);
    constexpr int Margins = 2 * 20; // the label's place inside the pop-up, on both sides
    const int wrap = Owner ? Owner->width() - Margins : 0;
    FForm->ShowMessage(Text, Owner, wrap, ReadingTicks(Text), Keep);
}

} // namespace brenlow
