#include "BL_GridAccessible.h"

#include "BL_Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <array>

namespace brenlow {

namespace {

constexpr int Side = 9; // rows and columns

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
    TGridAccessible(QWidget* View, const TAccessibleGrid& Source)
        : QAccessibleWidget(View, QAccessible::Table, QStringLiteral("Sudoku grid")), FSource(Source)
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

    const TAccessibleGrid& Source() const { return FSource; }
    QAccessibleInterface* Cell(int Index) const
    {
        return Index >= 0 && Index < geometry::CellCount ? QAccessible::accessibleInterface(FCells[static_cast<std::size_t>(Index)])
                                                 : nullptr;
    }
    int SelectedIndex() const
    {
        return FSource.Grid().SelectedCell();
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
    QAccessibleInterface* focusChild() const override { return Cell(FSource.FocusedCell()); }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        const QPoint p = widget()->mapFromGlobal(QPoint(X, Y));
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

    QWidget* View() const { return widget(); }

private:
    const TAccessibleGrid& FSource;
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
    return CellAccessibleName(FTable->Source().Grid().Cells[static_cast<std::size_t>(FIndex)], isSelected());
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
    s.focused = FTable->Source().FocusedCell() == FIndex;
    return s;
}

} // namespace

QAccessibleInterface* NewGridAccessible(QWidget* View, const TAccessibleGrid& Source)
{
    return new TGridAccessible(View, Source);
}

} // namespace brenlow
