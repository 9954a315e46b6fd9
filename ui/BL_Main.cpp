#include "BL_Main.h"

#include "BL_About.h"
#include "BL_Accessibility.h"
#include "BL_Announcer.h"
#include "BL_Button.h"
#include "BL_ClipboardReader.h"
#include "BL_Emblem.h"
#include "BL_GridKeys.h"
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

#include <utility>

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
    FGridKeys = std::make_unique<TGridKeys>(
        *FSession, *FGrid, [this](const QString& Text) { Announce(Text); }, [this] { return MessageStands(); });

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
            FGridKeys->SelectForKeyboard();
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

void TMainForm::CloseReading()
{
    if (FMessages.Form())
        FMessages.Form()->StartClose();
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
                FGridKeys->SelectForKeyboard();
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
    // A digit right after the ask asks about that candidate of the cell.
    const bool askDigit = std::exchange(FAskPending, false) && Command.Id == TCommandId::EnterDigit && Command.Digit > 0;
    if (askDigit)
        return game.Ask(Command.Digit);
    switch (Command.Id) {
    case TCommandId::None: return false;
    case TCommandId::EnterDigit: return game.EnterDigit(Command.Digit);
    case TCommandId::MoveLeft:
    case TCommandId::MoveUp:
    case TCommandId::MoveRight:
    case TCommandId::MoveDown:
        if (FSelectForm && FSelectForm->isActiveWindow())
            return false; // the arrows walk the Select window's tiles
        FGridKeys->Move(Command.Id, Command.Digit);
        return true;
    case TCommandId::JumpToEmpty: FGridKeys->JumpToEmpty(Command.Digit); return true;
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
    case TCommandId::SayCell: return FGridKeys->SayAbout(Command.Id);
    case TCommandId::SayNextPart: game.SayHintPart(+1); return true;
    case TCommandId::SayPreviousPart: game.SayHintPart(-1); return true;
    case TCommandId::Nudge: game.Nudge(); return true;
    case TCommandId::NextBranch: game.WalkNextBranch(); return true;
    // Without a selection the ask and the check take the cell the keyboard
    // is on: the hint's, or the one selected last.
    case TCommandId::Ask:
        if (Sudoku().SelectedCell() < 0)
            FGridKeys->SelectForKeyboard();
        return FAskPending = game.Ask();
    case TCommandId::Justify:
        if (Sudoku().SelectedCell() < 0)
            FGridKeys->SelectForKeyboard();
        return game.Justify();
    }
    return false;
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
