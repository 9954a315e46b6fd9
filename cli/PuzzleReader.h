// Reads puzzle lines from a stream, one line at a time, without keeping more
// of a line than a puzzle needs: lines of any length and any bytes are fine.
#pragma once

#include "BL_CellSet.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace brenlow::cli {

struct TPuzzleLine {
    enum class TKind : std::uint8_t { Puzzle, Error };
    TKind Kind = TKind::Puzzle;
    long long Line = 0;              // counts from 1
    std::array<char, 81> Cells{};    // '0'..'9', row-major; for Kind Puzzle
    // A candidate line: a position in candidate mode, each cell's digits in
    // Masks (Cells then has each cell's value, '0' for several candidates).
    bool Candidates = false;
    TCellMasks Masks{};
    std::string Reason;              // for Kind Error
};

// A puzzle line holds exactly 81 cells ('1'..'9', '0' or '.' for empty) once
// the blanks (space, tab, carriage return) at its ends are removed, or it is
// a candidate line of 729 characters (BL_PuzzleText.h). Empty lines and lines
// starting with '#' are skipped; anything else is an error.
class TPuzzleReader {
public:
    // Streaming: In is a pipe or a terminal, whose lines are read as they
    // come (each read takes what is there) instead of a buffer at a time.
    // Wake, when not -1, is a descriptor that turns readable when reading is
    // to end: a streaming read waits for it too and ends the input there.
    explicit TPuzzleReader(std::FILE* In, bool Streaming = false, int Wake = -1)
        : FIn(In), FStreaming(Streaming), FWake(Wake)
    {
    }

    // The next puzzle or error; false at the end of the input.
    bool Next(TPuzzleLine& Out);
    // True when reading stopped on a read error rather than the end; Error()
    // is then the system's error number.
    [[nodiscard]] bool Failed() const { return FFailed; }
    [[nodiscard]] int Error() const { return FError; }

private:
    int Get();
    // The usual line, read from the buffer at once: 81 cells and its end.
    bool NextUsual(TPuzzleLine& Out);

    std::FILE* FIn;
    bool FStreaming = false;
    int FWake = -1;
    std::array<unsigned char, 1 << 16> FBuffer; // filled by fread before any byte is read
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    long long FLine = 0;
    bool FFailed = false;
    int FError = 0;
    bool FAtEnd = false;
    bool FStarted = false; // the first bytes were read (and a byte-order mark skipped)
};

// How a byte is shown in a message: 'x', or '\xNN' when it is not printable.
std::string ShowByte(unsigned char Byte);

} // namespace brenlow::cli
