// brenlow-solve: runs Brenlow's rules on files of puzzles.
#include "Generate.h"
#include "PuzzleReader.h"
#include "SolveRun.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace brenlow;
using namespace brenlow::cli;

// The help text; the rules and their grades come from the rule table.
std::string UsageText()
{
    std::string text =
        "Usage: brenlow-solve [--advanced] [--trace] [--explain] [--rate] [--stats]\n"
        "                     [-j N] [FILE...]\n"
        "       brenlow-solve --generate N [--grade G] [--symmetry S] [--seed S]\n"
        "                     [--advanced] [--rate] [-j N]\n"
        "Solves Sudoku puzzles by logic alone, one puzzle per line, or makes new ones.\n"
        "\n"
        "A puzzle line holds 81 cells, row by row: 1-9 a digit, 0 or . an empty cell.\n"
        "Empty lines and lines starting with # are skipped. With no FILE, or when\n"
        "FILE is -, puzzles are read from standard input.\n"
        "\n"
        "For each puzzle one line is printed: GRID STATUS MOVES, where GRID shows . for\n"
        "a cell without a value and STATUS is already-solved, invalid, conflict,\n"
        "solved or stuck.\n"
        "\n"
        "  -a, --advanced  when the eleven rules find nothing, go on with the\n"
        "               advanced rules: patterns, chains, almost-locked sets, the\n"
        "               pattern overlay, forcing chains, and last a nested forcing\n"
        "               chain (assumptions followed by the rules, never a guess)\n"
        "  --trace      before each result, one line per move: the rule, what it\n"
        "               changed and the marks of its hint\n"
        "  --explain    before each result, one sentence per move saying why it\n"
        "               is right, and a line for the switch to candidates\n"
        "  --rate       adds GRADE and HARDEST_RULE to each result: the hardest rule\n"
        "               the solve used (- for none) and its grade (below), or\n"
        "               unsolved when the puzzle was not finished\n"
        "  --stats      a summary on standard error at the end\n"
        "  -j, --jobs N solve with N threads (default: one per processor); the\n"
        "               output is the same as with one\n"
        "  --help       this text\n"
        "  -V, --version  the version\n"
        "\n"
        "  --generate N prints N new puzzles, one line of 81 cells each (. for an\n"
        "               empty cell), each with exactly one solution (proven by an\n"
        "               exhaustive count) and minimal: no given, or pair of givens\n"
        "               the symmetry ties together, can go without losing that\n"
        "  --grade G    only puzzles of grade G (below); advanced, master, extreme\n"
        "               and nested turn on the advanced rules\n"
        "  --symmetry S none, rotate180 (the default), rotate90, mirror, diagonal,\n"
        "               or random (one of those for each puzzle)\n"
        "  --seed S     the same seed (0 to 18446744073709551615) gives the same\n"
        "               puzzles, also with -j; without it each run differs\n"
        "               A rarely reached grade may take long: progress is told on\n"
        "               standard error every 5 s, and Ctrl+C ends the run with the\n"
        "               puzzles printed so far (exit status 130).\n"
        "\n"
        "The rules from easy to hard, by the grade of a puzzle whose hardest rule\n"
        "they are:\n";
    std::vector<const TRuleEntry*> rules;
    for (const TRuleEntry& e : RuleTable)
        if (e.Difficulty >= 0)
            rules.push_back(&e);
    // Stable, so equally hard rules keep their order in the table. The loop below relies on rules
    // of one grade standing side by side after this; a grade split by another would get two lines.
    std::stable_sort(rules.begin(), rules.end(), [](auto* A, auto* B) { return A->Difficulty < B->Difficulty; });
    constexpr std::string_view tierWords[] = {"", " (patterns)", " (chains, almost-locked sets, overlay)",
                                              " (forcing chains)", " (nested forcing chain)"};
    // Indexed by tier, so a new tier must get its words here too.
    static_assert(std::size(tierWords) == RuleTierCount);
    bool advancedSaid = false;
    // One paragraph per grade: the inner loop moves i past the rules of this grade, so the outer
    // one has no step of its own.
    for (std::size_t i = 0; i < rules.size();) {
        const TGrade grade = rules[i]->Grade;
        if (rules[i]->Tier != TRuleTier::Basic && !advancedSaid) {
            text += "with --advanced:\n";
            advancedSaid = true;
        }
        std::string line = "  " + std::string(GradeName(grade));
        line.resize(12, ' ');
        std::size_t column = line.size();
        for (bool first = true; i < rules.size() && rules[i]->Grade == grade; ++i, first = false) {
            std::string word = std::string(rules[i]->Name);
            const bool last = i + 1 == rules.size() || rules[i + 1]->Grade != grade;
            // The last rule of a grade carries the words for its tier, empty for the basic one;
            // the others carry a comma. They are added before the width is measured, so they count
            // too.
            word += last ? std::string(tierWords[static_cast<int>(rules[i]->Tier)]) : std::string(",");
            // The 1 is the space before the word: at column 70 a word of 7 ends at 78 and stays,
            // one of 8 goes to a new line. The grade's first word is not moved, whatever its
            // length.
            if (!first && column + 1 + word.size() > 78) {
                line += "\n            ";
                column = 12;
            } else if (!first) {
                line += ' ';
                ++column;
            }
            line += word;
            column += word.size();
        }
        text += line + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when every line was a puzzle, 1 when a line was rejected,\n"
        "2 for a usage error, a file that cannot be read or output that cannot be\n"
        "written.\n";
    return text;
}

struct TOptions {
    TReportOptions Report;
    bool Stats = false;
    int Jobs = 0; // 0: one per processor
    std::vector<std::string> Files;
    long long Generate = -1; // --generate N; -1: solve files
    TGenerateOptions Making;
    bool Seeded = false;
};

// Reads an option's value: "--name VALUE" or "--name=VALUE"; nullptr
// when it is missing.
const char* OptionValue(const char* Arg, const char* Name, int& I, int Argc, char** Argv)
{
    const std::size_t n = std::strlen(Name);
    // A prefix is not enough: for --grade, the argument --graded has a d where '=' or the end must
    // be, and is left to the later branches.
    if (std::strncmp(Arg, Name, n) != 0)
        return nullptr;
    if (Arg[n] == '=')
        return Arg + n + 1;
    if (Arg[n] != '\0')
        return nullptr;
    return I + 1 < Argc ? Argv[++I] : "";
}

int UsageError(const std::string& Message)
{
    std::fprintf(stderr, "brenlow-solve: %s\n", Message.c_str());
    std::fputs("Try 'brenlow-solve --help'.\n", stderr);
    return 2;
}

// Standard output could not be written; the system's error number.
struct TWriteError {
    int Error;
};

// Writes Out and empties it for reuse. Output is buffered by stdio, so a full disk may show only
// at fflush; that is why both calls are checked. An empty Out still flushes.
void Flush(std::string& Out)
{
    if (!Out.empty() && std::fwrite(Out.data(), 1, Out.size(), stdout) != Out.size())
        throw TWriteError{errno};
    Out.clear();
    if (std::fflush(stdout) != 0)
        throw TWriteError{errno};
}

// Not called for an empty TFile, which is how standard input is held, so stdin stays open.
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
    // Opening a directory for reading can succeed and fail only at the first read, so the type is
    // asked of the open file. Leaving here closes it.
    struct stat info {};
    if (fstat(fileno(f.get()), &info) == 0 && S_ISDIR(info.st_mode)) {
        Error = EISDIR;
        return nullptr;
    }
    return f;
}

