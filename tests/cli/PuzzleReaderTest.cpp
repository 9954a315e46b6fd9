/*
 * Writes sample input to a temporary file, runs the puzzle reader over it and compares a text form
 * of what comes back, for lines of 81 cells and for candidate lines of 729 characters. The last
 * test joins the reader to the solver. It plays a grid part of the way, sends its candidates
 * through a line, the reader and SolvePuzzle, and then lets the same grid go on under a listener.
 * Both sides are brought to the same move strings, so a difference in rule, order or changed cells
 * shows as a plain text mismatch.
 */
#include "PuzzleReader.h"
#include "SolveRun.h"

#include "AdvancedPositions.h"
#include "BL_Const.h"
#include "BL_Driver.h"
#include "BL_Solve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace brenlow::cli {
namespace {

// Empty cells are zeros here because the reader gives them back as zeros, so an accepted line can
// be compared with this string as it stands.
const std::string Puzzle = "000500060809000010160087000300026000007010600000850003000470021040000908080003000";

// What the reader makes of Input: "L<line>:<cells>" for puzzles and
// "L<line>: <reason>" for errors.
std::vector<std::string> Read(const std::string& Input)
{
    // The reader below only borrows the stream. Declared first, this owner is destroyed last and
    // closes the file after the reader is gone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), &std::fclose);
    std::fwrite(Input.data(), 1, Input.size(), in.get());
    // A stream that was just written must be repositioned before it is read, and the reader has to
    // start at the first byte.
    std::rewind(in.get());
    TPuzzleReader reader(in.get());
    std::vector<std::string> out;
    TPuzzleLine line;
    while (reader.Next(line)) {
        const std::string at = "L" + std::to_string(line.Line);
        if (line.Kind == TPuzzleLine::TKind::Puzzle)
            out.push_back(at + ":" + std::string(line.Cells.data(), line.Cells.size()) +
                          (line.Candidates ? " " + test::CandidateLine(line.Masks) : ""));
        else
            out.push_back(at + ": " + line.Reason);
    }
    // A rejected line is an ordinary result with a reason, so even input made only of bad lines
    // must leave this false.
    EXPECT_FALSE(reader.Failed());
    return out;
}

TEST(PuzzleReaderTest, Lines)
{
    std::string dotted = Puzzle;
    for (char& c : dotted)
        if (c == '0')
            c = '.';
    // Index 40 is column 41 in the expected message. The string keeps its length across the NUL,
    // and Read writes by size, so the bytes after it reach the reader too.
    std::string withNul = Puzzle;
    withNul[40] = '\0';
    const std::string huge(5'000'000, '1');
    struct Case {
        const char* Name;
        std::string Input;
        std::vector<std::string> Expected;
    } cases[] = {
        {"empty input", "", {}},
        {"one puzzle without a final newline", Puzzle, {"L1:" + Puzzle}},
        {"dots are empty cells", dotted + "\n", {"L1:" + Puzzle}},
        {"blanks at both ends and CRLF", " \t" + Puzzle + " \r\n", {"L1:" + Puzzle}},
        {"blank lines and comments are skipped", "\n  \n# note\n   # indented note\n" + Puzzle + "\n", {"L5:" + Puzzle}},
        {"short line", Puzzle.substr(1) + "\n" + Puzzle, {"L1: expected 81 cells, got 80", "L2:" + Puzzle}},
        {"long line", Puzzle + "1\n", {"L1: expected 81 cells, got 82"}},
        {"bad character", Puzzle.substr(0, 16) + "x" + Puzzle.substr(17), {"L1: unexpected character 'x' at column 17"}},
        {"a blank inside the cells", Puzzle.substr(0, 9) + " " + Puzzle.substr(9), {"L1: unexpected character ' ' at column 10"}},
        {"NUL byte", withNul + "\n" + Puzzle, {"L1: unexpected character '\\x00' at column 41", "L2:" + Puzzle}},
        {"byte above 127", "\xff" + Puzzle.substr(1), {"L1: unexpected character '\\xff' at column 1"}},
        {"a line of megabytes", huge + "\n" + Puzzle + "\n", {"L1: expected 81 cells, got 5000000", "L2:" + Puzzle}},
        {"prose", "hello\n", {"L1: unexpected character 'h' at column 1"}},
        {"a byte-order mark at the start", "\xef\xbb\xbf" + Puzzle + "\n", {"L1:" + Puzzle}},
        {"a byte-order mark alone", "\xef\xbb\xbf", {}},
        {"a byte-order mark on a later line", Puzzle + "\n\xef\xbb\xbf" + Puzzle,
         {"L1:" + Puzzle, "L2: unexpected character '\\xef' at column 1"}},
    };
    // A stray character is reported ahead of a wrong length: the row with a blank inside has 82
    // characters, yet expects the message about column 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.Input), c.Expected);
    }
}

