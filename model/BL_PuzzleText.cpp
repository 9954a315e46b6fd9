#include "BL_PuzzleText.h"

namespace brenlow {

namespace {

constexpr bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }

// Characters that draw a grid: its border and box lines.
constexpr bool IsRule(char C) { return C == '|' || C == '+' || C == '-' || C == '=' || C == '*'; }

constexpr char CellOf(char C)
{
    if (C >= '1' && C <= '9')
        return C;
    if (C == '0' || C == '.' || C == '_')
        return '0';
    return '\0';
}

} // namespace

std::optional<std::string> ParsePuzzleText(std::string_view Text)
{
    std::string cells;
    while (!Text.empty()) {
        const std::size_t end = Text.find('\n');
        std::string_view line = Text.substr(0, end);
        Text = end == std::string_view::npos ? std::string_view() : Text.substr(end + 1);
        // A line drawn only of rules and blanks is a separator of the grid.
        bool separator = true;
        for (char c : line)
            separator = separator && (IsRule(c) || IsBlank(c));
        if (separator)
            continue;
        for (char c : line) {
            if (IsBlank(c) || (IsRule(c) && c != '-'))
                continue;
            const char cell = CellOf(c);
            if (cell == '\0' || cells.size() == 81)
                return std::nullopt; // a "-" among cells, a letter, or too many cells
            cells += cell;
        }
    }
    if (cells.size() != 81)
        return std::nullopt;
    return cells;
}

} // namespace brenlow
