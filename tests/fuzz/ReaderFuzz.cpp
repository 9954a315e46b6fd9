// libFuzzer target: any bytes through brenlow-solve's line reader. Every
// line comes out as a puzzle of 81 cells '0'..'9' (from a candidate line:
// each cell one digit or more, the cells its values) or as an error with a
// reason, line numbers only grow, and reading ends.
#include "PuzzleReader.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brenlow::cli;

#define CHECK(Condition) \
    ((Condition) ? static_cast<void>(0) : (std::fprintf(stderr, "check failed: %s\n", #Condition), std::abort()))

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(Data), Size, "rb");
    if (Size == 0 || !in) {
        if (in)
            std::fclose(in);
        return 0;
    }
    TPuzzleReader reader(in);
    TPuzzleLine line;
    long long last = 0;
    std::size_t lines = 0;
    while (reader.Next(line)) {
        CHECK(line.Line > last);
        last = line.Line;
        CHECK(++lines <= Size); // each line takes at least one byte
        if (line.Kind == TPuzzleLine::TKind::Puzzle) {
            for (char c : line.Cells)
                CHECK(c >= '0' && c <= '9');
            for (std::size_t i = 0; line.Candidates && i < line.Masks.size(); ++i) {
                const unsigned m = line.Masks[i];
                CHECK(m != 0 && (m & ~0x3FEU) == 0);
                CHECK(line.Cells[i] == ((m & (m - 1)) == 0 ? '0' + std::countr_zero(m) : '0'));
            }
        } else {
            CHECK(!line.Reason.empty());
        }
    }
    CHECK(!reader.Failed());
    std::fclose(in);
    return 0;
}
