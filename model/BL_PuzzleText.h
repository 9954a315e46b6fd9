// Reading a puzzle out of free text, as other Sudoku programs and web pages
// copy it: one line of 81 cells, nine lines of nine, or a grid drawn with
// "|", "+", "-", "=" and "*", with 0, "." or "_" for an empty cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenlow {

// The puzzle text (81 characters "0".."9", "0" for an empty cell) that Text
// holds, or nothing when it holds no puzzle. White space and the lines of a
// drawn grid are dropped; what remains must be exactly 81 cells, each 1..9
// or an empty-cell mark (0, ".", "_").
[[nodiscard]] std::optional<std::string> ParsePuzzleText(std::string_view Text);

} // namespace brenlow
