/*
 * Lets a hidden widget speak: Announce stores a text and sends a "shown" event, and the widget's
 * accessible interface returns that text as its name.
 */
#include "BL_Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace brenlow {

namespace {

class TAnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* Announcer) : QAccessibleWidget(Announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Name ? static_cast<const TAnnouncer*>(widget())->Text() : QString();
    }
};

} // namespace

TAnnouncer::TAnnouncer(const TAccessibility& Accessibility, QWidget* Parent)
    : QWidget(Parent), FAccessibility(Accessibility)
{
    setFocusPolicy(Qt::NoFocus);
    hide(); // never on screen
}

QAccessibleInterface* TAnnouncer::NewAccessible() { return new TAnnouncerAccessible(this); }

void TAnnouncer::Announce(const QString& Text)
{
    // Stored before the check, so Text() is current even when nobody listens, and before the
    // event, because a listener reads the name in response to it.
    FText = Text;
    if (!FAccessibility.Listening())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    FAccessibility.Send(shown);
}

} // namespace brenlow
