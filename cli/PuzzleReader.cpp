/*
 * Turns a stream of bytes into numbered puzzle lines, each a puzzle or an error with its reason.
 * Next first lets NextUsual copy a plain line of 81 cells straight from the buffer; other lines go
 * byte by byte through Get into a TLineScan, whose Judge decides at the line's end. Both ways
 * share the buffer position and the line count. Only Get refills the buffer and notes the end of
 * the input or a failure.
 */
#include "PuzzleReader.h"

#include "BL_PuzzleText.h"

#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <utility>

namespace brenlow::cli {

namespace {

// The carriage return counts as a blank, so lines ending in "\r\n" are read like others.
bool IsBlank(int C) { return C == ' ' || C == '\t' || C == '\r'; }
bool IsCell(int C) { return (C >= '0' && C <= '9') || C == '.'; }

} // namespace

std::string ShowByte(unsigned char Byte)
{
    if (Byte >= 0x20 && Byte < 0x7F)
        return std::string("'") + static_cast<char>(Byte) + "'";
    static constexpr char Hex[] = "0123456789abcdef";
    // A tab, 0x09, becomes '\x09': the upper four bits pick the first digit, the lower four the
    // second.
    const char text[] = {'\'', '\\', 'x', Hex[Byte >> 4], Hex[Byte & 15], '\'', '\0'};
    return text;
}

int TPuzzleReader::Get()
{
    if (FPos == FEnd) {
        if (FAtEnd)
            return EOF;
        // Cleared so that the number kept in FError below stems from this read.
        errno = 0;
        if (FStreaming) {
            if (FWake >= 0) {
                pollfd ready[2] = {{fileno(FIn), POLLIN, 0}, {FWake, POLLIN, 0}};
                while (::poll(ready, 2, -1) < 0 && errno == EINTR) {
                }
                // Wake wins even when input is ready too. This is an end and not a failure, so
                // Failed() stays false.
                if (ready[1].revents != 0) {
                    FAtEnd = true;
                    return EOF;
                }
            }
            ssize_t got = 0;
            do
                got = ::read(fileno(FIn), FBuffer.data(), FBuffer.size());
            while (got < 0 && errno == EINTR);
            FEnd = got > 0 ? static_cast<std::size_t>(got) : 0;
            if (got < 0)
                std::clearerr(FIn), FFailed = true;
        } else {
            FEnd = std::fread(FBuffer.data(), 1, FBuffer.size(), FIn);
        }
        FPos = 0;
        // A UTF-8 byte-order mark at the start of the input is no part of it.
        if (!std::exchange(FStarted, true) && FEnd >= 3 && FBuffer[0] == 0xEF && FBuffer[1] == 0xBB &&
            FBuffer[2] == 0xBF)
            FPos = 3;
        // FAtEnd makes the end final: later calls return EOF without reading again, which on a
        // terminal would wait for new input.
        if (FEnd == 0) {
            FAtEnd = true;
            FFailed = FFailed || std::ferror(FIn) != 0;
            // EIO stands in when a failed read left no number, so a failure never shows as error
            // 0.
            FError = FFailed ? (errno != 0 ? errno : EIO) : 0;
            return EOF;
        }
        // Calls itself once at most, since FStarted is now set and the mark is not looked for
        // again.
        if (FPos == FEnd) // the input was the mark alone
            return Get();
    }
    return FBuffer[FPos++];
}

namespace {

// One line as it is read, byte by byte. Columns count from 1; the content
// runs from the first to the last non-blank byte, and a blank inside it is a
// bad character.
struct TLineScan {
    // 0 means "not seen yet" in the columns, which works because they count from 1.
    long long Column = 0, First = 0, Last = 0;
    long long BadColumn = 0, BlankColumn = 0;
    int BadByte = 0, BlankByte = 0, FirstByte = 0;
    std::size_t Kept = 0;
    std::array<char, CandidateLineLength> Text; // the first bytes of the content, up to a candidate line

    void Add(int C)
    {
        ++Column;
        if (IsBlank(C)) {
            // A blank is only remembered here, since it may turn out to be at the end of the line.
            // In "12 3" the 3 makes the blank at column 3 the bad character; in "12 " nothing
            // follows and it is dropped.
            if (First != 0 && BlankColumn == 0) {
                BlankColumn = Column;
                BlankByte = C;
            }
            return;
        }
        if (First == 0) {
            First = Column;
            FirstByte = C;
        }
        if (BlankColumn != 0 && BadColumn == 0) {
            BadColumn = BlankColumn;
            BadByte = BlankByte;
        }
        BlankColumn = 0;
        Last = Column;
        if (!IsCell(C) && BadColumn == 0) {
            BadColumn = Column;
            BadByte = C;
        }
        // Stops at the first bad character or a full Text, so a line of any length takes the same
        // memory.
        if (Kept < Text.size() && BadColumn == 0)
            Text[Kept++] = static_cast<char>(C);
    }

