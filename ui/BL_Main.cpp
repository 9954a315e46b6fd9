#include "BL_Main.h"

#include "BL_About.h"
#include "BL_Accessibility.h"
#include "BL_Announcer.h"
#include "BL_Button.h"
#include "BL_ClipboardReader.h"
#include "BL_Emblem.h"
#include "BL_GridView.h"
#include "BL_HumanMessage.h"
#include "BL_KeyTable.h"
#include "BL_MainLayout.h"
#include "BL_Select.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"
#include "BL_Website.h"
#include "BL_WindowDrag.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegion>
#include <QScreen>

namespace brenlow {

TMainForm::TMainForm(const TAccessibility& Accessibility, TBLHumanMessage& Messages)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint),
      FAccessibility(Accessibility), FMessages(Messages),
      FSession(std::make_unique<TGameSession>(static_cast<TSessionView&>(*this), nullptr))
{
    setWindowTitle(QStringLiteral("Brenlow"));
    setWindowIcon(EmblemIcon());
    setFont(Tahoma(11));
    QApplication::setApplicationDisplayName(QString()); // the title stays "Brenlow" alone
    setFixedSize(ClientWidth, ClientHeight);

    TMainWidgets widgets = BuildMainLayout(
        *this, [this](QWidget* Parent) { return NewGridView(Parent); }, [this](TCommand Command) { Run(Command); });
    FGrid = widgets.Grid;
    FNumberLabel = widgets.NumberLabel;
    FCommandButtons = std::move(widgets.Buttons);
    CommandsChanged();

    FAnnouncer = new TAnnouncer(FAccessibility, this);
    FClipboardReader = new TClipboardReader(this);

    // A press on the white background, the caption bar, its text or the
    // emblem drags the window; nothing else does.
    new TWindowDrag(this, {Part("LXPanel1"), Part("CaptionPanel"), Part("CaptionLabel"), Part("Image1")},
                    Part("CaptionPanel"));
    new TKeyTable(this, [this](TCommand Command) { return Run(Command); });

    FSession->LoadSudoku(1);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - ClientWidth) / 2, area.y() + (area.height() - ClientHeight) / 2);
    }
}

TGridView* TMainForm::NewGridView(QWidget* Parent)
{
    auto* grid = new TGridView(FSession->Sudoku(), FAccessibility, Parent);
    connect(grid, &TGridView::leftPressed, this, [this](QPoint At) { Sudoku().MouseDown(At.x(), At.y()); });
    connect(grid, &TGridView::leftReleased, this, [this](QPoint At) {
        if (Sudoku().MouseUp(At.x(), At.y()))
            RepaintGrid();
    });
    connect(grid, &TGridView::focusByKeyboard, this, [this] {
        if (Sudoku().SelectedCell() < 0)
            SelectForKeyboard();
    });
    return grid;
}

TMainForm::~TMainForm()
{
    // The widgets read the grid and the count reports to them: both end
    // while the grid lives. Hidden now, the window's close in QWidget's
    // destructor moves no focus out of the grid view any more.
    FSession->CancelSearches();
    hide();
}

int TMainForm::GridPaints() const { return FGrid->Paints(); }

void TMainForm::AboutLabelLinkClicked()
{
    if (FAboutForm)
        FAboutForm->SlideIn(this);
}

// ------------------------------------------------------------ the session's view

void TMainForm::RepaintGrid() { FGrid->Refresh(); }

void TMainForm::Announce(const QString& Text) { FAnnouncer->Announce(Text); }

void TMainForm::ShowMessage(const QString& Text) { FMessages.ShowMessage(Text, this); }

void TMainForm::ShowReading(const QString& Text, const TCellSet& Near)
{
    // The marked cells as one rectangle in global pixels (a chain's links
    // run between its cells); empty without marks.
    QRect area;
    Near.ForEach([&](int i) {
        const geometry::TCellRect r = geometry::CellRect(i);
        area |= QRect(FGrid->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width, r.Height));
    });
    FMessages.ShowReading(Text, this, area);
}

bool TMainForm::MessageStands() const { return FMessages.Form() && FMessages.Form()->isVisible(); }

