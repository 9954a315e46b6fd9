// Says short texts to a screen reader at once, wherever the keyboard focus
// is: an invisible notification object whose text is announced each time it
// reports that it appeared (screen readers speak a notification when it
// shows). Does nothing while no assistive technology listens.
#pragma once

#include <QString>
#include <QWidget>

namespace brenlow {

class TAnnouncer final : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* Parent);

    void Announce(const QString& Text);
    // The text said last.
    [[nodiscard]] const QString& Text() const { return FText; }

private:
    QString FText;
};

} // namespace brenlow
