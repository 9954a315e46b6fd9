// The puzzle model: cells, the grid with its units, the checks, editing and
// the move driver. Plain C++; nothing here knows about windows.
#pragma once

#include "BL_Digits.h"
#include "BL_DriverCache.h"
#include "BL_Geometry.h"
#include "BL_PuzzleText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brenlow {

enum class TSolveResult : std::uint8_t;
class TSolveListener;
class TCanvas;
struct TAdvancedMove;

// The display flags of a cell; each has one writer (see TSudField). The
// selected cell is the grid's, not a flag of the cell (TSudoku::SelectedCell).
enum class TFieldMark : std::uint8_t {
    fmSameDigit, // same value as the selected cell
    fmHintUnit,  // lies in a unit the pending hint points at
    fmChanged,   // changed by the last executed move
};

// A set of TFieldMark in one byte.
class TFieldMarks {
public:
    constexpr TFieldMarks() = default;
    constexpr TFieldMarks(std::initializer_list<TFieldMark> Marks)
    {
        for (TFieldMark m : Marks)
            Include(m);
    }
    [[nodiscard]] constexpr bool Contains(TFieldMark M) const { return (FBits & Bit(M)) != 0; }
    constexpr void Include(TFieldMark M) { FBits = static_cast<std::uint8_t>(FBits | Bit(M)); }
    constexpr void Exclude(TFieldMark M) { FBits = static_cast<std::uint8_t>(FBits & ~Bit(M)); }
    [[nodiscard]] constexpr bool Empty() const { return FBits == 0; }
    [[nodiscard]] constexpr bool Intersects(TFieldMarks Other) const { return (FBits & Other.FBits) != 0; }
    constexpr void ExcludeAll(TFieldMarks Other) { FBits = static_cast<std::uint8_t>(FBits & ~Other.FBits); }
    friend constexpr bool operator==(TFieldMarks, TFieldMarks) = default;

private:
    static constexpr unsigned Bit(TFieldMark M) { return 1U << static_cast<unsigned>(M); }
    std::uint8_t FBits = 0;
};

// One cell of the grid: its position, its digits (one digit is its value,
// several are candidates, none is empty), its three unit numbers and the marks
// that editing, the checks and the move driver leave on it for painting.
class TSudField {
public:
    TSudField() = default;
    TSudField(int Col, int Row) : FCol(Col), FRow(Row) {}

    [[nodiscard]] int Col() const { return FCol; }
    [[nodiscard]] int Row() const { return FRow; }

    TDigits Digits;
    TFieldMarks Marks;
    std::array<int, 3> UnitIndex{};       // row 0..8, column 9..17, box 18..26
    int HintDigit = 0;                    // digit the pending hint would place; 0 = none
    TDigits StrikeDigits;                 // candidates the pending hint would remove
    TDigits ReasonDigits;                 // digits of this cell that justify the hint
    TDigitSet ConflictDigits;             // digits in conflict at the last check
    // Candidates a pending chain hint reads as false (its reason digits are
    // the ones it reads as true); only the advanced rules set them.
    std::uint16_t LinkDigits = 0;

    // Copies the state, not the position: Col, Row and UnitIndex stay.
    void Assign(const TSudField& Source);
    [[nodiscard]] int Value() const { return Digits.Value(); }
    // 0 empties the cell, 1..9 toggles that digit; anything else is refused.
    bool ToggleDigit(int D);