    // An empty line or a comment: skipped.
    [[nodiscard]] bool Skipped() const { return First == 0 || FirstByte == '#'; }

    // A puzzle, or an error and its reason.
    void Judge(TPuzzleLine& Out) const
    {
        // Comes before the lengths: without a bad character the content has no gaps, so Last -
        // First + 1 is the number of cells and Text holds them in order.
        if (BadColumn != 0) {
            Out.Kind = TPuzzleLine::TKind::Error;
            Out.Reason = "unexpected character " + ShowByte(static_cast<unsigned char>(BadByte)) + " at column " +
                         std::to_string(BadColumn);
        } else if (const long long cells = Last - First + 1; cells == CandidateLineLength) {
            JudgeCandidates(Out);
        } else if (cells != 81) {
            Out.Kind = TPuzzleLine::TKind::Error;
            Out.Reason = "expected 81 cells, got " + std::to_string(cells);
        } else {
            Out.Kind = TPuzzleLine::TKind::Puzzle;
            Out.Candidates = false;
            for (std::size_t k = 0; k < Out.Cells.size(); ++k)
                Out.Cells[k] = Text[k] == '.' ? '0' : Text[k];
        }
    }

    // A candidate line: each cell's digits, or the first character out of
    // place or the first cell without a candidate.
    void JudgeCandidates(TPuzzleLine& Out) const
    {
        const TCandidateLineFault fault = ReadCandidateLine(std::string_view(Text.data(), Text.size()), Out.Masks);
        // Cell 13 gives r2c5: 13 / 9 is 1 and 13 % 9 is 4, each counted from '1'.
        const char name[] = {'r', static_cast<char>('1' + fault.Cell / 9), 'c', static_cast<char>('1' + fault.Cell % 9),
                             '\0'};
        switch (fault.Kind) {
        case TCandidateLineFault::TKind::WrongCharacter:
            Out.Kind = TPuzzleLine::TKind::Error;
            // The column allows for blanks before the content: with First 1, cell 13 and place 5
            // it is 1 + 117 + 5 - 1 = 122.
            Out.Reason = "candidate line: unexpected character " +
                         ShowByte(static_cast<unsigned char>(fault.Char)) + " at column " +
                         std::to_string(First + 9 * fault.Cell + fault.Place - 1) + " (place " +
                         std::to_string(fault.Place) + " of " + name + " may hold only '" +
                         static_cast<char>('0' + fault.Place) + "' or '.')";
            return;
        case TCandidateLineFault::TKind::NoCandidate:
            Out.Kind = TPuzzleLine::TKind::Error;
            Out.Reason = std::string("candidate line: ") + name + " has no candidate";
            return;
        case TCandidateLineFault::TKind::None: break;
        }
        Out.Kind = TPuzzleLine::TKind::Puzzle;
        Out.Candidates = true;
        for (std::size_t i = 0; i < Out.Cells.size(); ++i) {
            const unsigned mask = Out.Masks[i];
            // mask & (mask - 1) removes the lowest bit, so 0 means a single candidate, and the
            // bit's number is its digit: 128 gives '7'. With digits 1 and 2 the mask is 6, 6 & 5
            // is 4, and the cell is '0'.
            Out.Cells[i] = (mask & (mask - 1)) == 0 ? static_cast<char>('0' + std::countr_zero(mask)) : '0';
        }
    }
};

} // namespace

bool TPuzzleReader::NextUsual(TPuzzleLine& Out)
{
    // The usual line, 81 cells and its end, read from the buffer at once.
    if (FEnd - FPos < 82 || FBuffer[FPos + 81] != '\n')
        return false;
    const unsigned char* line = FBuffer.data() + FPos;
    bool cells = true;
    for (int k = 0; k < 81; ++k)
        cells &= IsCell(line[k]);
    if (!cells)
        return false;
    for (int k = 0; k < 81; ++k)
        Out.Cells[static_cast<std::size_t>(k)] = line[k] == '.' ? '0' : static_cast<char>(line[k]);
    FPos += 82;
    Out.Line = ++FLine;
    Out.Kind = TPuzzleLine::TKind::Puzzle;
    Out.Candidates = false;
    return true;
}

bool TPuzzleReader::Next(TPuzzleLine& Out)
{
    if (NextUsual(Out))
        return true;
    for (;;) {
        int c = Get();
        if (c == EOF)
            return false;
        // Counted before the line is judged, so skipped lines count and the numbers match the
        // file.
        ++FLine;
        TLineScan scan;
        // The end of the input closes a line as '\n' does, so a last line without one is still
        // read.
        for (; c != EOF && c != '\n'; c = Get())
            scan.Add(c);
        if (scan.Skipped())
            continue;
        Out.Line = FLine;
        scan.Judge(Out);
        return true;
    }
}

} // namespace brenlow::cli
