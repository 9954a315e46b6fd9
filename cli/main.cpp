// brenlow-solve: runs Brenlow's rules on files of puzzles.
#include "PuzzleReader.h"
#include "SolveRun.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace brenlow;
using namespace brenlow::cli;

constexpr const char* Usage =
    "Usage: brenlow-solve [--trace] [--stats] [FILE...]\n"
    "Solves Sudoku puzzles by logic alone, one puzzle per line.\n"
    "\n"
    "A puzzle line holds 81 cells, row by row: 1-9 a digit, 0 or . an empty cell.\n"
    "Empty lines and lines starting with # are skipped. With no FILE, or when\n"
    "FILE is -, puzzles are read from standard input.\n"
    "\n"
    "For each puzzle one line is printed: GRID STATUS MOVES, where STATUS is\n"
    "already-solved, invalid, conflict, solved or stuck.\n"
    "\n"
    "  --trace   before each result, one line per move: the rule, what it\n"
    "            changed and the marks of its hint\n"
    "  --stats   a summary on standard error at the end\n"
    "  --help    this text\n"
    "\n"
    "Exit status: 0 when every line was a puzzle, 1 when a line was rejected,\n"
    "2 for a usage error, a file that cannot be read or output that cannot be\n"
    "written.\n";

struct TOptions {
    bool Trace = false;
    bool Stats = false;
    std::vector<std::string> Files;
};

// Standard output could not be written; the system's error number.
struct TWriteError {
    int Error;
};

void Flush(std::string& Out)
{
    if (!Out.empty() && std::fwrite(Out.data(), 1, Out.size(), stdout) != Out.size())
        throw TWriteError{errno};
    Out.clear();
    if (std::fflush(stdout) != 0)
        throw TWriteError{errno};
}

struct TCloseFile {
    void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

// Opens a named FILE for reading, once: a named pipe is read from this very
// opening. A directory is refused like a file that cannot be opened.
TFile OpenInput(const std::string& Name, int& Error)
{
    TFile f(std::fopen(Name.c_str(), "rb"));
    if (!f) {
        Error = errno;
        return nullptr;
    }
    struct stat info {};
    if (fstat(fileno(f.get()), &info) == 0 && S_ISDIR(info.st_mode)) {
        Error = EISDIR;
        return nullptr;
    }
    return f;
}

int Run(const TOptions& Options);

void PrintStats(const TSolveStats& Stats, double Seconds)
{
    std::fprintf(stderr, "brenlow-solve: %lld puzzles, %lld input errors\n", Stats.Puzzles, Stats.InputErrors);
    std::fprintf(stderr, "  results:");
    for (TSolveResult r : {TSolveResult::Solved, TSolveResult::Stuck, TSolveResult::Conflict,
                           TSolveResult::NotValid, TSolveResult::AlreadySolved})
        std::fprintf(stderr, " %s %lld", std::string(ResultName(r)).c_str(), Stats.PerResult[static_cast<int>(r)]);
    std::fprintf(stderr, "\n  moves per rule:\n");
    for (int r = 1; r < RuleCount; ++r) {
        const auto rule = static_cast<TRuleId>(r);
        if (rule == TRuleId::SwitchToCandidates)
            continue;
        std::fprintf(stderr, "    %-20s %lld\n", std::string(RuleName(rule)).c_str(), Stats.PerRule[r]);
    }
    std::fprintf(stderr, "  time %.3f s, %.0f puzzles/s\n", Seconds,
                 Seconds > 0 ? static_cast<double>(Stats.Puzzles) / Seconds : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    TOptions options;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!onlyFiles && std::strcmp(a, "--") == 0) {
            onlyFiles = true;
        } else if (!onlyFiles && std::strcmp(a, "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!onlyFiles && std::strcmp(a, "--trace") == 0) {
            options.Trace = true;
        } else if (!onlyFiles && std::strcmp(a, "--stats") == 0) {
            options.Stats = true;
        } else if (!onlyFiles && a[0] == '-' && a[1] != '\0') {
            std::fprintf(stderr, "brenlow-solve: unknown option '%s'\n", a);
            std::fputs("Try 'brenlow-solve --help'.\n", stderr);
            return 2;
        } else {
            options.Files.emplace_back(a);
        }
    }
    if (options.Files.empty())
        options.Files.emplace_back("-");
    try {
        return Run(options);
    } catch (const TWriteError& e) {
        std::fprintf(stderr, "brenlow-solve: cannot write the results: %s\n", std::strerror(e.Error));
        return 2;
    }
}

namespace {

int Run(const TOptions& Options)
{
    // Every file opens, once, before any output is written.
    std::vector<TFile> files;
    for (const std::string& f : Options.Files) {
        if (f == "-") {
            files.emplace_back();
            continue;
        }
        int error = 0;
        files.push_back(OpenInput(f, error));
        if (!files.back()) {
            std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(error));
            return 2;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    TSolveStats stats;
    TSudoku grid;
    std::string out;
    out.reserve(1 << 17);
    for (std::size_t k = 0; k < Options.Files.size(); ++k) {
        const std::string& f = Options.Files[k];
        TPuzzleReader reader(files[k] ? files[k].get() : stdin);
        TPuzzleLine line;
        while (reader.Next(line)) {
            if (line.Kind == TPuzzleLine::TKind::Error) {
                Flush(out); // keeps messages and results in input order on a shared terminal
                std::fprintf(stderr, "brenlow-solve: %s:%lld: %s\n", f.c_str(), line.Line, line.Reason.c_str());
                ++stats.InputErrors;
                continue;
            }
            SolvePuzzle(grid, std::string_view(line.Cells.data(), line.Cells.size()), Options.Trace, stats, out);
            if (out.size() > (1 << 16))
                Flush(out);
        }
        if (reader.Failed()) {
            Flush(out);
            std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(reader.Error()));
            return 2;
        }
        files[k].reset();
    }
    Flush(out);
    if (Options.Stats) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        PrintStats(stats, elapsed.count());
    }
    return stats.InputErrors != 0 ? 1 : 0;
}

} // namespace