    void MarkSameDigit() { Marks.Include(TFieldMark::fmSameDigit); }
    void MarkHintUnit() { Marks.Include(TFieldMark::fmHintUnit); }
    void ClearHighlight()
    {
        Marks.Exclude(TFieldMark::fmSameDigit);
        Marks.Exclude(TFieldMark::fmHintUnit);
    }
    void MarkChanged() { Marks.Include(TFieldMark::fmChanged); }
    void ClearChanged() { Marks.Exclude(TFieldMark::fmChanged); }
    void AddConflict(const TDigitSet& S) { ConflictDigits |= S; }
    void ClearConflicts() { ConflictDigits = TDigitSet(); }
    void SetHintDigit(int D) { HintDigit = D; }
    void AddStrike(int D) { StrikeDigits.Include(D); }
    void ClearHint()
    {
        HintDigit = 0;
        StrikeDigits.Clear();
    }
    void SetReason(int D)
    {
        ReasonDigits.Clear();
        ReasonDigits.Include(D);
    }
    void SetReasonDigits(const TDigitSet& S) { ReasonDigits.SetMembers(S); }
    void ClearReason()
    {
        ReasonDigits.Clear();
        LinkDigits = 0;
    }
    // Every mark.
    void ResetMarks();
    // Draws the cell with its digits and marks in its 50 x 50 square; a
    // selected cell shows as such.
    void PaintCell(TCanvas& Canvas, bool Selected = false) const;
    // The same without the outline: the part inside it, with the digits and
    // marks (the grid draws all the outlines at once).
    void PaintInside(TCanvas& Canvas, bool Selected = false) const;

private:
    void PaintContent(TCanvas& Canvas) const;

    int FCol = 0;
    int FRow = 0;
};

// The driver's moves, in the order NextMove tries them.
enum class TRuleId : std::uint8_t {
    None, // no move
    ClearValueFromPeers,
    CrossHatchBox,
    OnlyPlaceInUnit,
    LastEmptyCell,
    OnlyPossibleDigit,
    SwitchToCandidates, // the value rules are exhausted: candidates are computed
    FullSegmentLine,
    LockedInBox,
    LockedInBand,
    LockedInLine,
    HiddenSubset,
    NakedSubset,
    // The advanced rules: patterns, chains, forcing chains.
    XWing,
    Skyscraper,
    TwoStringKite,
    Swordfish,
    Jellyfish,
    XYWing,
    XYZWing,
    WWing,
    ColourTrap,
    ColourWrap,
    XChain,
    XYChain,
    AlternatingChain,
    CellForcingChain,
    UnitForcingChain,
    ContradictionChain,
};

// The operation's name, "LockedInBox" say; "" for None. Everything else
// about a rule is in its entry of the rule table (BL_RuleTable.h).
[[nodiscard]] std::string_view RuleName(TRuleId Rule);

// The 9x9 grid: 81 cells in row-major order and 27 units (rows, columns,
// boxes), the pressed and the selected cell, and the phase switch
// CandidateMode that tells the move driver which rules apply.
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

    std::array<TSudField, geometry::CellCount> Cells;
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
    // Every unit holds 1..9 once. Side effect: a true result clears the
    // highlights and the hint, strike, reason and change marks.
    [[nodiscard]] bool IsSolved();
    [[nodiscard]] bool TooFewValues() const;
    // Marks the conflicting digits of every cell anew. Side effect: with
    // SkipEmptyCells false, in candidate mode, cells without any digit are
    // refilled with the digits their units leave open.
    bool HasConflict(bool SkipEmptyCells);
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

    // The move driver: finds the next move and shows it (false) or makes it
    // (true). LastRule tells which rule found or made the move, None when
    // NextMove returned false.
    bool NextMove(bool Execute);
    TRuleId LastRule = TRuleId::None;

    // Whether NextMove goes on to the advanced rules when the eleven find
    // nothing. Off for a new grid; the caller turns it on and off.
    [[nodiscard]] bool AdvancedRules() const { return FAdvancedRules; }
    void SetAdvancedRules(bool On);
    // The sentence of the last move an advanced rule found or made ("X-Wing
    // on 4: ..."); empty after a move of the eleven.
    [[nodiscard]] std::string_view AdvancedSentence() const;

    // Draws the 81 cells, row-major, on a 450 x 450 canvas.
    void PaintGrid(TCanvas& Canvas) const;

    // While one lives, nothing but the grid's own operations changes the
    // grid's digits or marks (Solve's loop: its listeners get a const grid).
    // The driver then trusts its cache instead of comparing it with every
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

