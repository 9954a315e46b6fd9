#include "BL_Accessibility.h"

#include "BL_ControlsAccessible.h"

#include <QAccessible>
#include <QStringList>

namespace brenlow {

namespace {

QString DigitList(const TDigits& Digits)
{
    QStringList items;
    for (int d = 1; d <= 9; ++d)
        if (Digits.Contains(d))
            items << QString::number(d);
    return items.join(QStringLiteral(", "));
}

QAccessibleInterface* SourcesFactory(const QString&, QObject* Object)
{
    // While the widget's own constructor runs, it is no source yet: Qt then
    // gives it a plain interface, which is what it is at that moment.
    if (auto* source = dynamic_cast<TAccessibleSource*>(Object))
        return source->NewAccessible();
    return nullptr;
}

} // namespace

QString CellContentWords(const TSudField& Cell)
{
    const int count = Cell.Digits.Count();
    if (count == 0)
        return QStringLiteral("empty");
    if (count == 1)
        return QString::number(Cell.Digits.Value());
    return QStringLiteral("candidates ") + DigitList(Cell.Digits);
}

QString CellAccessibleName(const TSudField& Cell, bool Selected)
{
    QString text = QStringLiteral("Row %1, column %2: ").arg(Cell.Row() + 1).arg(Cell.Col() + 1) + CellContentWords(Cell);
    if (Selected)
        text += QStringLiteral(", selected");
    if (Cell.HintDigit != 0 && !Cell.Marks.Contains(TFieldMark::fmChanged))
        text += QStringLiteral(", hint: place %1").arg(Cell.HintDigit);
    if (Cell.StrikeDigits.Count() != 0)
        text += QStringLiteral(", hint: remove ") + DigitList(Cell.StrikeDigits);
    if (!Cell.ConflictDigits.Empty())
        text += QStringLiteral(", in conflict");
    return text;
}

TAccessibility::TAccessibility()
{
    QAccessible::installFactory(ControlsAccessible);
    QAccessible::installFactory(SourcesFactory);
}

TAccessibility::~TAccessibility()
{
    QAccessible::removeFactory(SourcesFactory);
    QAccessible::removeFactory(ControlsAccessible);
}

bool TAccessibility::Listening() const { return QAccessible::isActive() || static_cast<bool>(FObserver); }

void TAccessibility::Send(QAccessibleEvent& Event) const
{
    if (FObserver)
        FObserver(&Event);
    QAccessible::updateAccessibility(&Event);
}

} // namespace brenlow
