/*
 * Answers Qt's accessibility queries for three kinds of widget by reading the widget when asked,
 * so a changed caption or link list needs no copy brought up to date here. ControlsAccessible
 * picks the wrapper by the object's type. A markup label makes its link children on demand, and
 * each child calls back into its label through a plain pointer and a place number. The label
 * therefore has to delete its links before it goes, and a link has to check that its place still
 * exists before it indexes the label's list.
 */
#include "BL_ControlsAccessible.h"

#include "BL_CloseButton.h"
#include "BL_TextLabel.h"
#include "LX_Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace brenlow {

namespace {

// The caption is kept by the label itself rather than in a property QAccessibleWidget reads, so
// the name is answered here. Other kinds of text go to the base class.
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

class TMarkupLabelAccessible;

// One link in a label's text: no object of its own, it reads the label.
class TLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TLinkAccessible(TMarkupLabelAccessible* Label, int Place) : FLabel(Label), FPlace(Place) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text Kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The result travels as void*, so the cast to the action base has to happen here: with two
        // base classes its address need not be that of the object.
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Not owned. The label's destructor deletes its links, so the pointer holds for as long as the
    // link is registered.
    TMarkupLabelAccessible* FLabel;
    int FPlace; // the link's place among the label's links
};

// A label that is a link alone is a link; a label with text is a label whose
// links are its children, each one a link that Tab reaches. Either way its
// name is its text.
class TMarkupLabelAccessible final : public QAccessibleWidget {
public:
    explicit TMarkupLabelAccessible(TLXLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}
    ~TMarkupLabelAccessible() override
    {
        // Deleting by id removes each link from Qt's registry as well as from memory, so no lookup
        // can return a link whose label is gone.
        for (QAccessible::Id id : FLinks)
            QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids and delete the links a second time.
    TMarkupLabelAccessible(const TMarkupLabelAccessible&) = delete;
    TMarkupLabelAccessible& operator=(const TMarkupLabelAccessible&) = delete;

    TLXLabel* Label() const { return static_cast<TLXLabel*>(widget()); }
    bool IsLink() const { return Label()->HasLinks() && Label()->LinksOnly(); }
    // A label that is itself the link reports no children, so a reader does not meet the same link
    // twice.
    int LinkCount() const { return IsLink() ? 0 : static_cast<int>(Label()->Links().size()); }
    QAccessibleInterface* LinkAt(int Place) const
    {
        // Place is tested against the label's present links, not against FLinks, which may still
        // hold entries from a longer text.
        if (Place < 0 || Place >= LinkCount())
            return nullptr;
        // Fills up to Place so that position in FLinks and place among the links stay equal: with
        // FLinks empty, asking for place 2 makes links 0, 1 and 2. Later calls return the same
        // objects, which indexOfChild needs, as it compares pointers.
        while (static_cast<int>(FLinks.size()) <= Place) { // made on first use, owned by the registry
            auto* link = new TLinkAccessible(const_cast<TMarkupLabelAccessible*>(this), static_cast<int>(FLinks.size()));
            QAccessible::registerAccessibleInterface(link);
            FLinks.push_back(QAccessible::uniqueId(link));
        }
        return QAccessible::accessibleInterface(FLinks[static_cast<std::size_t>(Place)]);
    }

    QAccessible::Role role() const override { return IsLink() ? QAccessible::Link : QAccessible::StaticText; }
    QString text(QAccessible::Text Kind) const override
    {
        // An accessible name set on the widget wins over the label's text.
        if (Kind == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? Label()->PlainText() : widget()->accessibleName();
        return QAccessibleWidget::text(Kind);
    }
    int childCount() const override { return LinkCount(); }
    QAccessibleInterface* child(int Index) const override { return LinkAt(Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        for (int i = 0; i < LinkCount(); ++i)
            if (LinkAt(i) == Child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // LinkAt checks the range, so a FocusedLink that is no valid place gives nullptr, as does
        // a label that is a link alone.
        return Label()->hasFocus() ? LinkAt(Label()->FocusedLink()) : nullptr;
    }
    QStringList actionNames() const override { return IsLink() ? QStringList{pressAction()} : QAccessibleWidget::actionNames(); }
    void doAction(const QString& Action) override
    {
        // Only a label that is a link alone is pressed as a whole. In a label with text the
        // children carry the press action.
        if (Action == pressAction() && IsLink())
            Label()->ActivateLink(Label()->Links().front());
        else
            QAccessibleWidget::doAction(Action);
    }

private:
    // Indexed by place and only ever grows. Mutable because children are made inside const
    // queries.
    mutable std::vector<QAccessible::Id> FLinks;
};

// A reader may hold on to a link after the text has changed. With one link left, places 1 and 2
// turn invalid, and when the label becomes a link alone all places do, since LinkCount is then 0.
bool TLinkAccessible::isValid() const { return FLabel->isValid() && FPlace < FLabel->LinkCount(); }

QWindow* TLinkAccessible::window() const { return FLabel->window(); }

QAccessibleInterface* TLinkAccessible::parent() const { return FLabel; }

QString TLinkAccessible::text(QAccessible::Text Kind) const
{
    if (Kind != QAccessible::Name || !isValid())
        return {};
    return FLabel->Label()->GetLinkText(FLabel->Label()->Links()[static_cast<std::size_t>(FPlace)]);
}

QRect TLinkAccessible::rect() const
{
    if (!isValid())
        return {};
    const TLXLabel* label = FLabel->Label();
    // FPlace counts links within the label, while the rectangles carry the label's own link index,
    // so one is translated to the other first.
    const int link = label->Links()[static_cast<std::size_t>(FPlace)];
    QRect area;
    // A link may own several rectangles; their union is reported. Right and Bottom lie just
    // outside the link and QRect takes inclusive corners, hence the - 1: Left 10 and Right 14 give
    // pixels 10 to 13, a width of 4.
    for (const TLinkRect& r : label->LinkRectList())
        if (r.LinkIndex == link)
            area |= QRect(QPoint(r.Bounds.Left, r.Bounds.Top), QPoint(r.Bounds.Right - 1, r.Bounds.Bottom - 1));
    return QRect(label->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State TLinkAccessible::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.linked = true;
    // The label holds the keyboard focus for its links, so both the focus and the current place
    // must match.
    s.focused = FLabel->Label()->hasFocus() && FLabel->Label()->FocusedLink() == FPlace;
    return s;
}

void TLinkAccessible::doAction(const QString& Action)
{
    if (Action == pressAction() && isValid())
        FLabel->Label()->ActivateLink(FLabel->Label()->Links()[static_cast<std::size_t>(FPlace)]);
}

class TCloseButtonAccessible final : public QAccessibleWidget {
public:
    explicit TCloseButtonAccessible(TBLCloseButton* Button) : QAccessibleWidget(Button, QAccessible::Button) {}
    QString text(QAccessible::Text Kind) const override
    {
        // The name is fixed and does not look at the widget's accessible name.
        return Kind == QAccessible::Name ? QStringLiteral("Close") : QAccessibleWidget::text(Kind);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Action) override
    {
        auto* button = static_cast<TBLCloseButton*>(widget());
        // The handler is tested first, so a press with none set does nothing.
        if (Action == pressAction() && button->OnCloseClicked)
            button->OnCloseClicked(button);
    }
};

} // namespace

// Subclasses match too, as qobject_cast follows inheritance. Qt takes over the returned interface
// and deletes it with its object; after nullptr it goes on to its other factories.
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