void TMainForm::PuzzleChanged()
{
    FNumberLabel->SetCaption(FSession->PuzzleLabel());
    FGrid->SetTitle(FSession->GridTitle());
    FGrid->SetGivens(FSession->Givens());
}

void TMainForm::CommandsChanged()
{
    const TCommandState state{Sudoku().SelectedCell() >= 0, FSession->RestorePointSet()};
    for (const auto& [command, button] : FCommandButtons)
        button->setEnabled(CommandRow(command).Enabled(state));
}

void TMainForm::ShortWordsChanged()
{
    FGrid->SetShortNames(FSession->ShortWords());
    FGrid->Refresh(); // the cells' names change
}

// ------------------------------------------------------------ commands of the window

void TMainForm::ButtonNewClick()
{
    if (!FSelectForm)
        return;
    FSelectForm->OnSudokuSelected = [this](int Number) { // SudokuSelected
        FSession->LoadSudoku(Number, /*Recorded=*/true);
        if (FSelectForm->ChosenByKeyboard()) { // the keyboard goes on in the grid
            activateWindow();
            FGrid->setFocus(Qt::TabFocusReason);
            if (Sudoku().SelectedCell() < 0)
                SelectForKeyboard();
        }
    };
    FSelectForm->SlideIn(this);
}

void TMainForm::PasteSudoku()
{
    // The window goes on painting and taking input while the owner answers.
    FClipboardReader->Read([this](std::optional<QByteArray> Text) { PasteText(Text); });
}

void TMainForm::CopySudoku()
{
    QGuiApplication::clipboard()->setText(FSession->CopyText());
    Announce(QStringLiteral("Copied"));
}

bool TMainForm::Run(TCommand Command)
{
    TGameSession& game = *FSession;
    switch (Command.Id) {
    case TCommandId::None: return false;
    case TCommandId::EnterDigit: return game.EnterDigit(Command.Digit);
    case TCommandId::MoveLeft:
    case TCommandId::MoveUp:
    case TCommandId::MoveRight:
    case TCommandId::MoveDown:
        if (FSelectForm && FSelectForm->isActiveWindow())
            return false; // the arrows walk the Select window's tiles
        MoveSelection(Command.Id, Command.Digit);
        return true;
    case TCommandId::JumpToEmpty: JumpToEmpty(Command.Digit); return true;
    case TCommandId::ToggleShortWords: game.ToggleShortWords(); return true;
    case TCommandId::Hint: game.Hint(); return true;
    case TCommandId::Step: game.Step(); return true;
    case TCommandId::Solve: game.Solve(); return true;
    case TCommandId::Verify: game.Verify(); return true;
    case TCommandId::Select: ButtonNewClick(); return true;
    case TCommandId::ClearAll: game.ClearAll(); return true;
    case TCommandId::Save: game.Save(); return true;
    case TCommandId::Restore: game.Restore(); return true;
    case TCommandId::Reset: game.Reset(); return true;
    case TCommandId::Paste: PasteSudoku(); return true;
    case TCommandId::Copy: CopySudoku(); return true;
    case TCommandId::Undo: game.Undo(); return true;
    case TCommandId::Redo: game.Redo(); return true;
    case TCommandId::About: AboutLabelLinkClicked(); return true;
    case TCommandId::Website: OpenLink(WebsiteAddress()); return true;
    case TCommandId::Close: close(); return true;
    case TCommandId::SayRow:
    case TCommandId::SayColumn:
    case TCommandId::SayBox:
    case TCommandId::SayCell: return SayAboutSelection(Command.Id);
    case TCommandId::SayNextPart: game.SayHintPart(+1); return true;
    case TCommandId::SayPreviousPart: game.SayHintPart(-1); return true;
    }
    return false;
}

// ------------------------------------------------------------ the selection by keyboard

void TMainForm::SelectForKeyboard()
{
    int cell = Sudoku().HintCell();
    if (cell < 0)
        cell = FSession->LastSelected() >= 0 ? FSession->LastSelected() : 0;
    if (Sudoku().SelectFromKeyboard(geometry::ColOf(cell), geometry::RowOf(cell)))
        RepaintGrid();
}

