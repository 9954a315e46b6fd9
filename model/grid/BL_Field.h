// One cell of the grid: its digits and the marks that editing, the checks
// and the move driver leave on it for painting.
#pragma once

#include "BL_Digits.h"
#include "BL_Geometry.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace brenlow {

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

private:
    int FCol = 0;
    int FRow = 0;
};

// The 81 cells in row-major order.
using TFields = std::array<TSudField, geometry::CellCount>;

} // namespace brenlow
