/*
 * Presents the Sudoku grid to assistive technology as one table object with a child for each cell.
 * The grid's interface creates and registers the cells, keeps their ids and deletes them in its
 * destructor. A cell stores only its index and a pointer to the grid's interface, and works out
 * its text, place and state anew at each query from the TAccessibleGrid source. Nothing is cached,
 * so the answers follow the grid without any update call.
 */
#include "BL_GridAccessible.h"

#include "BL_Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <array>

namespace brenlow {

namespace {

class TGridAccessible;

// One cell of the grid: no object of its own, it reads the grid.
class TCellAccessible final : public QAccessibleInterface {
public:
    // Grid is not owned. It stays valid because the grid's interface deletes its cells before it
    // goes itself.
    TCellAccessible(TGridAccessible* Grid, int Index) : FGrid(Grid), FIndex(Index) {}

    bool isValid() const override;
    // With no QObject behind it, a cell is known to Qt only by the id it gets on registration.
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

private:
    TGridAccessible* FGrid;
    int FIndex;
};

// The grid view with its 81 cells as children, in reading order. It has the
// role of a table but not a table's interface: with one, screen readers such
// as Orca read the whole row at every move to another row; without it they
// say the one cell the user moved to.
class TGridAccessible final : public QAccessibleWidget {
public:
    // Source is kept by reference and must outlive this interface.
    TGridAccessible(QWidget* View, const TAccessibleGrid& Source)
        : QAccessibleWidget(View, QAccessible::Table, QStringLiteral("Sudoku grid")), FSource(Source)
    {
        for (int i = 0; i < geometry::CellCount; ++i) {
            auto* cell = new TCellAccessible(this, i);
            QAccessible::registerAccessibleInterface(cell); // the registry owns it from here
            // Ids are kept instead of pointers, so Cell looks each interface up in Qt's registry,
            // which gives null for an id it no longer holds.
            FCells[static_cast<std::size_t>(i)] = QAccessible::uniqueId(cell);
        }
    }
    ~TGridAccessible() override
    {
        for (QAccessible::Id id : FCells)
            QAccessible::deleteAccessibleInterface(id);
    }
    TGridAccessible(const TGridAccessible&) = delete;
    TGridAccessible& operator=(const TGridAccessible&) = delete;

    const TAccessibleGrid& Source() const { return FSource; }
    // Any index outside the grid gives null, so focusChild can pass on a FocusedCell of -1
    // unchecked.
    QAccessibleInterface* Cell(int Index) const
    {
        return Index >= 0 && Index < geometry::CellCount
                   ? QAccessible::accessibleInterface(FCells[static_cast<std::size_t>(Index)])
                   : nullptr;
    }

    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Name ? FSource.Title() : QAccessibleWidget::text(Kind);
    }
    int childCount() const override { return geometry::CellCount; }
    QAccessibleInterface* child(int Index) const override { return Cell(Index); }
    // Compares addresses; this works because the registry returns the same interface for an id
    // each time.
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
        // Qt passes screen coordinates, while CellAt expects the view's own. Points left of or
        // above the view are sorted out first, so CellAt never gets a negative coordinate.
        const QPoint p = widget()->mapFromGlobal(QPoint(X, Y));
        const int cell = p.x() < 0 || p.y() < 0 ? -1 : geometry::CellAt(p.x(), p.y());
        return cell < 0 ? nullptr : Cell(cell);
    }
    QWidget* View() const { return widget(); }

private:
    const TAccessibleGrid& FSource;
    std::array<QAccessible::Id, geometry::CellCount> FCells{};
};

bool TCellAccessible::isValid() const { return FGrid->isValid(); }

QWindow* TCellAccessible::window() const { return FGrid->window(); }

QAccessibleInterface* TCellAccessible::parent() const { return FGrid; }

// Name and value are built from the same words; other kinds of text are empty. With short names,
// the word "selected" is left out.
QString TCellAccessible::text(QAccessible::Text Kind) const
{
    if (Kind != QAccessible::Name && Kind != QAccessible::Value)
        return {};
    const TAccessibleGrid& source = FGrid->Source();
    const TSudoku& grid = source.Grid();
    QString name = CellAccessibleName(grid.Cells[static_cast<std::size_t>(FIndex)],
                                      grid.SelectedCell() == FIndex && !source.ShortNames(), source.Given(FIndex));
    // The cell the focus came to along its row: its row goes without saying.
    const int from = source.PreviousFocusedCell();
    // Only the name is shortened, and only for the focused cell when the focus came from another
    // cell of the same row. Moving from column 3 to column 4 turns "Row 1, column 4: 7" into
    // "column 4: 7"; the value keeps the full words. A previous cell below 0 means there is none,
    // so the row is spoken.
    if (Kind == QAccessible::Name && source.FocusedCell() == FIndex && from >= 0 && from != FIndex &&
        geometry::RowOf(from) == geometry::RowOf(FIndex))
        name = name.mid(name.indexOf(QLatin1String("column")));
    return name;
}

QRect TCellAccessible::rect() const
{
    // CellRect is relative to the view, so the view's origin on the screen is added; the size
    // needs no change.
    const QPoint origin = FGrid->View()->mapToGlobal(QPoint(0, 0));
    const geometry::TCellRect r = geometry::CellRect(FIndex);
    return {origin.x() + r.Left, origin.y() + r.Top, r.Width, r.Height};
}

QAccessible::State TCellAccessible::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    // Selection comes from the grid and focus from the source, so the two states can name
    // different cells.
    s.selected = FGrid->Source().Grid().SelectedCell() == FIndex;
    s.focused = FGrid->Source().FocusedCell() == FIndex;
    return s;
}

} // namespace

// The caller gets a new interface at each call and takes it over; in Qt's use that owner is the
// accessibility registry.
QAccessibleInterface* NewGridAccessible(QWidget* View, const TAccessibleGrid& Source)
{
    return new TGridAccessible(View, Source);
}

} // namespace brenlow
