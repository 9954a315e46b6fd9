/*
 * Turns cells, units and clashes of a grid into spoken English, and links the program's widgets to
 * Qt's accessibility layer. The word functions keep no state: each reads the cell or grid it is
 * given and returns a new string, the longer sentences being built from the shorter ones so that a
 * cell or unit is spelled the same everywhere. TAccessibility is the stateful part. Its lifetime
 * brackets the two interface factories registered with Qt, and its optional observer both counts
 * as a listener and receives each event sent.
 */
#include "BL_Accessibility.h"

#include "BL_ControlsAccessible.h"

#include <QAccessible>
#include <QStringList>

#include <array>
#include <bit>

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
    // Null means this factory has nothing to offer for the object, so Qt goes on to the other
    // factories and then to its own interfaces.
    return nullptr;
}

} // namespace

QString CellName(int Cell, TNameStart Start)
{
    return (Start == TNameStart::Capital ? QStringLiteral("Row %1, column %2") : QStringLiteral("row %1, column %2"))
        .arg(geometry::RowOf(Cell) + 1)
        .arg(geometry::ColOf(Cell) + 1);
}

QString CellContentWords(const TSudField& Cell)
{
    const int count = Cell.Digits.Count();
    if (count == 0)
        return QStringLiteral("empty");
    if (count == 1)
        return QString::number(Cell.Digits.Value());
    return QStringLiteral("candidates ") + DigitList(Cell.Digits);
}

QString CellAccessibleName(const TSudField& Cell, bool Selected, bool Given)
{
    QString text = CellName(geometry::CellIndex(Cell.Col(), Cell.Row()), TNameStart::Capital) + QStringLiteral(": ") + CellContentWords(Cell);
    if (Given)
        text += QStringLiteral(", given");
    if (Selected)
        text += QStringLiteral(", selected");
    // Once the cell is marked as changed the placement hint is left out, though HintDigit may
    // still be set.
    if (Cell.HintDigit != 0 && !Cell.Marks.Contains(TFieldMark::fmChanged))
        text += QStringLiteral(", hint: place %1").arg(Cell.HintDigit);
    if (Cell.StrikeDigits.Count() != 0)
        text += QStringLiteral(", hint: remove ") + DigitList(Cell.StrikeDigits);
    if (!Cell.ConflictDigits.Empty())
        text += QStringLiteral(", in conflict");
    return text;
}

