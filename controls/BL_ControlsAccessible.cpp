#include "BL_ControlsAccessible.h"

#include "BL_CloseButton.h"
#include "BL_TextLabel.h"
#include "LX_Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace brenlow {

namespace {

class TTextLabelAccessible final : public QAccessibleWidget {
public:
    explicit TTextLabelAccessible(TBLTextLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}
    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Name)
            return static_cast<const TBLTextLabel*>(widget())->Caption();
        return QAccessibleWidget::text(Kind);
    }
};

// A label with links is a link (the program's labels hold one link each);
// one without is a label. Either way its name is its text.
class TMarkupLabelAccessible final : public QAccessibleWidget {
public:
    explicit TMarkupLabelAccessible(TLXLabel* Label)
        : QAccessibleWidget(Label, Label->HasLinks() ? QAccessible::Link : QAccessible::StaticText)
    {
    }
    const TLXLabel* Label() const { return static_cast<const TLXLabel*>(widget()); }
    QAccessible::Role role() const override { return Label()->HasLinks() ? QAccessible::Link : QAccessible::StaticText; }
    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? Label()->PlainText() : widget()->accessibleName();
        return QAccessibleWidget::text(Kind);
    }
    QStringList actionNames() const override
    {
        return Label()->HasLinks() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Action) override
    {
        auto* label = static_cast<TLXLabel*>(widget());
        if (Action == pressAction() && label->HasLinks())
            label->ActivateLink(label->LinkRectList().front().LinkIndex);
        else
            QAccessibleWidget::doAction(Action);
    }
};

class TCloseButtonAccessible final : public QAccessibleWidget {
public:
    explicit TCloseButtonAccessible(TBLCloseButton* Button) : QAccessibleWidget(Button, QAccessible::Button) {}
    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Name ? QStringLiteral("Close") : QAccessibleWidget::text(Kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Action) override
    {
        auto* button = static_cast<TBLCloseButton*>(widget());
        if (Action == pressAction() && button->OnCloseClicked)
            button->OnCloseClicked(button);
    }
};

} // namespace

QAccessibleInterface* ControlsAccessible(const QString&, QObject* Object)
{
    if (auto* label = qobject_cast<TBLTextLabel*>(Object))
        return new TTextLabelAccessible(label);
    if (auto* label = qobject_cast<TLXLabel*>(Object))
        return new TMarkupLabelAccessible(label);
    if (auto* button = qobject_cast<TBLCloseButton*>(Object))
        return new TCloseButtonAccessible(button);
    return nullptr;
}


} // namespace brenlow