int Run(const TOptions& Options);
int Generate(const TOptions& Options);

// Set by Ctrl+C (or SIGTERM) during --generate: the run ends with what it
// has printed.
std::atomic<bool> Interrupted = false;
// A handler may do very little: it stores the flag, and the generating threads and the round loop
// look at it.
extern "C" void OnInterrupt(int) { Interrupted.store(true); }

void PrintStats(const TSolveStats& Stats, double Seconds, bool Advanced)
{
    std::fprintf(stderr, "brenlow-solve: %lld puzzle%s, %lld input error%s\n", Stats.Puzzles, Stats.Puzzles == 1 ? "" : "s",
                 Stats.InputErrors, Stats.InputErrors == 1 ? "" : "s");
    std::fprintf(stderr, "  results:");
    for (TSolveResult r : {TSolveResult::Solved, TSolveResult::Stuck, TSolveResult::Conflict,
                           TSolveResult::NotValid, TSolveResult::AlreadySolved})
        std::fprintf(stderr, " %s %lld", std::string(ResultName(r)).c_str(), Stats.PerResult[static_cast<int>(r)]);
    std::fprintf(stderr, "\n  moves per rule:\n");
    for (int r = 1; r < RuleCount; ++r) {
        const auto rule = static_cast<TRuleId>(r);
        if (rule == TRuleId::SwitchToCandidates || (!Advanced && IsAdvancedRule(rule)))
            continue;
        std::fprintf(stderr, "    %-20s %lld\n", std::string(RuleName(rule)).c_str(), Stats.PerRule[r]);
    }
    std::fprintf(stderr, "  time %.3f s, %.0f puzzles/s\n", Seconds,
                 Seconds > 0 ? static_cast<double>(Stats.Puzzles) / Seconds : 0.0);
}

} // namespace

