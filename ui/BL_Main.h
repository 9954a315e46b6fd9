// The main window: the grid, the command buttons, the digit pad, a status
// line with two links and the version, and a caption bar of its own (the
// window has no system frame). It shows a game session (BL_GameSession.h):
// the window holds the widgets, their layout (BL_MainLayout.h) and the
// events, and gives each command of a key, a button or a link to the
// session or runs it itself.
#pragma once

#include "BL_Command.h"
#include "BL_CommandTable.h"
#include "BL_GameSession.h"
#include "BL_GameHistory.h"
#include "BL_SessionView.h"
#include "BL_Sudoku.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brenlow {

class TAccessibility;
class TAboutForm;
class TAnnouncer;
class TBLButton;
class TBLHumanMessage;
class TBLTextLabel;
class TClipboardReader;
class TGridKeys;
class TGridView;
class TSelectForm;

class TMainForm : public QWidget, private TSessionView {
    Q_OBJECT
public:
    // Accessibility carries what screen readers are told; Messages shows the
    // program's messages. Both outlive the window.
    TMainForm(const TAccessibility& Accessibility, TBLHumanMessage& Messages);
    ~TMainForm() override;

    // The Select window the Select Sudoku command opens; none until set.
    void SetSelectForm(TSelectForm* Form) { FSelectForm = Form; }
    // The About window the status line's About link opens; none until set.
    void SetAboutForm(TAboutForm* Form) { FAboutForm = Form; }

    // A widget of the layout by its name (ButtonHint, FieldPaintBox,
    // NumberLabel, Button1, ...), for tests and the benchmark; nullptr for
    // an unknown name or another type.
    template <class T = QWidget> [[nodiscard]] T* Part(const char* Name) const
    {
        return findChild<T*>(QString::fromLatin1(Name));
    }
    // What a screen reader was told last.
    [[nodiscard]] const TAnnouncer& Announcer() const { return *FAnnouncer; }

    // The game shown.
    [[nodiscard]] TGameSession& Session() { return *FSession; }
    [[nodiscard]] const TGameSession& Session() const { return *FSession; }
    [[nodiscard]] const TSudoku& Sudoku() const { return FSession->Sudoku(); }
    [[nodiscard]] TSudoku& Sudoku() { return FSession->Sudoku(); }
    [[nodiscard]] const TDriver& Driver() const { return FSession->Driver(); }
    [[nodiscard]] TDriver& Driver() { return FSession->Driver(); }
    [[nodiscard]] int SudokuNumber() const { return FSession->SudokuNumber(); }
    [[nodiscard]] int RestoreNumber() const { return FSession->RestoreNumber(); }

    // The commands.
    void ButtonHintClick() { FSession->Hint(); }
    void ButtonStepClick() { FSession->Step(); }
    void ButtonSolveClick() { FSession->Solve(); }
    void ButtonVerifyClick() { FSession->Verify(); }
    void ButtonNewClick();
    void ButtonResetClick() { FSession->Reset(); }
    void ButtonClearAllClick() { FSession->ClearAll(); }
    void ButtonSaveClick() { FSession->Save(); }
    void ButtonRestoreClick() { FSession->Restore(); }
    // The status line's About link.
    void AboutLabelLinkClicked();
    // Runs a command of a key, a button or a link; false when it does not
    // apply now (a digit or Clear field without a selected cell), so that
    // the key goes on to the focused control.
    bool Run(TCommand Command);
    // Ctrl+V and Shift+Insert: loads the puzzle the clipboard's text holds.
    void PasteSudoku();
    void PasteText(const std::optional<QByteArray>& Text) { FSession->PasteText(Text); }
    // Ctrl+Insert: the position to the clipboard.
    void CopySudoku();
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z.
    void Undo() { FSession->Undo(); }
    void Redo() { FSession->Redo(); }
    [[nodiscard]] int UndoSteps() const { return FSession->UndoSteps(); }
    [[nodiscard]] int RedoSteps() const { return FSession->RedoSteps(); }
    static constexpr int UndoLimit = TGameHistory::Limit;

    // Loads built-in puzzle Number (0: the empty grid) and shows its number.
    void LoadSudoku(int Number) { FSession->LoadSudoku(Number); }
    void KeepHistory(const QString& Path) { FSession->KeepHistory(Path); }
    void SaveHistory() { FSession->SaveHistory(); }

    [[nodiscard]] bool Counting() const { return FSession->Counting(); }
    [[nodiscard]] bool Solving() const { return FSession->Solving(); }
    [[nodiscard]] int StoppedSearches() const { return FSession->StoppedSearches(); }

    // Counts the grid's repaints, for tests and the benchmark.
    [[nodiscard]] int GridPaints() const;

protected:
    void moveEvent(QMoveEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // What the session asks of the window.
    void RepaintGrid() override;
    void Announce(const QString& Text) override;
    void ShowMessage(const QString& Text) override;
    void ShowReading(const QString& Text, const TCellSet& Near) override;
    void CloseReading() override;
    [[nodiscard]] bool MessageStands() const override;
    [[nodiscard]] bool Shown() const override { return isVisible(); }
    void PuzzleChanged() override;
    void CommandsChanged() override;
    void ShortWordsChanged() override;

    [[nodiscard]] TGridView* NewGridView(QWidget* Parent);

    const TAccessibility& FAccessibility;
    TBLHumanMessage& FMessages;
    std::unique_ptr<TGameSession> FSession;
    std::unique_ptr<TGridKeys> FGridKeys; // the selection by keyboard
    bool FAskPending = false; // the last key was the ask: a digit now asks about that candidate
    // The widgets the window's own code works with; the layout table makes them.
    TGridView* FGrid = nullptr;
    TBLTextLabel* FNumberLabel = nullptr;
    std::vector<std::pair<TCommand, TBLButton*>> FCommandButtons; // the buttons of the layout, in its order
    TAnnouncer* FAnnouncer = nullptr;
    TClipboardReader* FClipboardReader = nullptr;
    TSelectForm* FSelectForm = nullptr;
    TAboutForm* FAboutForm = nullptr;
};

} // namespace brenlow
