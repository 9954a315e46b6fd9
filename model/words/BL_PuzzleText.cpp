/*
 * Converts between Sudoku positions and text: two writers make a one-line form and a pencil-mark
 * grid, and three parsers read puzzles, pencil-mark grids and candidate lines. The grid parsers
 * cut the text at line feeds and drop lines that merely draw the grid before they look at cells.
 * They refuse with an empty optional and no reason; WhyNoPuzzleText goes over a refused text again
 * to word one. It shares the line filter, the cell alphabet and the candidate-line reader with the
 * parsers, so a change to those helpers shifts both what is accepted and what is explained.
 */
#include "BL_PuzzleText.h"

#include "BL_Bits.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace brenlow {

namespace {

// The carriage return counts as a blank because lines are cut at '\n' alone: text with CRLF ends
// still carries a '\r' at the end of its lines.
constexpr bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }

// Characters that draw a grid: its border and box lines.
constexpr bool IsRule(char C) { return C == '|' || C == '+' || C == '-' || C == '=' || C == '*'; }

// A line that only draws the grid: rules and blanks, or a box line of "-"
// with ".", ":" and "'" for its corners, as HoDoKu draws the border
// (".---.", ":---+", "'---'"). A line of dots alone is a row of open cells.
constexpr bool IsDrawnLine(std::string_view Line)
{
    // An empty or blank line leaves rules true and so counts as drawn, which lets callers skip it.
    // A corner character clears rules, and then a dash must vouch for the line: ".---." is drawn,
    // "..." is not.
    bool rules = true, dash = false;
    for (const char c : Line) {
        if (c == '.' || c == ':' || c == '\'')
            rules = false;
        else if (!IsRule(c) && !IsBlank(c))
            return false;
        dash = dash || c == '-';
    }
    return rules || dash;
}

// Maps the three marks for an open cell to '0' and keeps 1 to 9; '\0' means the character is no
// cell at all.
constexpr char CellOf(char C)
{
    if (C >= '1' && C <= '9')
        return C;
    if (C == '0' || C == '.' || C == '_')
        return '0';
    return '\0';
}

// A cell of a pencil-mark grid: its digits in order, "." for none.
std::string CellText(std::uint16_t Mask)
{
    std::string text;
    for (int d = 1; d <= 9; ++d)
        if (Mask & (1U << d))
            text += static_cast<char>('0' + d);
    return text.empty() ? std::string(".") : text;
}

} // namespace

std::string PositionLine(const TCellMasks& Cells)
{
    std::string line;
    for (const std::uint16_t mask : Cells) {
        // A mask with no digits or with several has no single bit, so both come out as ".".
        const unsigned digits = mask & AllDigits;
        line += std::has_single_bit(digits) ? static_cast<char>('0' + LowestBit(digits)) : '.';
    }
    return line + '\n';
}

std::string PencilMarkGrid(const TCellMasks& Cells)
{
    std::array<std::string, geometry::CellCount> texts;
    std::array<std::size_t, 9> width{};
    for (int i = 0; i < geometry::CellCount; ++i) {
        Item(texts, i) = CellText(Item(Cells, i) & AllDigits);
        Item(width, i % 9) = std::max(Item(width, i % 9), Item(texts, i).size());
    }
    // A stack's width: its three columns and the two blanks between them.
    std::array<std::size_t, 3> stack{};
    // With column widths 1, 2 and 3 a stack is 1 + 2 + 3 digits wide plus two blanks, so 8.
    for (int c = 0; c < 9; ++c)
        Item(stack, c / 3) += Item(width, c) + (c % 3 != 0 ? 1 : 0);
    // The outer stacks get one dash more for the blank beside the bar, the middle one two, so each
    // "+" stands under a "|". With all widths 1 the first bar and the first "+" both have six
    // characters before them.
    const std::string rule = std::string(stack[0] + 1, '-') + '+' + std::string(stack[1] + 2, '-') + '+' +
                             std::string(stack[2] + 1, '-') + '\n';
    std::string grid;
    for (int r = 0; r < 9; ++r) {
        if (r == 3 || r == 6)
            grid += rule;
        std::string line;
        for (int c = 0; c < 9; ++c) {
            if (c == 3 || c == 6)
                line += " | ";
            else if (c != 0)
                line += ' ';
            const std::string& text = Item(texts, 9 * r + c);
            line += text + std::string(Item(width, c) - text.size(), ' ');
        }
        // Padding of the last column would leave blanks at the line's end.
        line.erase(line.find_last_not_of(' ') + 1);
        grid += line + '\n';
    }
    return grid;
}