// Reads the options from left to right and checks which go together once all are known, so --rate
// may stand before or after --generate; then generates or solves. A TWriteError from either ends
// in exit status 2.
int main(int argc, char** argv)
{
    TOptions options;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!onlyFiles && std::strcmp(a, "--") == 0) {
            onlyFiles = true;
        } else if (!onlyFiles && std::strcmp(a, "--help") == 0) {
            // errno is cleared because stdio need not set it on failure; EIO then stands in. The
            // flush matters, since a short text may sit in the buffer until then and its failure
            // would go unseen.
            errno = 0;
            if (std::fputs(UsageText().c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
                std::fprintf(stderr, "brenlow-solve: cannot write the help text: %s\n",
                             std::strerror(errno != 0 ? errno : EIO));
                return 2;
            }
            return 0;
        } else if (!onlyFiles && (std::strcmp(a, "--version") == 0 || std::strcmp(a, "-V") == 0)) {
            errno = 0;
            if (std::fputs("brenlow-solve " BRENLOW_VERSION "\n", stdout) < 0 || std::fflush(stdout) != 0) {
                std::fprintf(stderr, "brenlow-solve: cannot write the version: %s\n", std::strerror(errno != 0 ? errno : EIO));
                return 2;
            }
            return 0;
        } else if (!onlyFiles && (std::strcmp(a, "--advanced") == 0 || std::strcmp(a, "-a") == 0)) {
            options.Report.Advanced = true;
        } else if (!onlyFiles && std::strcmp(a, "--trace") == 0) {
            options.Report.Trace = true;
        } else if (!onlyFiles && std::strcmp(a, "--explain") == 0) {
            options.Report.Explain = true;
        } else if (!onlyFiles && std::strcmp(a, "--rate") == 0) {
            options.Report.Rate = true;
        } else if (!onlyFiles && std::strcmp(a, "--stats") == 0) {
            options.Stats = true;
        } else if (!onlyFiles && (std::strcmp(a, "-j") == 0 || std::strcmp(a, "--jobs") == 0 ||
                                  std::strncmp(a, "--jobs=", 7) == 0 || (a[0] == '-' && a[1] == 'j'))) {
            // Four spellings lead here: -j4 takes the rest of the argument, --jobs=4 what follows
            // the sign at index 6, and -j 4 and --jobs 4 the next argument. Nothing there gives
            // "", which is refused below.
            const char* value = a[1] == 'j' ? (a[2] != '\0' ? a + 2 : (i + 1 < argc ? argv[++i] : ""))
                                : a[6] == '=' ? a + 7 : (i + 1 < argc ? argv[++i] : "");
            char* end = nullptr;
            const long jobs = std::strtol(value, &end, 10);
            // end must stop at the closing zero, so "4x" is refused. A number too big for long
            // comes back as the largest long and fails the range.
            if (*value == '\0' || *end != '\0' || jobs < 1 || jobs > 1024) {
                std::fprintf(stderr, "brenlow-solve: the number of jobs must be 1 to 1024, not '%s'\n", value);
                std::fputs("Try 'brenlow-solve --help'.\n", stderr);
                return 2;
            }
            options.Jobs = static_cast<int>(jobs);
        } else if (const char* v = onlyFiles ? nullptr : OptionValue(a, "--generate", i, argc, argv)) {
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(v, &end, 10);
            if (*v == '\0' || *end != '\0' || errno != 0 || n < 1 || n > 1000000000LL)
                return UsageError(std::string("the number of puzzles to generate must be 1 to 1000000000, not '") + v + "'");
            options.Generate = n;
        } else if (const char* v = onlyFiles ? nullptr : OptionValue(a, "--grade", i, argc, argv)) {
            options.Making.Grade = GradeNamed(v);
            if (!options.Making.Grade)
                return UsageError(std::string("unknown grade '") + v +
                                  "'; the grades are easy, medium, hard, expert, advanced, master, extreme, nested");
        } else if (const char* v = onlyFiles ? nullptr : OptionValue(a, "--symmetry", i, argc, argv)) {
            const std::optional<TSymmetry> symmetry = SymmetryNamed(v);
            if (!symmetry)
                return UsageError(std::string("unknown symmetry '") + v +
                                  "'; the symmetries are none, rotate180, rotate90, mirror, diagonal, random");
            options.Making.Symmetry = *symmetry;
        } else if (const char* v = onlyFiles ? nullptr : OptionValue(a, "--seed", i, argc, argv)) {
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(v, &end, 10);
            // strtoull takes a minus sign and wraps the number round: -1 would become
            // 18446744073709551615. So a leading minus is refused here.
            if (*v == '\0' || *v == '-' || *end != '\0' || errno != 0)
                return UsageError(std::string("the seed must be a number from 0 to 18446744073709551615, not '") + v + "'");
            options.Making.Seed = seed;
            // Kept apart from the value, since 0 is a seed like the others.
            options.Seeded = true;
        } else if (!onlyFiles && a[0] == '-' && a[1] != '\0') {
            std::fprintf(stderr, "brenlow-solve: unknown option '%s'\n", a);
            std::fputs("Try 'brenlow-solve --help'.\n", stderr);
            return 2;
        } else {
            // A lone "-" also comes here, because the branch above asks for a second character.
            options.Files.emplace_back(a);
        }
    }
    const bool making = options.Making.Grade || options.Seeded || options.Making.Symmetry != TSymmetry::Rotate180;
    if (options.Generate < 0 && making)
        return UsageError("--grade, --symmetry and --seed go with --generate");
    if (options.Generate >= 0) {
        if (!options.Files.empty())
            return UsageError("--generate reads no files");
        if (options.Report.Trace || options.Report.Explain || options.Stats)
            return UsageError("--generate goes with --rate, --advanced and -j only");
        // Must come before the copy into Making: with the advanced rules off, a puzzle could not
        // reach such a grade and the search would not end.
        if (options.Making.Grade && NeedsAdvancedRules(*options.Making.Grade))
            options.Report.Advanced = true;
        options.Making.Advanced = options.Report.Advanced;
        // Two random draws fill the upper and lower 32 bits; the clock is mixed in so that runs
        // differ even where random_device repeats its sequence.
        if (!options.Seeded)
            options.Making.Seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}() ^
                                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    if (options.Files.empty())
        options.Files.emplace_back("-");
    // Flush is called on the main thread only, so its exception arrives here and not in a worker,
    // where it would end the program.
    try {
        if (options.Generate >= 0)
            return Generate(options);
        return Run(options);
    } catch (const TWriteError& e) {
        std::fprintf(stderr, "brenlow-solve: cannot write the results: %s\n", std::strerror(e.Error));
        return 2;
    }
}