// A candidate line: its cells' digits, and the values ('0' for a cell of
// several candidates) as the cells.
TEST(PuzzleReaderTest, CandidateLines)
{
    // Place k of a cell's nine characters holds digit k or a dot, so a full line is 81 * 9 = 729
    // characters.
    std::string all; // every cell 1..9
    for (int i = 0; i < 81; ++i)
        all += "123456789";
    // The first 18 characters are two cells: a 5 at offset 4 leaves r1c1 only 5, and a 3 at offset
    // 11, place 3 of the second cell, leaves r1c2 only 3. Hence the values start with 53 and the
    // other 79 cells stay 0.
    std::string good = all, values(81, '0');
    good.replace(0, 18, "....5......3......");
    values.replace(0, 2, "53");
    // Overwrites a copy in place, so the length stays 729. Offset 19 is 2 * 9 + 1, place 2 of r1c3
    // and column 20; offset 9 * 40 starts r5c5.
    const auto with = [&](std::size_t At, std::string_view Part) { return std::string(good).replace(At, Part.size(), Part); };
    struct Case {
        const char* Name;
        std::string Input;
        std::vector<std::string> Expected;
    } cases[] = {
        {"one line", good, {"L1:" + values + " " + good}},
        {"blanks at both ends and CRLF, between comments", "# a position\n \t" + good + " \r\n# more\n",
         {"L2:" + values + " " + good}},
        {"a puzzle after a candidate line", good + "\n" + Puzzle + "\n", {"L1:" + values + " " + good, "L2:" + Puzzle}},
        {"a digit at another's place", with(19, "3"),
         {"L1: candidate line: unexpected character '3' at column 20 (place 2 of r1c3 may hold only '2' or '.')"}},
        {"a zero, after a blank", " " + with(728, "0"),
         {"L1: candidate line: unexpected character '0' at column 730 (place 9 of r9c9 may hold only '9' or '.')"}},
        {"a cell without a candidate", with(9 * 40, "........."), {"L1: candidate line: r5c5 has no candidate"}},
        {"a letter is an unexpected character as ever", with(100, "x"), {"L1: unexpected character 'x' at column 101"}},
        {"one character short or long", good.substr(1) + "\n" + good + "1",
         {"L1: expected 81 cells, got 728", "L2: expected 81 cells, got 730"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.Input), c.Expected);
    }
}

