/*
 * Feeds whole texts to TPuzzleReader through a temporary file and compares what comes out, puzzle
 * or error, with a table of expected strings. Read flattens each result into one string that
 * carries its line number, so a case checks the order, the numbering and the wording together.
 * Several cases put a good puzzle after a bad line, to show that reading goes on.
 */
#include "PuzzleReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace brenlow::cli {
namespace {

// Empty cells are '0', the form in which the reader is expected to return dots as well.
const std::string Puzzle = "000500060809000010160087000300026000007010600000850003000470021040000908080003000";

// What the reader makes of Input: "L<line>:<cells>" for puzzles and
// "L<line>: <reason>" for errors.
std::vector<std::string> Read(const std::string& Input)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::tmpfile(), &std::fclose);
    std::fwrite(Input.data(), 1, Input.size(), in.get());
    // Back to the start, or the reader would begin at the end of what was just written.
    std::rewind(in.get());
    TPuzzleReader reader(in.get());
    std::vector<std::string> out;
    TPuzzleLine line;
    while (reader.Next(line)) {
        const std::string at = "L" + std::to_string(line.Line);
        if (line.Kind == TPuzzleLine::TKind::Puzzle)
            out.push_back(at + ":" + std::string(line.Cells.data(), line.Cells.size()));
        else
            out.push_back(at + ": " + line.Reason);
    }
    // Bad lines come back as results, so even an input full of them must not count as a failed
    // read.
    EXPECT_FALSE(reader.Failed());
    return out;
}

TEST(PuzzleReaderTest, Lines)
{
    std::string dotted = Puzzle;
    for (char& c : dotted)
        if (c == '0')
            c = '.';
    std::string withNul = Puzzle;
    // Index 40 is column 41 in the message, as columns count from 1.
    withNul[40] = '\0';
    // All valid digits, so only the length is wrong, and it has to be counted to the end of the
    // line.
    const std::string huge(5'000'000, '1');
    // Skipped lines still count, hence L5 after four of them. A bad character is reported ahead of
    // a wrong length: the blank inside the cells makes 82 characters, yet the error names column
    // 10.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(c.Input), c.Expected);
    }
}

} // namespace
} // namespace brenlow::cli
