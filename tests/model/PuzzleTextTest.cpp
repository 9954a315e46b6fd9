/*
 * Checks the text forms in which a position is copied and pasted, and the counting of its
 * solutions. A one-line puzzle or a drawn grid of values is read into 81 characters; a pencil-mark
 * grid or a candidate line is read into one digit mask per cell, where bit d stands for digit d.
 * Positions are written, read back and compared, and text that no form accepts must yield an exact
 * message about its first fault. The solution counts start from parsed puzzles or from masks set
 * by hand, and stop at a limit or on request.
 */
#include "AdvancedPositions.h"
#include "BL_Const.h"
#include "BL_Driver.h"
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"
#include "BL_Sudoku.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brenlow::test {
namespace {

// Cells run row by row with 0 for an open one, so row r, column c (both from 0) is at 9 * r + c.
// It is the expected result of the parser tests and the puzzle with exactly one solution in the
// counting tests.
constexpr const char* Puzzle1 = "000500060809000010160087000300026000007010600000850003000470021040000908080003000";

TEST(PuzzleTextTest, TheFormsOtherProgramsCopy)
{
    // Every text holds the cells of Puzzle1 in another dress, so one expected string serves all
    // cases.
    struct {
        const char* Name;
        const char* Text;
    } const cases[] = {
        {"one line of 81 with 0", "000500060809000010160087000300026000007010600000850003000470021040000908080003000"},
        {"one line with dots and a line end",
         "...5...6.8.9....1.16..87...3...26.....7.1.6.....85...3...47..21.4....9.8.8...3...\r\n"},
        {"underscores and blanks around", "  ___5___6_8_9____1_16__87___3___26_____7_1_6_____85___3___47__21_4____9_8_8___3___  "},
        {"nine lines of nine",
         "000500060\n809000010\n160087000\n300026000\n007010600\n000850003\n000470021\n040000908\n080003000\n"},
        {"cells separated by blanks",
         "0 0 0 5 0 0 0 6 0\n8 0 9 0 0 0 0 1 0\n1 6 0 0 8 7 0 0 0\n3 0 0 0 2 6 0 0 0\n0 0 7 0 1 0 6 0 0\n"
         "0 0 0 8 5 0 0 0 3\n0 0 0 4 7 0 0 2 1\n0 4 0 0 0 0 9 0 8\n0 8 0 0 0 3 0 0 0"},
        {"a drawn grid",
         "+-------+-------+-------+\n"
         "| . . . | 5 . . | . 6 . |\n"
         "| 8 . 9 | . . . | . 1 . |\n"
         "| 1 6 . | . 8 7 | . . . |\n"
         "+-------+-------+-------+\n"
         "| 3 . . | . 2 6 | . . . |\n"
         "| . . 7 | . 1 . | 6 . . |\n"
         "| . . . | 8 5 . | . . 3 |\n"
         "+-------+-------+-------+\n"
         "| . . . | 4 7 . | . 2 1 |\n"
         "| . 4 . | . . . | 9 . 8 |\n"
         "| . 8 . | . . 3 | . . . |\n"
         "+-------+-------+-------+\n"},
        {"a drawn grid with -+- lines and = borders",
         "===========\n000|500|060\n809|000|010\n160|087|000\n---+---+---\n300|026|000\n007|010|600\n"
         "000|850|003\n---+---+---\n000|470|021\n040|000|908\n080|003|000\n===========\n"},
        {"stars as borders", "*000500060*\n*809000010*\n*160087000*\n*300026000*\n*007010600*\n*000850003*\n"
                             "*000470021*\n*040000908*\n*080003000*"},
        {"HoDoKu's border with corners . : '",
         ".-------.-------.-------.\r\n"
         "| . . . | 5 . . | . 6 . |\r\n"
         "| 8 . 9 | . . . | . 1 . |\r\n"
         "| 1 6 . | . 8 7 | . . . |\r\n"
         ":-------+-------+-------:\r\n"
         "| 3 . . | . 2 6 | . . . |\r\n"
         "| . . 7 | . 1 . | 6 . . |\r\n"
         "| . . . | 8 5 . | . . 3 |\r\n"
         ":-------+-------+-------:\r\n"
         "| . . . | 4 7 . | . 2 1 |\r\n"
         "| . 4 . | . . . | 9 . 8 |\r\n"
         "| . 8 . | . . 3 | . . . |\r\n"
         "'-------'-------'-------'\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto parsed = ParsePuzzleText(c.Text);
        // Ends the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, Puzzle1);
    }
}

TEST(PuzzleTextTest, TextsThatAreNoPuzzle)
{
    struct {
        const char* Name;
        // A std::string and not a C string, because the NUL case must reach the parser whole: a C
        // string would end after 40 cells. The letter, dash and NUL cases are all 81 characters
        // long, so a parser that merely counted characters would take them.
        std::string Text;
    } const cases[] = {
        {"empty", ""},
        {"only blanks", " \n\t "},
        {"80 cells", std::string(80, '0')},
        {"82 cells", std::string(82, '0')},
        {"a letter among the cells", std::string(40, '0') + "x" + std::string(40, '0')},
        {"a dash among the cells", std::string(40, '0') + "-" + std::string(40, '0')},
        {"words", "Hello, this is not a Sudoku at all."},
        {"a NUL byte", std::string(40, '0') + std::string(1, '\0') + std::string(40, '0')},
        {"two puzzles", std::string(81, '0') + "\n" + std::string(81, '0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ParsePuzzleText(c.Text).has_value());
    }
}

// Lets both sides of a comparison read alike: two grids are the same position when all their cell
// masks are equal.
TCellMasks MasksOf(const TSudoku& Grid) { return Grid.CellMasks(); }

// Copy and paste back: every built-in puzzle as one line, and in candidate
// mode after a few moves as a pencil-mark grid, keeps every cell's digits.
TEST(PuzzleTextTest, WhatIsWrongWithTextThatIsNoPuzzle)
{
    // Ten characters with the line end, so row r of the nine-line text starts at 10 * r and its
    // column c is at 10 * r + c.
    const std::string row = "123456789\n";
    std::string nine;
    for (int r = 0; r < 9; ++r)
        nine += row;
    std::string shortLine = nine, letter = nine, pencil;
    // Nine digits at offset 30 give way to eight, which shortens the fourth line and leaves the
    // others whole.
    shortLine.replace(3 * 10, 9, "12345678");
    // Offset 24 is row 3, column 5 as the message counts them, from 1.
    letter[2 * 10 + 4] = 'x';
    for (int r = 0; r < 9; ++r)
        pencil += r == 3 ? "12 3 4 5 6 7 8 9\n" : "12 3 4 5 6 7 8 9 1\n";
    const struct {
        const char* Name;
        std::string Text;
        std::string Why;
    } cases[] = {
        {"empty", "", "Copy 81 digits, 0 or . for an empty field."},
        {"a word", "Hello", "Cell 1: 'H' is not a digit."},
        {"one line too short", std::string(80, '1'), "The line has 80 cells, not 81."},
        {"nine lines, one short", shortLine, "Line 4 has 8 cells."},
        {"nine lines, a letter", letter, "Row 3, column 5: 'x' is not a digit."},
        {"a pencil-mark grid, a line short", pencil, "Line 4 has 8 cells."},
        {"a byte that is no character", std::string("\x01\x02"), "Cell 1: that is not a digit."},
        {"four lines", "1\n2\n3\n4\n", "Copy 81 digits, 0 or . for an empty field."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The message is meant for text that both parsers refuse, so the refusal is checked along
        // with it.
        EXPECT_FALSE(ParsePuzzleText(c.Text) || ParsePencilMarkGrid(c.Text));
        EXPECT_EQ(WhyNoPuzzleText(c.Text), c.Why);
    }
}

TEST(PositionTextTest, BothFormsReadBackToTheSameDigits)
{
    for (int p = 1; p <= SudokuCount; ++p) {
        SCOPED_TRACE(p);
        TSudoku g;
        g.LoadPuzzle(p);
        const std::string line = PositionLine(MasksOf(g));
        // 81 cells and the line end.
        ASSERT_EQ(line.size(), 82U);
        EXPECT_EQ(line.back(), '\n');
        const auto values = ParsePuzzleText(line);
        ASSERT_TRUE(values.has_value());
        TSudoku back;
        back.LoadText(*values);
        EXPECT_EQ(MasksOf(back), MasksOf(g));

        TDriver driver;
        // The call in the condition makes the move, hence the empty body. Once the grid is in
        // candidate mode, the left side ends the loop before another move is made; a grid that
        // runs out of moves ends it too.
        while (!g.CandidateMode && NextMove(g, driver, true) != TRuleId::None) {
        }
        // Up to five moves more, so that the grid written below carries the eliminations of a game
        // in progress and not just fresh candidates.
        for (int n = 0; n < 5 && NextMove(g, driver, true) != TRuleId::None; ++n) {
        }
        const std::string grid = PencilMarkGrid(MasksOf(g));
        const auto cells = ParsePencilMarkGrid(grid);
        ASSERT_TRUE(cells.has_value()) << grid;
        EXPECT_EQ(*cells, MasksOf(g)) << grid;
        // Asked in candidate mode only: a grid that never got there may hold nothing but single
        // digits, and then it can read as a plain puzzle as well.
        EXPECT_FALSE(ParsePuzzleText(grid).has_value() && g.CandidateMode) << "candidates are no one-line puzzle";
    }
}

TEST(PositionTextTest, APencilMarkGridLooksAsPlayersPostIt)
{
    TCellMasks cells{};
    // Bits 1 to 9 are set; bit 0 stands for no digit.
    cells.fill(0x3FE);                         // 1..9
    cells[0] = 1U << 4;                        // a value
    cells[1] = (1U << 1) | (1U << 9);          // 19
    cells[10] = 0;                             // no digits
    const std::string grid = PencilMarkGrid(cells);
    const std::string first = grid.substr(0, grid.find('\n'));
    // Each cell is padded to the widest one, nine digits here, with a blank between cells: "4" is
    // followed by nine blanks, eight of padding and one that separates.
    EXPECT_EQ(first, "4         19        123456789 | 123456789 123456789 123456789 | 123456789 123456789 123456789");
    // Cell 10 is row 2, column 2. The second line starts after the first and its line end; three
    // cells of 9 with two blanks make 29, and " |" brings it to 31.
    EXPECT_EQ(grid.substr(first.size() + 1, 31), "123456789 .         123456789 |") << "the empty cell, padded\n" << grid;
    const std::string rule = grid.substr(grid.find("\n-") + 1, first.size());
    // The first character of the rule that is no dash must stand under the first bar, at offset
    // 30.
    EXPECT_EQ(rule.find_first_not_of('-'), first.find('|')) << "the box lines meet the bars\n" << grid;
    // Nine rows and two rules, each closed by a line end, the last one too.
    EXPECT_EQ(std::count(grid.begin(), grid.end(), '\n'), 11);
}

// HoDoKu draws its border with ".", ":" and "'" at the corners; those lines
// are no cells. A line of dots without a "-" still is a row of open cells.
TEST(PositionTextTest, HoDoKuBordersAreSkippedAndRowsOfDotsAreNot)
{
    const std::string hodoku = ".-------------------.------------------.---------------------.\r\n"
                               "| 247   237   234   | 5    349  1249   | 23478  6      2479  |\r\n"
                               "| 8     2357  9     | 236  346  24     | 23457  1      2457  |\r\n"
                               "| 1     6     2345  | 239  8    7      | 2345   3459   2459  |\r\n"
                               ":-------------------+------------------+---------------------:\r\n"
                               "| 3     159   1458  | 79   2    6      | 14578  45789  4579  |\r\n"
                               "| 2459  259   7     | 39   1    49     | 6      4589   2459  |\r\n"
                               "| 2469  129   1246  | 8    5    49     | 1247   479    3     |\r\n"
                               ":-------------------+------------------+---------------------:\r\n"
                               "| 569   359   356   | 4    7    589    | 35     2      1     |\r\n"
                               "| 2567  4     12356 | 126  6    125    | 9      357    8     |\r\n"
                               "| 25679 8     1256  | 1269 69   3      | 457    457    4567  |\r\n"
                               "'-------------------'------------------'---------------------'\r\n";
    std::string rows; // the same cells without the border
    for (std::size_t at = 0; at < hodoku.size();) {
        // Every line must end in a line feed: for a last line without one, find would give npos,
        // adding 1 would wrap to 0, and the loop would start over for ever.
        const std::size_t end = hodoku.find('\n', at) + 1;
        // Border lines open with a dot, a colon or a quote, so the leading bar picks out the rows
        // of cells.
        if (hodoku[at] == '|')
            rows += hodoku.substr(at, end - at);
        at = end;
    }
    const auto cells = ParsePencilMarkGrid(hodoku);
    ASSERT_TRUE(cells.has_value()) << WhyNoPuzzleText(hodoku);
    EXPECT_EQ(cells, ParsePencilMarkGrid(rows));
    // The first cell reads 247, which is bits 2, 4 and 7.
    EXPECT_EQ((*cells)[0], (1U << 2) | (1U << 4) | (1U << 7));
    EXPECT_FALSE(ParsePuzzleText(hodoku).has_value());

    std::string dots, pencilDots;
    for (int r = 0; r < 9; ++r) {
        dots += ".........\n";
        // Row index 4 is all dots between rows with digits; taking it for a border would leave
        // eight rows and fail the parse.
        pencilDots += r == 4 ? "| . . . | . . . | . . . |\n" : "| 12 3 4 | 5 6 7 | 8 9 1 |\n";
    }
    EXPECT_EQ(ParsePuzzleText(dots), std::string(81, '0'));
    const auto open = ParsePencilMarkGrid(pencilDots);
    ASSERT_TRUE(open.has_value());
    // 36 is 4 * 9, the first cell of the fifth row. A dot yields an empty mask here, not all nine
    // candidates.
    EXPECT_EQ((*open)[36], 0) << "row 5 holds nine cells without digits";
    // Ten characters, the first row with its line end, are cut off and a border line is put in
    // their place.
    EXPECT_EQ(WhyNoPuzzleText(".-----.\n" + dots.substr(10)), "Copy 81 digits, 0 or . for an empty field.")
        << "eight rows of dots under a border: 72 cells";
}

// HoDoKu's and Sukaku Explainer's form of a position: a candidate line gives
// the very digits of the position, as its pencil-mark grid does, and is
// neither of the other forms, so Paste may try them in any order.
TEST(PositionTextTest, ACandidateLineReadsAsThePencilMarkGridOfItsPosition)
{
    // A sample, every seventh puzzle, starting with the first.
    for (int p = 1; p <= SudokuCount; p += 7) {
        SCOPED_TRACE(p);
        TSudoku g;
        g.LoadPuzzle(p);
        TDriver driver;
        while (!g.CandidateMode && NextMove(g, driver, true) != TRuleId::None) {
        }
        for (int n = 0; n < 5 && NextMove(g, driver, true) != TRuleId::None; ++n) {
        }
        const std::string line = CandidateLine(MasksOf(g));
        // A pasted line often brings blanks and a line end along; they must not shift the cells.
        EXPECT_EQ(ParseCandidateLine(" " + line + " \r\n"), MasksOf(g));
        EXPECT_EQ(ParseCandidateLine(line), ParsePencilMarkGrid(PencilMarkGrid(MasksOf(g))));
        // With both other parsers refusing the line, the form of a text is never in doubt.
        EXPECT_FALSE(ParsePuzzleText(line).has_value());
        EXPECT_FALSE(ParsePencilMarkGrid(line).has_value());
    }
    TCellMasks solved{};
    // The character's value becomes the bit number: '5' gives 1 << 5.
    for (int i = 0; i < geometry::CellCount; ++i)
        solved[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1U << (SolvedText[i] - '0'));
    // Each cell takes nine characters, and digit d sits at place d: the 5 of the first cell is at
    // index 4, the 3 of the second at 9 + 2 = 11.
    EXPECT_EQ(CandidateLine(solved).substr(0, 18), "....5...."
                                                     "..3......") << "a value at its own place";
    EXPECT_EQ(ParseCandidateLine(CandidateLine(solved)), solved);
}

TEST(PositionTextTest, WhatIsWrongWithABrokenCandidateLine)
{
    // Every cell with all nine candidates, 81 * 9 = 729 characters. Place d of cell i is at 9 * i
    // + d - 1, which is how the cases below aim their faults.
    const std::string all = [] {
        std::string line;
        for (int i = 0; i < geometry::CellCount; ++i)
            line += "123456789";
        return line;
    }();
    // Works on a copy and overwrites as many characters as it puts in, so the length stays 729 and
    // only the aimed place is wrong.
    const auto with = [&](std::size_t At, std::string_view Part) { return std::string(all).replace(At, Part.size(), Part); };
    // Offset 9 * 10 + 4 is cell 10, row 2, column 2, at place 5. The leading blank in that case
    // does not count towards the place. The case with two faults empties cell 2 and puts a 3 at
    // place 1 of cell 3; the message must tell of the earlier cell. With 728 characters the text
    // is no longer taken for a candidate line and is judged as an ordinary one.
    const struct {
        const char* Name;
        std::string Text;
        std::string Why;
    } cases[] = {
        {"a digit at another's place", with(1, "3"), "Row 1, column 1: place 2 may hold only 2 or ., not '3'."},
        {"a zero", with(9 * 80 + 8, "0"), "Row 9, column 9: place 9 may hold only 9 or ., not '0'."},
        {"a letter, blanks around", " " + with(9 * 10 + 4, "x") + "\r\n",
         "Row 2, column 2: place 5 may hold only 5 or ., not 'x'."},
        {"a byte that is no character", with(9 * 3, "\x01"), "Row 1, column 4: place 1 may hold only 1 or ., not that character."},
        {"a cell without a candidate", with(9 * 40, "........."), "Row 5, column 5 has no candidate."},
        {"the first fault is told", with(9 * 2, ".........3"), "Row 1, column 3 has no candidate."},
        {"one character short", all.substr(1), "The line has 728 cells, not 81."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A broken candidate line must not slip through as one of the other forms either.
        EXPECT_FALSE(ParseCandidateLine(c.Text) || ParsePuzzleText(c.Text) || ParsePencilMarkGrid(c.Text));
        EXPECT_EQ(WhyNoPuzzleText(c.Text), c.Why);
    }
}

TEST(PositionTextTest, MalformedPencilMarkGrids)
{
    const std::string row = "1 2 3 | 4 5 6 | 7 8 9\n";
    std::string nine;
    for (int r = 0; r < 9; ++r)
        nine += row;
    // The unchanged grid is accepted, so each refusal below comes from the one edit made to it.
    ASSERT_TRUE(ParsePencilMarkGrid(nine).has_value());
    // The edits touch the first line alone or the number of lines: "1 " in front adds a tenth
    // cell, cutting two characters removes the first cell, and replacing one character turns the
    // first cell into 11, x or 10.
    struct {
        const char* Name;
        std::string Text;
    } const cases[] = {
        {"eight lines", nine.substr(row.size())},
        {"ten lines", nine + row},
        {"a line of ten cells", "1 " + nine},
        {"a line of eight cells", nine.substr(2)},
        {"a digit twice in a cell", "11" + nine.substr(1)},
        {"a letter", "x" + nine.substr(1)},
        {"a zero among digits", "10" + nine.substr(1)},
        {"empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParsePencilMarkGrid(c.Text).has_value()) << c.Name;
}

TEST(SolutionCountTest, AGridHardForPlainSearchEndsAndAStopIsHeard)
{
    // No solution, which plain depth-first search takes minutes to prove.
    const auto cells = ParsePuzzleText(".....5.8....6.1.43..........1.5........1.6...3.......553.....61........4.........");
    ASSERT_TRUE(cells);
    TSudoku g;
    g.LoadText(*cells);
    // Zero here means the search went through to the end, as the grid has no solution to find.
    EXPECT_EQ(CountSolutions(g), 0);
    std::stop_source stop;
    // Requested before the count starts, so the result does not depend on timing.
    stop.request_stop();
    // No value instead of 0: a count that was broken off must not be mistaken for proof that there
    // is no solution.
    EXPECT_EQ(CountSolutions(CountingMasks(g), 2, stop.get_token()), std::nullopt);
    // A default token has no source behind it and can never ask for a stop, so the same search
    // runs to its end.
    EXPECT_EQ(CountSolutions(CountingMasks(g), 2, std::stop_token()), 0);
}

TEST(SolutionCountTest, NoneOneOrMany)
{
    // Dereferences the parse result unchecked, so Text must be a well-formed puzzle of 81 cells.
    auto count = [](std::string_view Text) {
        TSudoku g;
        g.LoadText(*ParsePuzzleText(Text));
        return CountSolutions(g); // an open cell may take any digit
    };
    EXPECT_EQ(count(Puzzle1), 1);
    EXPECT_EQ(count(std::string(81, '0')), 2) << "the empty grid, counted up to two";
    std::string twoFives = Puzzle1;
    // Puzzle1 has its 5 at index 3 of the same row, so the givens already contradict each other.
    twoFives[0] = '5'; // row 1 holds 5 already
    EXPECT_EQ(count(twoFives), 0);
    std::string noSolution = Puzzle1;
    noSolution[2] = '1'; // a legal digit that no solution has there
    EXPECT_EQ(count(noSolution), 0);
    std::string open = Puzzle1;
    open[3] = '0';
    open[13] = '0';
    open[17] = '0';
    open[29] = '0';
    EXPECT_EQ(count(open), 2) << "fewer givens, more solutions";
    // Candidates restrict: a cell without digits has no solution.
    TCellMasks cells{};
    cells.fill(0x3FE);
    // The second argument is the limit: the open grid has far more solutions, and the count stops
    // at the fifth.
    EXPECT_EQ(CountSolutions(cells, 5), 5);
    // The centre cell loses all its digits. One such cell is enough to rule out every solution,
    // however free the other 80 are.
    cells[40] = 0;
    EXPECT_EQ(CountSolutions(cells), 0);
}

} // namespace
} // namespace brenlow::test