void TMainForm::JumpToEmpty(int Step)
{
    TSudoku& grid = Sudoku();
    const int from = grid.SelectedCell() >= 0 ? grid.SelectedCell() : (Step > 0 ? geometry::CellCount - 1 : 0);
    for (int k = 1; k <= geometry::CellCount; ++k) {
        const int i = ((from + Step * k) % geometry::CellCount + geometry::CellCount) % geometry::CellCount;
        if (Item(grid.Cells, i).Digits.Count() == 1)
            continue;
        if (i == grid.SelectedCell()) // the only one: said again
            return Announce(SpokenCellName(i));
        if (grid.SelectFromKeyboard(geometry::ColOf(i), geometry::RowOf(i))) {
            RepaintGrid();
            SayMovedSelection();
        }
        return;
    }
    Announce(QStringLiteral("No empty cell."));
}

bool TMainForm::SayAboutSelection(TCommandId What)
{
    const TSudoku& grid = Sudoku();
    const int cell = grid.SelectedCell();
    if (cell < 0)
        return false;
    const auto& units = Item(geometry::CellUnits, cell);
    switch (What) {
    case TCommandId::SayRow: Announce(UnitWords(grid, units[0])); break;
    case TCommandId::SayColumn: Announce(UnitWords(grid, units[1])); break;
    case TCommandId::SayBox: Announce(UnitWords(grid, units[2])); break;
    default: Announce(CellReasonWords(grid, cell)); break;
    }
    return true;
}

void TMainForm::MoveSelection(TCommandId Direction, int Cells)
{
    TSudoku& grid = Sudoku();
    // A keyboard user in the grid without a selection: an arrow selects one.
    // When that is the cell the screen reader is on already (after a hint,
    // a step or an undo), the focus does not move and nothing would be
    // heard: the cell is said.
    if (grid.SelectedCell() < 0 && (FGrid->hasFocus() || MessageStands())) {
        const int heard = FGrid->FocusedCell();
        SelectForKeyboard();
        SayMovedSelection();
        if (const int cell = grid.SelectedCell(); cell >= 0 && cell == heard)
            Announce(SpokenCellName(cell));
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
    RepaintGrid();
    SayMovedSelection();
}

// A box at a time, around within the row or column.
void TMainForm::MoveByBox(TCommandId Direction)
{
    TSudoku& grid = Sudoku();
    int col = grid.SelCol(), row = grid.SelRow();
    switch (Direction) {
    case TCommandId::MoveLeft: col = (col + 6) % 9; break;
    case TCommandId::MoveUp: row = (row + 6) % 9; break;
    case TCommandId::MoveRight: col = (col + 3) % 9; break;
    case TCommandId::MoveDown: row = (row + 3) % 9; break;
    default: return;
    }
    if (grid.SelectFromKeyboard(col, row)) {
        RepaintGrid();
        SayMovedSelection();
    }
}

// The grid tells a screen reader where its selection went by its focus; while
// the grid lacks the focus (a message stands, or a button has it) the
// selected cell is said instead.
void TMainForm::SayMovedSelection()
{
    const int cell = Sudoku().SelectedCell();
    if (cell >= 0 && !FGrid->hasFocus())
        Announce(SpokenCellName(cell));
}

QString TMainForm::SpokenCellName(int Cell) const
{
    return CellAccessibleName(Item(Sudoku().Cells, Cell), !FSession->ShortWords(), FGrid->Given(Cell));
}

// ------------------------------------------------------------ events

void TMainForm::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    if (FAboutForm && FAboutForm->isVisible())
        FAboutForm->FollowMainForm();
    if (FSelectForm && FSelectForm->isVisible())
        FSelectForm->FollowMainForm();
}

void TMainForm::keyPressEvent(QKeyEvent* Event)
{
    // Escape stops a Solve that runs, after its last step.
    if (Event->key() == Qt::Key_Escape && FSession->Solving()) {
        FSession->EndRun();
        return Event->accept();
    }
    QWidget::keyPressEvent(Event);
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    FSession->EndRun();
    FSession->SaveHistory();
    // The program ends with its main window: nothing of it stays on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    QWidget::closeEvent(Event);
}

} // namespace brenlow