namespace {

// Reads, solves and prints batch by batch, so memory depends on the batch and not on the number of
// lines. Returns 0, 1 when a line was rejected, or 2 when a file could not be opened or read.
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
    // hardware_concurrency may answer 0 when it does not know.
    const int jobs = Options.Jobs > 0 ? Options.Jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // One of each per worker and none shared, so solving needs no lock; the counts are added up at
    // the end.
    std::vector<TSudoku> grids(static_cast<std::size_t>(jobs));
    std::vector<TSolveStats> stats(static_cast<std::size_t>(jobs));
    std::vector<std::string> texts(static_cast<std::size_t>(jobs));
    long long inputErrors = 0;
    std::string out;
    out.reserve(1 << 17);

    // The lines are read in batches; the batch's puzzles are split in order
    // among the workers, each with its own grid and text, and the texts are
    // written in input order with the input errors between them.
    // Input that is no regular file (a pipe, a terminal) is read as it
    // comes, and each result is written as soon as its line is solved.
    const std::size_t fullBatch = jobs == 1 ? 1 : 256 * static_cast<std::size_t>(jobs);
    std::vector<TPuzzleLine> batch(fullBatch);
    std::vector<std::size_t> ends(fullBatch); // end of each puzzle's text in its worker's text
    std::vector<std::size_t> puzzles;         // the batch's puzzle lines
    for (std::size_t k = 0; k < Options.Files.size(); ++k) {
        const std::string& f = Options.Files[k];
        std::FILE* in = files[k] ? files[k].get() : stdin;
        struct stat info {};
        // If the type cannot be learned, the input is treated as a stream: slower, but no result
        // waits for input yet to come.
        const bool streaming = fstat(fileno(in), &info) != 0 || !S_ISREG(info.st_mode);
        const std::size_t batchSize = streaming ? 1 : fullBatch;
        // A new reader for each input, so line numbers start from 1 in each.
        TPuzzleReader reader(in, streaming);
        bool more = true;
        while (more) {
            std::size_t n = 0;
            puzzles.clear();
            // The size is tested first: with the batch full no further line is read, which would
            // be lost, and more stays true for the next round. At the end of the input n is left
            // as it was, so a partial batch is still solved.
            while (n < batchSize && (more = reader.Next(batch[n])))
                if (batch[n++].Kind == TPuzzleLine::TKind::Puzzle)
                    puzzles.push_back(n - 1);
            // Worker w takes the puzzles [w * count / jobs, (w + 1) * count / jobs).
            const std::size_t count = puzzles.size();
            // Ten puzzles for 4 workers split at 0, 2, 5, 7 and 10. The shares join without gap or
            // overlap, and may be empty when puzzles are few.
            auto work = [&](std::size_t w) {
                texts[w].clear();
                for (std::size_t p = w * count / jobs; p < (w + 1) * count / jobs; ++p) {
                    const TPuzzleLine& line = batch[puzzles[p]];
                    SolvePuzzle(grids[w], std::string_view(line.Cells.data(), line.Cells.size()), Options.Report,
                                stats[w], texts[w]);
                    // Each worker writes only the elements of its own puzzles, so the shared
                    // vector needs no lock.
                    ends[puzzles[p]] = texts[w].size();
                }
            };
            // Starting threads for one puzzle is not worth it, so this thread plays all workers in
            // turn. The empty shares are run too, which clears their old texts.
            if (jobs == 1 || count < 2) {
                for (std::size_t w = 0; w < static_cast<std::size_t>(jobs); ++w)
                    work(w);
            } else {
                std::vector<std::thread> workers;
                for (std::size_t w = 1; w < static_cast<std::size_t>(jobs); ++w)
                    workers.emplace_back(work, w);
                // The calling thread is worker 0, so jobs - 1 threads are started. All are joined
                // before their texts are read.
                work(0);
                for (std::thread& t : workers)
                    t.join();
            }
            // Worker w's puzzles end before puzzle (w + 1) * count / jobs.
            std::size_t p = 0, w = 0;
            // Where the unwritten part of each worker's text begins; p is the next puzzle's number
            // in the batch and w its worker.
            std::vector<std::size_t> from(static_cast<std::size_t>(jobs), 0);
            for (std::size_t i = 0; i < n; ++i) {
                const TPuzzleLine& line = batch[i];
                if (line.Kind == TPuzzleLine::TKind::Error) {
                    Flush(out); // keeps messages and results in input order on a shared terminal
                    std::fprintf(stderr, "brenlow-solve: %s:%lld: %s\n", f.c_str(), line.Line, line.Reason.c_str());
                    ++inputErrors;
                    continue;
                }
                // A loop and not a single step, because shares may be empty: with 1 puzzle and 4
                // workers the bounds are 0, 0, 0 and 1, so w goes from 0 to 3 for puzzle 0.
                while ((w + 1) * count / jobs <= p)
                    ++w;
                out.append(texts[w], from[w], ends[i] - from[w]);
                from[w] = ends[i];
                ++p;
                if (streaming || out.size() > (1 << 16))
                    Flush(out);
            }
        }
        // Lines read before the error are already solved, so what is left of them in out is
        // written ahead of the message. The remaining files are not read.
        if (reader.Failed()) {
            Flush(out);
            std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(reader.Error()));
            return 2;
        }
        files[k].reset();
    }
    TSolveStats total;
    total.InputErrors = inputErrors;
    for (const TSolveStats& s : stats) {
        total.Puzzles += s.Puzzles;
        for (std::size_t r = 0; r < total.PerResult.size(); ++r)
            total.PerResult[r] += s.PerResult[r];
        for (std::size_t r = 0; r < total.PerRule.size(); ++r)
            total.PerRule[r] += s.PerRule[r];
    }
    Flush(out);
    if (Options.Stats) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        PrintStats(total, elapsed.count(), Options.Report.Advanced);
    }
    return total.InputErrors != 0 ? 1 : 0;
}