std::optional<TCellMasks> ParsePencilMarkGrid(std::string_view Text)
{
    TCellMasks cells{};
    int n = 0;
    while (!Text.empty()) {
        const std::size_t end = Text.find('\n');
        const std::string_view line = Text.substr(0, end);
        // Without a further '\n' the line was the whole rest, so Text becomes empty and the loop
        // ends.
        Text = end == std::string_view::npos ? std::string_view() : Text.substr(end + 1);
        if (IsDrawnLine(line))
            continue;
        const int lineStart = n;
        std::size_t at = 0;
        while (at < line.size()) {
            if (IsBlank(line[at]) || line[at] == '|') {
                ++at;
                continue;
            }
            std::size_t stop = at;
            while (stop < line.size() && !IsBlank(line[stop]) && line[stop] != '|')
                ++stop;
            const std::string_view token = line.substr(at, stop - at);
            at = stop;
            unsigned mask = 0;
            // Just these two tokens mean a cell without digits; ".." or "10" goes through the
            // digit loop and is refused there.
            if (token != "." && token != "0") {
                for (char c : token) {
                    const unsigned bit = c >= '1' && c <= '9' ? 1U << (c - '0') : 0U;
                    if (bit == 0 || (mask & bit))
                        return std::nullopt; // not a digit 1..9, or one twice
                    mask |= bit;
                }
            }
            // Tested before the write, so n never indexes past cell 80.
            if (n == geometry::CellCount || n - lineStart == 9)
                return std::nullopt; // more than nine cells on a line, or than 81
            Item(cells, n++) = static_cast<std::uint16_t>(mask);
        }
        // A short line is refused at once, so cells cannot carry over from one line to the next.
        if (n - lineStart != 9)
            return std::nullopt;
    }
    if (n != geometry::CellCount)
        return std::nullopt;
    return cells;
}

// The caller must have checked the length, as the characters are indexed without a test. Cell 10,
// place 3 is read at 9 * 10 + 3 - 1 = 92. On a fault the cells before it are already written to
// Masks.
TCandidateLineFault ReadCandidateLine(std::string_view Line, TCellMasks& Masks)
{
    using enum TCandidateLineFault::TKind;
    for (int i = 0; i < geometry::CellCount; ++i) {
        unsigned mask = 0;
        for (int d = 1; d <= 9; ++d) {
            const char c = Line[static_cast<std::size_t>(9 * i + d - 1)];
            if (c == '0' + d)
                mask |= 1U << d;
            else if (c != '.')
                return {WrongCharacter, i, d, c};
        }
        if (mask == 0)
            return {NoCandidate, i, 0, '\0'};
        Item(Masks, i) = static_cast<std::uint16_t>(mask);
    }
    return {};
}

namespace {

// Text without the blanks at its ends.
std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

} // namespace

std::optional<TCellMasks> ParseCandidateLine(std::string_view Text)
{
    Text = Trimmed(Text);
    TCellMasks cells{};
    // The length is compared first, and the short circuit keeps ReadCandidateLine off a text of
    // another size.
    if (Text.size() != CandidateLineLength ||
        ReadCandidateLine(Text, cells).Kind != TCandidateLineFault::TKind::None)
        return std::nullopt;
    return cells;
}

