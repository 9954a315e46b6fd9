// The puzzle model: cells, the grid with its units, the checks, editing and
// showing or making a move. Plain C++; nothing here knows about windows, nor
// about the rules that find the moves (model/rules).
#pragma once

#include "BL_CellSet.h"
#include "BL_Field.h"
#include "BL_GridCache.h"
#include "BL_Move.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace brenlow {

// The 9x9 grid: 81 cells in row-major order and 27 units (rows, columns,
// boxes), the pressed and the selected cell, and the phase switch
// CandidateMode: values only, or candidates in the open cells too.
//
// Copying is explicit: CreateCopy makes an independent grid without
// selection or event handler, Assign copies state into an existing grid.
class TSudoku {
public:
    using TSelectionHandler = std::function<void(bool CellSelected)>;

    TSudoku();
    TSudoku(const TSudoku&) = delete;
    TSudoku& operator=(const TSudoku&) = delete;
    TSudoku(TSudoku&&) noexcept;
    TSudoku& operator=(TSudoku&&) noexcept;
    virtual ~TSudoku();

    [[nodiscard]] static TSudoku CreateCopy(const TSudoku& Source);

    TFields Cells;
    bool CandidateMode = false;
    TSelectionHandler OnSelectionChange; // empty: nothing is called

    // Member K (0..8) of unit U (0..26).
    [[nodiscard]] TSudField& Unit(int U, int K) { return Cells[geometry::UnitMembers[U][K]]; }
    [[nodiscard]] const TSudField& Unit(int U, int K) const { return Cells[geometry::UnitMembers[U][K]]; }
    [[nodiscard]] TSudField& Cell(int Col, int Row) { return Cells[geometry::CellIndex(Col, Row)]; }
    [[nodiscard]] const TSudField& Cell(int Col, int Row) const { return Cells[geometry::CellIndex(Col, Row)]; }

    // Copies the selected and the pressed cell, CandidateMode and every
    // cell's state; fires no event.
    void Assign(const TSudoku& Source);
    // Takes every cell's state, CandidateMode, the record of the last move
    // and how its hint is drawn from Source, a copy the rules ran on
    // elsewhere; the selection and the pressed cell stay as they are. Fires
    // no event.
    void AdoptMoveFrom(const TSudoku& Source);
    // Fills the grid from built-in puzzle Index (0..85); a text that is not
    // 81 characters long leaves the grid as it is.
    void LoadPuzzle(int Index);
    // Fills the grid from an 81-character puzzle text; false (and no change)
    // for any other length. Characters other than 1..9 give empty cells.
    bool LoadText(std::string_view Text);
    // Fills the grid with each cell's digits as a mask (bits 1..9), in
    // candidate mode or not, with no marks and no selection, as LoadText does.
    void LoadDigits(const TCellMasks& Masks, bool Candidates);
    // Each cell's digits as a mask, as LoadDigits takes them.
    [[nodiscard]] TCellMasks CellMasks() const;

    // Checks and candidates.
    // Every unit holds 1..9 once. Changes nothing.
    [[nodiscard]] bool IsSolved() const;
    // Clears the highlights and the hint, strike, reason and change marks:
    // what a solved grid shows no more.
    void ClearSolvedMarks();
    // Whether the grid is solved, its marks cleared when it is.
    bool SettleIfSolved()
    {
        if (!IsSolved())
            return false;
        ClearSolvedMarks();
        return true;
    }
    [[nodiscard]] bool TooFewValues() const;
    // Marks the conflicting digits of every cell anew; true when there are
    // any: a value twice in a unit, or in candidate mode equal pairs in
    // three cells of a unit.
    bool MarkConflicts();
    // In candidate mode, gives every cell without any digit the digits its
    // units leave open, except a cell the last executed move emptied; true
    // when some cell stays without a digit (a dead grid). Changes nothing
    // and gives false in the value phase.
    bool RefillEmptyCandidateCells();
    // The check before each move: the conflicts marked, then (without one)
    // the emptied candidate cells refilled; true when either finds the grid
    // broken.
    bool MarkConflictsOrRefill() { return MarkConflicts() || RefillEmptyCandidateCells(); }
    bool ComputeCandidates();
    // The same from a picture that matches the grid's digits.
    void ComputeCandidates(const TGridScan& Scan);
    void ResetAllMarks();
    void ClearHighlights();
    void ClearHintMarks();

    // The selected cell (-1: none), its column and its row; the selection
    // changes only through the editing operations below.
    [[nodiscard]] int SelectedCell() const { return FSelected; }
    [[nodiscard]] int SelCol() const { return FSelected < 0 ? -1 : geometry::ColOf(FSelected); }
    [[nodiscard]] int SelRow() const { return FSelected < 0 ? -1 : geometry::RowOf(FSelected); }
    // The cell a left press went down on and the release has not ended
    // (-1: none).
    [[nodiscard]] int PressedCell() const { return FPressed; }

