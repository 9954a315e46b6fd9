// Reading a puzzle out of free text, as other Sudoku programs and web pages
// copy it: one line of 81 cells, nine lines of nine, or a grid drawn with
// "|", "+", "-", "=" and "*", with 0, "." or "_" for an empty cell. A box
// line may also have ".", ":" and "'" for corners, as HoDoKu draws its border.
// A position with candidates comes as a pencil-mark grid or as a candidate
// line of 729 characters.
#pragma once

#include "BL_CellSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenlow {

// The puzzle text (81 characters "0".."9", "0" for an empty cell) that Text
// holds, or nothing when it holds no puzzle. White space and the lines of a
// drawn grid are dropped; what remains must be exactly 81 cells, each 1..9
// or an empty-cell mark (0, ".", "_").
[[nodiscard]] std::optional<std::string> ParsePuzzleText(std::string_view Text);

// Why Text holds no puzzle, in one short sentence for the person who copied
// it: "Line 4 has 8 cells.", "Row 3, column 5: 'x' is not a digit.", "The
// line has 80 cells, not 81.", or, where no single fault shows, the forms a
// puzzle may take.
[[nodiscard]] std::string WhyNoPuzzleText(std::string_view Text);

// A position as one line: each cell's value row by row, "." for a cell
// without one (open, or holding candidates), then a newline. ParsePuzzleText
// reads it back.
[[nodiscard]] std::string PositionLine(const TCellMasks& Cells);

// A position as a pencil-mark grid, the form players post when they ask for
// help: nine lines of nine cells, each cell its value or its candidates (a
// cell without digits "."), padded to one width per column, the boxes parted
// by "|" and by lines of "-" and "+".
[[nodiscard]] std::string PencilMarkGrid(const TCellMasks& Cells);

// The cells of a pencil-mark grid: nine lines of nine cells, each one to nine
// different digits 1..9, or "." or "0" for a cell without digits. Blanks and
// "|" part the cells; lines of "-", "+", "=", "*", "|" and blanks are skipped,
// and so are box lines with ".", ":" or "'" for corners. Nothing for any
// other text.
[[nodiscard]] std::optional<TCellMasks> ParsePencilMarkGrid(std::string_view Text);

// A candidate line, as HoDoKu and Sukaku Explainer write a position: nine
// characters for each cell, row by row; within a cell's nine, place d (1..9)
// holds the digit d when the cell has it (a candidate, or its value when it
// is the only one) and "." when it has not.
inline constexpr std::size_t CandidateLineLength = 9 * geometry::CellCount;

// The first fault of a candidate line, in reading order: a character that
// is neither its place's digit nor "." (Cell 0..80, Place 1..9, Char), or a
// cell without any digit (Cell).
struct TCandidateLineFault {
    enum class TKind : std::uint8_t { None, WrongCharacter, NoCandidate };
    TKind Kind = TKind::None;
    int Cell = 0;
    int Place = 0;
    char Char = '\0';
};

// Reads Line, exactly CandidateLineLength characters, into Masks (bits
// 1..9 of each cell); Masks holds nothing useful when there is a fault.
TCandidateLineFault ReadCandidateLine(std::string_view Line, TCellMasks& Masks);

// The cells of a candidate line that Text holds, with nothing but blanks
// around it; nothing for any other text.
[[nodiscard]] std::optional<TCellMasks> ParseCandidateLine(std::string_view Text);

} // namespace brenlow