// Makes the puzzles in rounds: workers fill numbered slots while this thread waits and reports
// progress, then it alone prints the slots in order. With a given seed the output therefore does
// not depend on the number of jobs.
int Generate(const TOptions& Options)
{
    // Installed before the first thread starts, so an early Ctrl+C also sets the flag instead of
    // ending the process.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const auto start = std::chrono::steady_clock::now();
    const int jobs = Options.Jobs > 0 ? Options.Jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const long long total = Options.Generate;
    std::vector<TSudoku> grids(static_cast<std::size_t>(jobs));
    std::atomic<long long> tries = 0;
    std::string out;
    auto lastReport = start;
    // In rounds of a few puzzles per thread, printed in order: puzzle k is
    // the same whichever thread makes it.
    const long long round = 16LL * jobs;
    std::vector<std::optional<TGenerated>> made(static_cast<std::size_t>(round));
    for (long long first = 0; first < total && !Interrupted.load(); first += round) {
        // With 4 jobs a round has 64 puzzles, so 100 are made as 64 and 36.
        const long long count = std::min(round, total - first);
        std::atomic<long long> next = 0;
        long long finished = 0; // under the lock
        std::mutex lock;
        std::condition_variable progress;
        for (auto& m : made)
            m.reset();
        auto work = [&](std::size_t w) {
            long long mine = 0;
            // fetch_add gives each number to one worker only, so no slot is filled by two. Workers
            // that finish early simply take more, and each leaves on its first number past the
            // end.
            for (long long k; (k = next.fetch_add(1)) < count;) {
                made[static_cast<std::size_t>(k)] =
                    GeneratePuzzle(Options.Making, static_cast<std::uint64_t>(first + k), grids[w], Interrupted, mine);
                // Counted even when the slot stayed empty, or the wait below would not end after
                // an interruption. The count changes under the lock the waiting thread tests it
                // with, so the last notification cannot be missed.
                const std::lock_guard guard(lock);
                if (++finished == count) // progress is looked at twice a second
                    progress.notify_one();
            }
            tries += mine;
        };
        {
            // Leaving this block joins the threads, so made is read below only after they have
            // ended. The lock, the counters and the condition are declared outside it and outlive
            // the workers that use them.
            std::vector<std::jthread> workers;
            for (std::size_t w = 0; w < static_cast<std::size_t>(std::min<long long>(jobs, count)); ++w)
                workers.emplace_back(work, w);
            // wait_for gives up the lock while it sleeps and holds it again in the loop body, so
            // finished can be read there. The body runs only when half a second went by without
            // the round being done.
            for (std::unique_lock wait(lock);
                 !progress.wait_for(wait, std::chrono::milliseconds(500), [&] { return finished == count; });) {
                const auto now = std::chrono::steady_clock::now();
                if (now - lastReport >= std::chrono::seconds(5)) {
                    lastReport = now;
                    const std::chrono::duration<double> elapsed = now - start;
                    std::fprintf(stderr, "brenlow-solve: %lld of %lld puzzles after %.0f s\n", first + finished, total,
                                 elapsed.count());
                }
            }
        }
        // Stops at the first empty slot, so an interrupted run prints an unbroken beginning of the
        // full one: if slot 5 is empty, slot 6 is dropped even when it was made.
        for (long long k = 0; k < count && made[static_cast<std::size_t>(k)]; ++k) {
            const TGenerated& p = *made[static_cast<std::size_t>(k)];
            out.append(p.Cells.data(), p.Cells.size());
            if (Options.Report.Rate)
                AppendRating(out, p.Finished, p.Hardest);
            out += '\n';
        }
        Flush(out);
    }
    // 130 is the shell's habit for Ctrl+C, 128 plus signal number 2; SIGTERM gives the same here.
    if (Interrupted.load()) {
        std::fputs("brenlow-solve: interrupted\n", stderr);
        return 130;
    }
    return 0;
}

} // namespace