    // Editing.
    void MouseDown(int X, int Y);
    bool MouseUp(int X, int Y);
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    bool EnterDigit(int D);
    void HighlightDigit(int D);
    void ClearSelection();
    // Selects the cell at (Col, Row) as a click does, from the keyboard: the
    // pending hint keeps its marks. False when it was selected already.
    bool SelectFromKeyboard(int Col, int Row);
    // The cell a pending hint places a digit in, else the first cell it
    // strikes digits from; -1 without a hint.
    [[nodiscard]] int HintCell() const;

    // The record of the last move found or made, from which its words are
    // made.
    [[nodiscard]] const TMove& LastMove() const { return FMove; }

    // Shows Move's marks in place of any others, as a hint shows its own,
    // without making it the record of the last move (a walk through a
    // hint's reasoning).
    void ShowMarks(const TMove& Move);

    // How the hint on screen is drawn: by the cells' marks alone (Marks),
    // with the structure of its record over them (a chain's links, the sets,
    // fins and cover lines of a pattern), or in the two colour classes of
    // simple colouring.
    enum class THintPicture : std::uint8_t { Marks, Structure, Colouring };
    [[nodiscard]] THintPicture HintPicture() const;

    // While one lives, nothing but the grid's own operations changes the
    // grid's digits or marks (Solve's loop: its listeners get a const grid).
    // The grid then trusts its cache instead of comparing it with every
    // cell before each use.
    class TTrustedRun {
    public:
        explicit TTrustedRun(TSudoku& Grid) : FGrid(Grid) { FGrid.FCache.BeginTrusted(); }
        ~TTrustedRun() { FGrid.FCache.EndTrusted(); }
        TTrustedRun(const TTrustedRun&) = delete;
        TTrustedRun& operator=(const TTrustedRun&) = delete;

    private:
        TSudoku& FGrid;
    };

    // Moves, as the move driver (model/rules) finds and makes them.
    // The picture of the digits as they are now (see TGridCache), and the
    // number that names it: it changes whenever the picture does.
    [[nodiscard]] TGridScan& CurrentScan();
    [[nodiscard]] std::uint64_t ScanNumber() const { return FCache.ScanNumber(); }
    // The record a search writes the move it finds into; LastMove reads it.
    [[nodiscard]] TMove& MoveRecord() { return FMove; }
    // ClearHighlights and ClearHintMarks in one walk.
    void ClearMoveMarks();
    // Shows Move as a hint's marks, drawn as Picture says.
    void ShowHint(const TMove& Move, THintPicture Picture)
    {
        ShowMove(Move);
        FPicture = Picture;
    }
    // Makes the move of Move: its digits placed and removed, its cells
    // marked as changed, and the picture brought up to date with them.
    void MakeMove(const TMove& Move);
    // The switch to candidate mode: every open cell takes the digits its
    // units leave open. False, and no change, when the grid holds too few
    // values to be a puzzle. Scan is CurrentScan().
    bool SwitchToCandidates(TGridScan& Scan);
    // Notes that the marks show exactly the record's hint on these digits.
    void NoteHintPending() { FCache.SetHintPending(true); }
    // Whether, inside a trusted run, the marks still show exactly the hint
    // noted by NoteHintPending; the note goes either way.
    bool TakeHintPending() { return FCache.TakeHintPending() && FCache.MarksKnown(); }
    // Inside Solve a step always follows the hint that found its move on the
    // same digits, and the hint's marks say exactly what the step changes:
    // the step then makes the record's move without searching again.
    void StepFromHint();

protected:
    // Steps of MarkConflicts and RefillEmptyCandidateCells.
    bool MarkRepeatedValues() { return MarkRepeatedValues(CurrentScan()); }
    bool MarkPairTriples() { return MarkPairTriples(CurrentScan()); }
    bool RefillEmptyCells() { return RefillEmptyCells(CurrentScan()); }
    bool MarkRepeatedValues(const TGridScan& Scan);
    bool MarkPairTriples(TGridScan& Scan);
    bool RefillEmptyCells(const TGridScan& Scan);

    void CopyCellsFrom(const TSudoku& Source);

private:
    void SelectedMoved(int Col, int Row);
    // Makes (Col, Row) the selected cell and tells the handler.
    void SelectAt(int Col, int Row);
    void HighlightValueOrClear(const TSudField& Cell);
    void FireSelectionChange(bool CellSelected) const;
    // Notes that a move puts marks on Cell, and returns it.
    TSudField& Touched(TSudField& Cell);

    int FSelected = -1;
    int FPressed = -1;
    TGridCache FCache;
    // How the hint the record holds was shown; Marks once its marks went.
    THintPicture FPicture = THintPicture::Marks;
    // The record of the last move found or made.
    TMove FMove;
    // Shows Move as marks.
    void ShowMove(const TMove& Move);
    // After a step: the picture takes over the cells the step changed.
    void RefreshFromMarkedCells();
    // Aborts with a message when the cache says more than the grid shows
    // (builds with BRENLOW_CHECK_GRID_CACHE; elsewhere it does nothing).
    void CheckScan() const;
    void CheckMarkedCells() const;
    void CheckConflictsClear() const;
};

} // namespace brenlow