// Line breaks carry no meaning here: cells are gathered across lines, however many stand on each,
// and only the total of 81 counts.
std::optional<std::string> ParsePuzzleText(std::string_view Text)
{
    std::string cells;
    while (!Text.empty()) {
        const std::size_t end = Text.find('\n');
        std::string_view line = Text.substr(0, end);
        Text = end == std::string_view::npos ? std::string_view() : Text.substr(end + 1);
        if (IsDrawnLine(line)) // a separator of the grid
            continue;
        // A "-" is not skipped like the other rules; it reaches CellOf, which refuses it.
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

namespace brenlow {

// Meant for a text that ParsePuzzleText has refused. The checks run from the most specific to the
// general, and the first that fits gives the answer.
std::string WhyNoPuzzleText(std::string_view Text)
{
    const std::string forms = "Copy 81 digits, 0 or . for an empty field.";
    // A line of 729 characters is a candidate line, whatever else is wrong.
    if (const std::string_view line = Trimmed(Text); line.size() == CandidateLineLength) {
        TCellMasks cells{};
        const TCandidateLineFault fault = ReadCandidateLine(line, cells);
        // Cell counts from 0, the words from 1: cell 40 becomes row 5, column 5. Without a fault
        // this string goes unused.
        const std::string where =
            "Row " + std::to_string(fault.Cell / 9 + 1) + ", column " + std::to_string(fault.Cell % 9 + 1);
        if (fault.Kind == TCandidateLineFault::TKind::NoCandidate)
            return where + " has no candidate.";
        if (fault.Kind == TCandidateLineFault::TKind::WrongCharacter) {
            const char c = fault.Char;
            return where + ": place " + std::to_string(fault.Place) + " may hold only " +
                   static_cast<char>('0' + fault.Place) + " or ., not " +
                   (c > ' ' && c < 127 ? std::string("'") + c + "'." : std::string("that character."));
        }
    }
    std::vector<std::string_view> lines; // the lines with cells: not the drawn separators
    while (!Text.empty()) {
        const std::size_t end = Text.find('\n');
        const std::string_view line = Text.substr(0, end);
        Text = end == std::string_view::npos ? std::string_view() : Text.substr(end + 1);
        if (!IsDrawnLine(line))
            lines.push_back(line);
        if (lines.size() > 81)
            return forms;
    }
    if (lines.empty())
        return forms;
    // A pencil-mark grid has a cell of several digits somewhere.
    // (Nine lines of nine digits are one word each; a pencil-mark line has
    // several words, some of several digits.)
    const bool pencil = lines.size() == 9 && std::any_of(lines.begin(), lines.end(), [](std::string_view L) {
        // A word is counted at its first character, while run is still 0. "12 3" gives two words
        // and a longest run of 2, so it marks a pencil-mark grid.
        int words = 0, longest = 0, run = 0;
        for (const char c : L) {
            if (IsBlank(c) || c == '|') {
                run = 0;
                continue;
            }
            words += run == 0;
            longest = std::max(longest, ++run);
        }
        return words > 1 && longest > 1;
    });
    auto quoted = [](char C) {
        return C > ' ' && C < 127 ? std::string("'") + C + "' is not a digit." : std::string("that is not a digit.");
    };
    std::vector<int> counts;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        int cells = 0;
        bool inCell = false;
        for (const char c : lines[r]) {
            // In a pencil-mark grid a "-" merely parts cells; elsewhere it stays a character to be
            // reported as no digit.
            const bool parts = IsBlank(c) || (IsRule(c) && (pencil || c != '-'));
            if (parts) {
                inCell = false;
                continue;
            }
            // Outside a pencil-mark grid every character is a cell of its own, so in "12x" the x
            // is column 3; in a pencil-mark grid "12 x" puts it in column 2.
            if (!pencil || !inCell)
                ++cells;
            inCell = true;
            if (CellOf(c) == '\0') {
                if (lines.size() == 1)
                    return "Cell " + std::to_string(cells) + ": " + quoted(c);
                // Rows count the lines left after the drawn ones were dropped, so box lines do not
                // shift the number.
                return "Row " + std::to_string(r + 1) + ", column " + std::to_string(cells) + ": " + quoted(c);
            }
        }
        counts.push_back(cells);
    }
    if (lines.size() == 1)
        return "The line has " + std::to_string(counts.front()) + " cells, not 81.";
    // Line lengths say something only when there are nine lines; with eight, say, no one line is
    // to blame and the general advice follows.
    if (lines.size() == 9)
        for (std::size_t r = 0; r < counts.size(); ++r)
            if (counts[r] != 9)
                return "Line " + std::to_string(r + 1) + " has " + std::to_string(counts[r]) +
                       (counts[r] == 1 ? " cell." : " cells.");
    return forms;
}

} // namespace brenlow
