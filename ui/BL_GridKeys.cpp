#include "BL_GridKeys.h"

#include "BL_Accessibility.h"
#include "BL_GameSession.h"
#include "BL_GridView.h"

namespace brenlow {

TGridKeys::TGridKeys(TGameSession& Session, TGridView& Grid, std::function<void(const QString&)> Announce,
                     std::function<bool()> MessageStands)
    : FSession(Session), FGrid(Grid), FAnnounce(std::move(Announce)), FMessageStands(std::move(MessageStands))
{
}

void TGridKeys::SelectForKeyboard()
{
    int cell = FSession.Sudoku().HintCell();
    if (cell < 0)
        cell = FSession.LastSelected() >= 0 ? FSession.LastSelected() : 0;
    if (FSession.Sudoku().SelectFromKeyboard(geometry::ColOf(cell), geometry::RowOf(cell)))
        FGrid.Refresh();
}

void TGridKeys::JumpToEmpty(int Step)
{
    TSudoku& grid = FSession.Sudoku();
    const int from = grid.SelectedCell() >= 0 ? grid.SelectedCell() : (Step > 0 ? geometry::CellCount - 1 : 0);
    for (int k = 1; k <= geometry::CellCount; ++k) {
        const int i = ((from + Step * k) % geometry::CellCount + geometry::CellCount) % geometry::CellCount;
        if (Item(grid.Cells, i).Digits.Count() == 1)
            continue;
        if (i == grid.SelectedCell()) // the only one: said again
            return FAnnounce(SpokenCellName(i));
        if (grid.SelectFromKeyboard(geometry::ColOf(i), geometry::RowOf(i))) {
            FGrid.Refresh();
            SayMovedSelection();
        }
        return;
    }
    FAnnounce(QStringLiteral("No empty cell."));
}

bool TGridKeys::SayAbout(TCommandId What)
{
    const TSudoku& grid = FSession.Sudoku();
    const int cell = grid.SelectedCell();
    if (cell < 0)
        return false;
    const auto& units = Item(geometry::CellUnits, cell);
    switch (What) {
    case TCommandId::SayRow: FAnnounce(UnitWords(grid, units[0])); break;
    case TCommandId::SayColumn: FAnnounce(UnitWords(grid, units[1])); break;
    case TCommandId::SayBox: FAnnounce(UnitWords(grid, units[2])); break;
    default: FAnnounce(CellReasonWords(grid, cell)); break;
    }
    return true;
}

void TGridKeys::Move(TCommandId Direction, int Cells)
{
    TSudoku& grid = FSession.Sudoku();
    // A keyboard user in the grid without a selection: an arrow selects one.
    // When that is the cell the screen reader is on already (after a hint,
    // a step or an undo), the focus does not move and nothing would be
    // heard: the cell is said.
    if (grid.SelectedCell() < 0 && (FGrid.hasFocus() || FMessageStands())) {
        const int heard = FGrid.FocusedCell();
        SelectForKeyboard();
        SayMovedSelection();
        if (const int cell = grid.SelectedCell(); cell >= 0 && cell == heard)
            FAnnounce(SpokenCellName(cell));
        return;
    }
    if (Cells == 3 && grid.SelectedCell() >= 0)
        return MoveByBox(Direction);
    switch (Direction) {
    case TCommandId::MoveLeft: grid.MoveLeft(); break;
    case TCommandId::MoveUp: grid.MoveUp(); break;
    case TCommandId::MoveRight: grid.MoveRight(); break;
    case TCommandId::MoveDown: grid.MoveDown(); break;
    default: return;
    }
    FGrid.Refresh();
    SayMovedSelection();
}

// A box at a time, around within the row or column.
void TGridKeys::MoveByBox(TCommandId Direction)
{
    TSudoku& grid = FSession.Sudoku();
    int col = grid.SelCol(), row = grid.SelRow();
    switch (Direction) {
    case TCommandId::MoveLeft: col = (col + 6) % 9; break;
    case TCommandId::MoveUp: row = (row + 6) % 9; break;
    case TCommandId::MoveRight: col = (col + 3) % 9; break;
    case TCommandId::MoveDown: row = (row + 3) % 9; break;
    default: return;
    }
    if (grid.SelectFromKeyboard(col, row)) {
        FGrid.Refresh();
        SayMovedSelection();
    }
}

// The grid tells a screen reader where its selection went by its focus; while
// the grid lacks the focus (a message stands, or a button has it) the
// selected cell is said instead.
void TGridKeys::SayMovedSelection()
{
    const int cell = FSession.Sudoku().SelectedCell();
    if (cell >= 0 && !FGrid.hasFocus())
        FAnnounce(SpokenCellName(cell));
}

QString TGridKeys::SpokenCellName(int Cell) const
{
    return CellAccessibleName(Item(FSession.Sudoku().Cells, Cell), !FSession.ShortWords(), FGrid.Given(Cell));
}

} // namespace brenlow