QString DigitWords(std::uint16_t Mask)
{
    QStringList digits;
    for (int d = 1; d <= 9; ++d)
        if (Mask & (1U << d))
            digits << QString::number(d);
    // With no digit this gives an empty string and with one the bare digit, so takeLast below
    // always leaves something before " and ". Bits 2, 4 and 6 give "2, 4" plus " and 6".
    if (digits.size() < 2)
        return digits.join(QString());
    const QString last = digits.takeLast();
    return digits.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString UnitName(int Unit)
{
    if (Unit < geometry::FirstColumnUnit)
        return QStringLiteral("Row %1").arg(Unit + 1);
    if (Unit < geometry::FirstBoxUnit)
        return QStringLiteral("Column %1").arg(Unit - geometry::FirstColumnUnit + 1);
    return QStringLiteral("Box %1").arg(Unit - geometry::FirstBoxUnit + 1);
}

QString UnitWords(const TSudoku& Grid, int Unit)
{
    QStringList cells;
    int open = 0;
    for (int k = 0; k < 9; ++k) {
        const TDigits& digits = Grid.Unit(Unit, k).Digits;
        // A cell with several candidates counts as empty here although its digits are read out: 1,
        // then 4 or 7, then seven blank cells give "8 empty".
        open += digits.Count() == 1 ? 0 : 1;
        if (digits.Count() == 0) {
            cells << QStringLiteral("empty");
            continue;
        }
        QStringList each;
        for (int d = 1; d <= 9; ++d)
            if (digits.Contains(d))
                each << QString::number(d);
        cells << each.join(QStringLiteral(" or "));
    }
    return UnitName(Unit) + QStringLiteral(", %1 empty: ").arg(open) + cells.join(QStringLiteral(", "));
}

// Sorts the nine digits into three groups for a cell without a value: held by a unit around it,
// still possible, and neither. Each digit lands in exactly one group, so none is named twice.
QString CellReasonWords(const TSudoku& Grid, int Cell)
{
    const TSudField& cell = Grid.Cells[static_cast<std::size_t>(Cell)];
    const QString where = CellName(Cell, TNameStart::Capital) + QStringLiteral(": ");
    if (cell.Digits.Count() == 1)
        return where + QString::number(cell.Value());
    // The first of the cell's units (row, column, box) that holds each digit as a value.
    std::array<int, 10> heldIn{};
    heldIn.fill(-1);
    for (int kind = 0; kind < 3; ++kind) {
        const int unit = cell.UnitIndex[static_cast<std::size_t>(kind)];
        // The first unit found keeps the digit. A 5 in both the cell's row and its box is reported
        // for the row only, because kind runs row, column, box.
        for (int k = 0; k < 9; ++k)
            if (const int v = Grid.Unit(unit, k).Value(); v != 0 && heldIn[static_cast<std::size_t>(v)] < 0)
                heldIn[static_cast<std::size_t>(v)] = unit;
    }
    TDigits may;
    // A cell's own candidates narrow the list only in candidate mode and only if it has some;
    // otherwise every digit not held around it may go in. A candidate that a neighbour already
    // holds is dropped as well.
    for (int d = 1; d <= 9; ++d)
        if (heldIn[static_cast<std::size_t>(d)] < 0 && (!Grid.CandidateMode || cell.Digits.Count() == 0 || cell.Digits.Contains(d)))
            may.Include(d);
    QString text = where + (may.Count() == 0 ? QStringLiteral("no digit fits") : QStringLiteral("candidates ") + DigitList(may));
    // Why not the others: unit by unit, in the order row, column, box.
    for (int kind = 0; kind < 3; ++kind) {
        const int unit = cell.UnitIndex[static_cast<std::size_t>(kind)];
        std::uint16_t held = 0;
        for (int d = 1; d <= 9; ++d)
            if (heldIn[static_cast<std::size_t>(d)] == unit)
                held = static_cast<std::uint16_t>(held | 1U << d);
        if (held == 0)
            continue;
        text += QStringLiteral("; %1 %2 in %3")
                    .arg(DigitWords(held), std::has_single_bit(held) ? QStringLiteral("is") : QStringLiteral("are"),
                         UnitName(unit).toLower());
    }
    // Filled only in candidate mode: with candidates 2 and 4 and no 9 in the cell's units, 9 is
    // neither held nor possible, so it ends up here.
    QStringList earlier;
    for (int d = 1; d <= 9; ++d)
        if (heldIn[static_cast<std::size_t>(d)] < 0 && !may.Contains(d))
            earlier << QString::number(d);
    if (!earlier.isEmpty())
        text += QStringLiteral("; %1 ruled out earlier").arg(earlier.join(QStringLiteral(", ")));
    return text;
}

QString ConflictWords(const TSudoku& Grid, int Cell)
{
    const int value = Grid.Cells[static_cast<std::size_t>(Cell)].Value();
    // Zero means no single value; without this return, the other cells without a value would match
    // it as clashes.
    if (value == 0)
        return {};
    QStringList clashes;
    // A cell can share both a row or column and the box with this one and is then met twice; the
    // flag keeps it from being named or counted again.
    std::array<bool, geometry::CellCount> seen{};
    for (const int unit : geometry::CellUnits[static_cast<std::size_t>(Cell)])
        for (int k = 0; k < 9; ++k) {
            const int other = geometry::UnitMembers[unit][k];
            if (other != Cell && !seen[static_cast<std::size_t>(other)] &&
                Grid.Cells[static_cast<std::size_t>(other)].Value() == value) {
                seen[static_cast<std::size_t>(other)] = true;
                clashes << CellName(other);
            }
        }
    if (clashes.isEmpty())
        return {};
    if (clashes.size() == 1)
        return QStringLiteral("in conflict with ") + clashes.front();
    if (clashes.size() == 2)
        return QStringLiteral("in conflict with %1 and %2").arg(clashes[0], clashes[1]);
    // Reached with three or more clashes, so the count left after the first is at least 2 and the
    // plural holds.
    return QStringLiteral("in conflict with %1 and %2 more cells").arg(clashes.front()).arg(clashes.size() - 1);
}

TAccessibility::TAccessibility()
{
    QAccessible::installFactory(ControlsAccessible);
    QAccessible::installFactory(SourcesFactory);
}

TAccessibility::~TAccessibility()
{
    // Removal needs the same function pointers that the constructor installed, and runs in the
    // opposite order.
    QAccessible::removeFactory(SourcesFactory);
    QAccessible::removeFactory(ControlsAccessible);
}

// The observer counts as a listener, so callers that ask here first still build and send their
// events when no screen reader runs.
bool TAccessibility::Listening() const { return QAccessible::isActive() || static_cast<bool>(FObserver); }

void TAccessibility::Send(QAccessibleEvent& Event) const
{
    // The observer gets the event before Qt does, as a pointer to the caller's own object, which
    // is only sure to exist during this call.
    if (FObserver)
        FObserver(&Event);
    QAccessible::updateAccessibility(&Event);
}

} // namespace brenlow
