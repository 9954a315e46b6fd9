#include "BL_Announcer.h"

#include "BL_GridAccessible.h"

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

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* Object)
{
    auto* announcer = qobject_cast<TAnnouncer*>(Object);
    return announcer ? new TAnnouncerAccessible(announcer) : nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* Parent) : QWidget(Parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    static_cast<void>(installed);
    setFocusPolicy(Qt::NoFocus);
    hide(); // never on screen
}

void TAnnouncer::Announce(const QString& Text)
{
    FText = Text;
    if (!QAccessible::isActive() && !AccessibleEventObserved())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    SendAccessibleEvent(shown);
}

} // namespace brenlow