protected:
    friend struct TRuleTable;

    // Steps of HasConflict.
    bool MarkRepeatedValues() { return MarkRepeatedValues(CurrentScan()); }
    bool MarkPairTriples() { return MarkPairTriples(CurrentScan()); }
    bool RefillEmptyCells() { return RefillEmptyCells(CurrentScan()); }
    bool MarkRepeatedValues(const TGridScan& Scan);
    bool MarkPairTriples(TGridScan& Scan);
    bool RefillEmptyCells(const TGridScan& Scan);

    // Runs one rule on its own (the driver's phases aside); true when it
    // found or made a move.
    bool ApplyRule(TRuleId Rule, bool Execute);

    // The rules. Each scans in its fixed order and acts on the first instance
    // only: hint mode marks the move, step mode makes it. Scan holds the
    // grid's digits as masks, as they were when the driver's search began.
    bool ClearValueFromPeers(bool Execute, TGridScan& Scan);
    bool CrossHatchBox(bool Execute, TGridScan& Scan);
    bool OnlyPlaceInUnit(bool Execute, TGridScan& Scan);
    bool LastEmptyCell(bool Execute, TGridScan& Scan);
    bool OnlyPossibleDigit(bool Execute, TGridScan& Scan);
    bool SwitchToCandidates(bool Execute, TGridScan& Scan);
    bool FullSegmentLine(bool Execute, TGridScan& Scan);
    bool CheckFullSegment(int J, int F, int A, int B, int L1, int L2, std::uint16_t V, bool Execute,
                          const TGridScan& Scan);
    bool LockedInBox(bool Execute, TGridScan& Scan);
    bool LockedInBand(bool Execute, TGridScan& Scan);
    bool LockedInLine(bool Execute, TGridScan& Scan);
    bool HiddenSubset(bool Execute, TGridScan& Scan);
    bool NakedSubset(bool Execute, TGridScan& Scan);
    // Every advanced rule: its search from the rule table, then the marks or
    // the changes of what it found.
    template <TRuleId Rule> bool ApplyAdvanced(bool Execute, TGridScan& Scan) { return AdvancedMove(Rule, Execute, Scan); }
    bool AdvancedMove(TRuleId Rule, bool Execute, const TGridScan& Scan);
    bool ApplyHiddenSubset(int U, std::uint16_t D, std::uint16_t P, bool Execute, const TGridScan& Scan);
    bool ApplyNakedSubset(int U, std::uint16_t C, std::uint16_t D, bool Execute, const TGridScan& Scan);
    void SubsetMove(int U, std::uint16_t Members, std::uint16_t Digits, std::uint16_t Targets, std::uint16_t Drop,
                    bool Execute);

    void CopyCellsFrom(const TSudoku& Source);

private:
    void SelectedMoved(int Col, int Row);
    // Makes (Col, Row) the selected cell and tells the handler.
    void SelectAt(int Col, int Row);
    void HighlightValueOrClear(const TSudField& Cell);
    void FireSelectionChange(bool CellSelected) const;
    // Gives the nine cells of unit U fmHintUnit (Hint false: only notes them
    // as carrying move marks).
    void MarkWholeUnit(int U, bool Hint = true);
    // Notes that a rule puts move marks on Cell, and returns it.
    TSudField& Touched(TSudField& Cell);
    void ClearMoveMarks();
    // The picture of the digits as they are now (see TDriverCache).
    TGridScan& CurrentScan();

    int FSelected = -1;
    int FPressed = -1;
    TDriverCache FCache;
    bool FAdvancedRules = false;
    // The advanced rules' last move and its sentence, made on first use.
    struct TAdvancedWork;
    std::unique_ptr<TAdvancedWork> FAdvanced;
    // Inside Solve a step always follows the hint that found its move on the
    // same digits, and the hint's marks say exactly what the step changes:
    // the step then makes them without searching again.
    bool StepFromHint();
    void RefreshFromMarkedCells();
    // Aborts with a message when the cache says more than the grid shows
    // (builds with BRENLOW_CHECK_DRIVER_CACHE; elsewhere it does nothing).
    void CheckScan() const;
    void CheckMarkedCells() const;
    void CheckConflictsClear() const;
    // Removes D from the cell (step) or strikes it (hint).
    void DropCandidate(TSudField& Cell, int D, bool Execute);
};

// The short-lived copy that the verify command runs the rules on.
class TSudokuV : public TSudoku {
public:
    TSudokuV() = default;
    [[nodiscard]] static TSudokuV CreateCopy(const TSudoku& Source);
};

} // namespace brenlow