// A position the window reaches, as a candidate line, is solved on from
// there: the trace has the moves the window's own grid goes on to make, cell
// by cell, and the result line its grid. The advanced positions start with
// their rule's move.
TEST(CandidateLineTest, TheTraceGoesOnAsTheWindowsGridDoes)
{
    // The moves a trace tells: "move N RULE" and the cells it changed.
    const auto movesOf = [](const std::string& Trace) {
        std::vector<std::string> moves;
        std::istringstream in(Trace);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("move ", 0) != 0)
                continue;
            std::istringstream words(line.substr(0, line.find(" |")));
            std::string move, word;
            // The first three words stay whole. Later ones are cut to four characters, the length
            // of a cell name such as r1c3, which is the form TWatch writes.
            for (int k = 0; words >> word; ++k)
                move += (k == 0 ? "" : " ") + (k < 3 ? word : word.substr(0, 4));
            moves.push_back(move);
        }
        return moves;
    };
    // Builds the same strings from the solver's callbacks. HintFound saves the masks before a move
    // and StepMade compares the grid with them, so the two must come in that order for each move.
    struct TWatch final : TSolveListener {
        std::vector<std::string> Moves;
        TCellMasks Before{};
        void HintFound(const TSudoku& Grid, TRuleId) override { Before = Grid.CellMasks(); }
        void StepMade(const TSudoku& Grid, TRuleId Rule) override
        {
            // A step without a rule adds no entry and takes no number, which keeps the numbering
            // in line with the trace.
            if (Rule == TRuleId::None)
                return;
            std::string move = "move " + std::to_string(Moves.size() + 1) + " " + std::string(RuleName(Rule));
            for (int i = 0; i < geometry::CellCount; ++i)
                if (Grid.Cells[i].Digits.Mask() != Before[static_cast<std::size_t>(i)])
                    move += " r" + std::to_string(geometry::RowOf(i) + 1) + "c" + std::to_string(geometry::ColOf(i) + 1);
            Moves.push_back(move);
        }
    };
    const auto solveLine = [](const TCellMasks& Cells, bool Advanced) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), &std::fclose);
        const std::string line = test::CandidateLine(Cells);
        std::fwrite(line.data(), 1, line.size(), in.get());
        std::rewind(in.get());
        TPuzzleReader reader(in.get());
        TPuzzleLine puzzle;
        // The masks must survive being written and read back, or the solve below would start from
        // another position.
        EXPECT_TRUE(reader.Next(puzzle) && puzzle.Candidates && puzzle.Masks == Cells);
        TSudoku grid;
        TSolveStats stats;
        std::string out;
        SolvePuzzle(grid, puzzle.Masks, TReportOptions{.Trace = true, .Advanced = Advanced}, stats, out);
        return out;
    };
    // The step of 3 makes p alternate between odd and even, so the advanced rules are off for 1,
    // on for 4 and off for 7.
    for (int p = 1; p <= SudokuCount; p += 3) {
        SCOPED_TRACE(p);
        TSudoku g;
        g.LoadPuzzle(p);
        TDriver driver;
        driver.SetAdvancedRules(p % 2 == 0);
        while (!g.CandidateMode && NextMove(g, driver, true) != TRuleId::None) {
        }
        // Up to three more moves, so that the line can carry candidates already struck out by the
        // solve.
        for (int n = 0; n < 3 && NextMove(g, driver, true) != TRuleId::None; ++n) {
        }
        if (!g.CandidateMode || g.IsSolved())
            continue;
        // Must run before SolveSudoku, which moves g on from the position both sides have to start
        // from.
        const std::string out = solveLine(g.CellMasks(), driver.AdvancedRules());
        TWatch watch;
        const TSolveResult result = SolveSudoku(g, driver, &watch);
        EXPECT_EQ(movesOf(out), watch.Moves);
        std::string cells;
        for (const TSudField& c : g.Cells)
            cells += c.Value() != 0 ? static_cast<char>('0' + c.Value()) : '.';
        // The search starts before the final newline and finds the one ending the previous line,
        // so this is the last line alone. With no earlier newline, npos + 1 wraps to 0 and the
        // whole output is taken.
        EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1),
                  cells + " " + std::string(ResultName(result)) + " " + std::to_string(watch.Moves.size()) + "\n");
    }
    for (const test::TFixture& f : test::Fixtures) {
        SCOPED_TRACE(RuleName(f.Rule));
        const std::string out = solveLine(test::MasksOf(f.Cells), /*Advanced=*/true);
        // Only the first move is compared, up to its " |"; what the solver does afterwards is left
        // open.
        EXPECT_EQ(out.substr(0, out.find(" |")), "move 1 " + std::string(RuleName(f.Rule)) + " " + f.Move);
    }
}

} // namespace
} // namespace brenlow::cli
