// Says short texts to a screen reader at once, wherever the keyboard focus
// is: an invisible notification object whose text is announced each time it
// reports that it appeared (screen readers speak a notification when it
// shows). Does nothing while no assistive technology listens.
#pragma once

#include "BL_Accessibility.h"

#include <QString>
#include <QWidget>

namespace brenlow {

class TAnnouncer final : public QWidget, public TAccessibleSource {
    Q_OBJECT
public:
    TAnnouncer(const TAccessibility& Accessibility, QWidget* Parent);

    void Announce(const QString& Text);
    // The text said last.
    [[nodiscard]] const QString& Text() const { return FText; }

    // A notification whose name is the text said last.
    [[nodiscard]] QAccessibleInterface* NewAccessible() override;

private:
    const TAccessibility& FAccessibility;
    QString FText;
};

} // namespace brenlow
