#include "BL_GridAccessible.h"

#include "BL_Announcer.h"
#include "BL_GridView.h"
#include "BL_HumanMessage.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <array>

namespace brenlow {

namespace {

constexpr int Side = 9; // rows and columns

QString DigitList(const TDigits& Digits)
{
    QStringList items;
    for (int d = 1; d <= 9; ++d)
        if (Digits.Contains(d))
            items << QString::number(d);
    return items.join(QStringLiteral(", "));
}

class TGridAccessible;

// One cell of the table: no object of its own, it reads the grid.
class TCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TCellAccessible(TGridAccessible* Table, int Index) : FTable(Table), FIndex(Index) {}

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
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return geometry::ColOf(FIndex); }
    int rowIndex() const override { return geometry::RowOf(FIndex); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    TGridAccessible* FTable;
    int FIndex;
};

// The grid view as a table of the 81 cells.
class TGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(TGridView* View)
        : QAccessibleWidget(View, QAccessible::Table, QStringLiteral("Sudoku grid"))
    {
        for (int i = 0; i < geometry::CellCount; ++i) {
            auto* cell = new TCellAccessible(this, i);
            QAccessible::registerAccessibleInterface(cell); // the registry owns it from here
            FCells[static_cast<std::size_t>(i)] = QAccessible::uniqueId(cell);
        }
    }
    ~TGridAccessible() override
    {
        for (QAccessible::Id id : FCells)
            QAccessible::deleteAccessibleInterface(id);
    }

    const TGridView* View() const { return static_cast<const TGridView*>(widget()); }
    QAccessibleInterface* Cell(int Index) const
    {
        return Index >= 0 && Index < geometry::CellCount ? QAccessible::accessibleInterface(FCells[static_cast<std::size_t>(Index)])
                                                 : nullptr;
    }
    int SelectedIndex() const
    {
        const TSudoku& g = View()->Grid();
        return g.SelCol >= 0 && g.SelRow >= 0 ? geometry::CellIndex(g.SelCol, g.SelRow) : -1;
    }


    // The object's side.
    int childCount() const override { return geometry::CellCount; }
    QAccessibleInterface* child(int Index) const override { return Cell(Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        for (int i = 0; i < geometry::CellCount; ++i)
            if (Cell(i) == Child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override { return Cell(View()->FocusedCell()); }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        const QPoint p = View()->mapFromGlobal(QPoint(X, Y));
        const int cell = p.x() < 0 || p.y() < 0 ? -1 : geometry::CellAt(p.x(), p.y());
        return cell < 0 ? nullptr : Cell(cell);
    }
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    // The table's side.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int Column) const override
    {
        return Row >= 0 && Row < Side && Column >= 0 && Column < Side ? Cell(geometry::CellIndex(Column, Row)) : nullptr;
    }
    int selectedCellCount() const override { return SelectedIndex() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (QAccessibleInterface* c = Cell(SelectedIndex()))
            return {c};
        return {};
    }
    QString columnDescription(int Column) const override { return QStringLiteral("Column %1").arg(Column + 1); }
    QString rowDescription(int Row) const override { return QStringLiteral("Row %1").arg(Row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Side; }
    int rowCount() const override { return Side; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    std::array<QAccessible::Id, geometry::CellCount> FCells{};
};

bool TCellAccessible::isValid() const { return FTable->isValid(); }

QWindow* TCellAccessible::window() const { return FTable->window(); }

QAccessibleInterface* TCellAccessible::parent() const { return FTable; }

QAccessibleInterface* TCellAccessible::table() const { return FTable; }

bool TCellAccessible::isSelected() const { return FTable->SelectedIndex() == FIndex; }

QString TCellAccessible::text(QAccessible::Text Kind) const
{
    if (Kind != QAccessible::Name && Kind != QAccessible::Value)
        return {};
    return CellAccessibleName(FTable->View()->Grid().Cells[static_cast<std::size_t>(FIndex)]);
}

QRect TCellAccessible::rect() const
{
    const QPoint origin = FTable->View()->mapToGlobal(QPoint(0, 0));
    const geometry::TCellRect r = geometry::CellRect(FIndex);
    return {origin.x() + r.Left, origin.y() + r.Top, r.Width, r.Height};
}

QAccessible::State TCellAccessible::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    s.focused = FTable->View()->FocusedCell() == FIndex;
    return s;
}

// The announcer: a notification whose name is the text said last.
class TAnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* Announcer) : QAccessibleWidget(Announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Name ? static_cast<const TAnnouncer*>(widget())->Text() : QString();
    }
};

QAccessibleInterface* WindowsFactory(const QString&, QObject* Object)
{
    if (auto* view = qobject_cast<TGridView*>(Object))
        return new TGridAccessible(view);
    if (auto* announcer = qobject_cast<TAnnouncer*>(Object))
        return new TAnnouncerAccessible(announcer);
    if (auto* message = qobject_cast<TBLHumanMessageForm*>(Object)) // an alert named by its message
        return new QAccessibleWidget(message, QAccessible::AlertMessage);
    return nullptr;
}

std::function<void(QAccessibleEvent*)>& Observer()
{
    static std::function<void(QAccessibleEvent*)> observer;
    return observer;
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

QString CellAccessibleName(const TSudField& Cell)
{
    QString text = QStringLiteral("Row %1, column %2: ").arg(Cell.Row() + 1).arg(Cell.Col() + 1) + CellContentWords(Cell);
    if (Cell.Marks.Contains(TFieldMark::fmSelected))
        text += QStringLiteral(", selected");
    if (Cell.HintDigit != 0 && !Cell.Marks.Contains(TFieldMark::fmChanged))
        text += QStringLiteral(", hint: place %1").arg(Cell.HintDigit);
    if (Cell.StrikeDigits.Count() != 0)
        text += QStringLiteral(", hint: remove ") + DigitList(Cell.StrikeDigits);
    if (!Cell.ConflictDigits.Empty())
        text += QStringLiteral(", in conflict");
    return text;
}

void InstallWindowsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowsFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void SendAccessibleEvent(QAccessibleEvent& Event)
{
    if (Observer())
        Observer()(&Event);
    QAccessible::updateAccessibility(&Event);
}

void SetAccessibleEventObserver(std::function<void(QAccessibleEvent*)> NewObserver)
{
    Observer() = std::move(NewObserver);
}

bool AccessibleEventObserved() { return static_cast<bool>(Observer()); }

} // namespace brenlow
