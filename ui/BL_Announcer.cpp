#include "BL_Announcer.h"

#include "BL_GridAccessible.h"

#include <QAccessible>

namespace brenlow {

TAnnouncer::TAnnouncer(QWidget* Parent) : QWidget(Parent)
{
    InstallWindowsAccessibility();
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
