// brenlow-solve: runs Brenlow's rules on files of puzzles.
#include "Options.h"
#include "PuzzleReader.h"
#include "SolveRun.h"

#include "BL_Generate.h"
#include "BL_Stop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace brenlow;
using namespace brenlow::cli;

// Standard output could not be written; the system's error number.
struct TWriteError {
    int Error;
};

// Set by SIGINT or SIGTERM: the run ends with the whole lines written so far
// and status 130. The handler sets it and writes a byte to the self-pipe,
// whose read end then stays readable: the watcher thread, and a read of a
// pipe or a terminal, wait on it.
std::atomic<bool> Interrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);
int WakeRead = -1, WakeWrite = -1;

extern "C" void OnInterrupt(int)
{
    const int saved = errno;
    Interrupted.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(WakeWrite, &byte, 1);
    errno = saved;
}

// Writes Out to standard output and empties it. Short writes go on where
// they ended, so a signal never cuts a line: a write that a signal comes
// into ends at the end of the line it is in, and nothing is written after
// it. (One that starts after the signal writes the whole lines it has.)
bool OutputCut = false;

void Flush(std::string& Out)
{
    const bool interruptedBefore = Interrupted.load();
    std::size_t done = 0, size = OutputCut ? 0 : Out.size();
    while (done < size) {
        if (!interruptedBefore && Interrupted.load()) {
            OutputCut = true;
            const void* end = done == 0 ? nullptr : std::memchr(Out.data() + done - 1, '\n', size - done + 1);
            size = end == nullptr ? done : static_cast<std::size_t>(static_cast<const char*>(end) - Out.data()) + 1;
            if (done == size)
                break;
        }
        const ssize_t n = ::write(STDOUT_FILENO, Out.data() + done, size - done);
        if (n < 0 && errno != EINTR)
            throw TWriteError{errno};
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    Out.clear();
}

// The stop of a run: one stop source whose token every worker's searches
// get (BL_Stop.h). A signal requests it through the watcher thread, as a
// handler may not; so does the end of the run, or an error, through Stop().
class TRunStop {
public:
    TRunStop()
    {
        if (WakeRead < 0) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
                throw TWriteError{errno};
            WakeRead = ends[0], WakeWrite = ends[1];
            struct sigaction action {};
            action.sa_handler = OnInterrupt;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(SIGINT, &action, nullptr);
            sigaction(SIGTERM, &action, nullptr);
        }
        FWatcher = std::thread([this] {
            pollfd wake{WakeRead, POLLIN, 0};
            while (::poll(&wake, 1, -1) < 0 && errno == EINTR) {
            }
            FSource.request_stop();
        });
    }
    ~TRunStop()
    {
        Stop();
        FWatcher.join();
    }
    TRunStop(const TRunStop&) = delete;
    TRunStop& operator=(const TRunStop&) = delete;

    [[nodiscard]] std::stop_token Token() const { return FSource.get_token(); }
    // Ends the run's waits and searches (also a read of a pipe waiting on
    // the self-pipe).
    void Stop()
    {
        FSource.request_stop();
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(WakeWrite, &byte, 1);
    }

private:
    std::stop_source FSource;
    std::thread FWatcher;
};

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
int Generate(const TOptions& Options);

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

// Writes Text to standard output for --help or --version; the exit status.
int WriteAnswer(const char* Text, const char* What)
{
    errno = 0;
    if (std::fputs(Text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "brenlow-solve: cannot write %s: %s\n", What, std::strerror(errno != 0 ? errno : EIO));
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (!line.Error.empty())
        return UsageError(line.Error);
    if (line.Request == TCommandLine::TRequest::Help)
        return WriteAnswer(UsageText().c_str(), "the help text");
    if (line.Request == TCommandLine::TRequest::Version)
        return WriteAnswer("brenlow-solve " BRENLOW_VERSION "\n", "the version");
    const TOptions& options = line.Options;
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

// The jobs' number of threads: one per processor unless -j says.
int JobCount(const TOptions& Options)
{
    return Options.Jobs > 0 ? Options.Jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// How many lines, or puzzles, may be on their way at once per thread: a slow
// puzzle holds up the output, not the other threads, until they are this far
// ahead of it.
constexpr std::size_t WindowPerJob = 256;
constexpr std::size_t MostWindow = 1 << 14;

// A text kept for the next line larger than this gives its memory back.
constexpr std::size_t KeptText = 1 << 16;

// One line of the input on its way to the output: read, solved by any
// worker, written in input order.
struct TLineSlot {
    enum class TState : std::uint8_t { Free, Queued, Done, Stopped };
    enum class TKind : std::uint8_t { Puzzle, BadLine, ReadFailed };
    TState State = TState::Free; // under the lock
    TKind Kind = TKind::Puzzle;
    bool Streaming = false; // from a pipe or a terminal: written at once
    std::size_t File = 0;
    int Error = 0; // for ReadFailed
    TPuzzleLine Line;
    std::string Text; // what the puzzle's solve printed
};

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
    const std::size_t jobs = static_cast<std::size_t>(JobCount(Options));
    std::vector<TSolveStats> stats(jobs);
    long long inputErrors = 0;
    int status = 0;
    std::string out;
    out.reserve(1 << 17);

    // A reader thread puts the lines into a ring of slots, the workers take
    // the next few (one when few are waiting) in input order, and this
    // thread writes each result once all before it are written, with the
    // input errors between them. Input that is no regular file (a pipe, a
    // terminal) is read as it comes, and its results are written as soon as
    // they are next in line; the results of files are written in large
    // blocks. Each side wakes another only when that one waits.
    const std::size_t window = std::min(MostWindow, WindowPerJob * jobs);
    std::vector<TLineSlot> slots(window);
    std::mutex lock;
    std::condition_variable queued, done, freed;
    std::size_t read = 0, taken = 0, written = 0; // counts of lines, under the lock
    std::size_t idleWorkers = 0;                  // under the lock
    bool inputEnded = false, writerWaits = false, readerWaits = false; // under the lock
    auto slot = [&](std::size_t I) -> TLineSlot& { return slots[I % window]; };

    TRunStop stop;
    const std::stop_token token = stop.Token();
    const std::stop_callback wakeAll(token, [&] {
        const std::lock_guard guard(lock);
        queued.notify_all();
        done.notify_all();
        freed.notify_all();
    });
    std::vector<std::jthread> threads;
    struct TStopFirst { // the threads end before they are joined, also on an error
        TRunStop& Stop;
        ~TStopFirst() { Stop.Stop(); }
    };

    auto readAll = [&] {
        for (std::size_t k = 0; k < Options.Files.size(); ++k) {
            std::FILE* in = files[k] ? files[k].get() : stdin;
            struct stat info {};
            const bool streaming = fstat(fileno(in), &info) != 0 || !S_ISREG(info.st_mode);
            TPuzzleReader reader(in, streaming, WakeRead);
            for (bool more = true; more;) {
                // Room for a few lines (one from a pipe, which may not bring
                // the next for long), read without the lock.
                std::size_t from = 0, room = 0;
                {
                    std::unique_lock wait(lock);
                    readerWaits = true;
                    freed.wait(wait, [&] { return read - written < window || token.stop_requested(); });
                    readerWaits = false;
                    if (token.stop_requested())
                        return;
                    from = read;
                    room = streaming ? 1 : std::min<std::size_t>(window - (read - written), 64);
                }
                std::size_t n = 0, puzzles = 0;
                bool failed = false;
                for (; n < room; ++n) {
                    TLineSlot& s = slot(from + n);
                    s.File = k;
                    s.Streaming = streaming;
                    more = reader.Next(s.Line);
                    if (!more) {
                        failed = reader.Failed();
                        if (!failed)
                            break;
                        s.Kind = TLineSlot::TKind::ReadFailed;
                        s.Error = reader.Error();
                        ++n;
                        break;
                    }
                    s.Kind = s.Line.Kind == TPuzzleLine::TKind::Error ? TLineSlot::TKind::BadLine : TLineSlot::TKind::Puzzle;
                    puzzles += s.Kind == TLineSlot::TKind::Puzzle;
                }
                bool wakeWorkers = false, wakeWriter = false;
                {
                    const std::lock_guard guard(lock);
                    for (std::size_t i = from; i < from + n; ++i)
                        slot(i).State = slot(i).Kind == TLineSlot::TKind::Puzzle ? TLineSlot::TState::Queued
                                                                                 : TLineSlot::TState::Done;
                    read = from + n;
                    wakeWorkers = puzzles > 0 && idleWorkers > 0;
                    wakeWriter = puzzles < n && writerWaits;
                }
                if (wakeWorkers)
                    (puzzles > 1 ? queued.notify_all() : queued.notify_one());
                if (wakeWriter)
                    done.notify_one();
                if (failed)
                    return; // a read error ends the input
            }
            files[k].reset();
        }
    };
    auto solveAll = [&](TSolveStats& Stats) {
        const TSearchStop scope(token);
        TSudoku grid;
        std::size_t first = 0, end = 0; // the lines taken and not yet handed to the writer
        // Hands [first, To) to the writer, under the lock; a solve that the
        // stop may have cut short is thrown away.
        const auto solved = [&](std::size_t To) {
            for (std::size_t i = first; i < To; ++i)
                slot(i).State = token.stop_requested() ? TLineSlot::TState::Stopped : TLineSlot::TState::Done;
            if (writerWaits && written >= first && written < To)
                done.notify_one();
            first = To;
        };
        for (;;) {
            {
                std::unique_lock wait(lock);
                solved(end);
                // The next puzzle not taken: the lines below written are all
                // written, and the errors between the puzzles need no worker.
                const auto next = [&] {
                    taken = std::max(taken, written);
                    while (taken < read && slot(taken).State != TLineSlot::TState::Queued)
                        ++taken;
                    return taken < read || inputEnded || token.stop_requested();
                };
                ++idleWorkers;
                queued.wait(wait, next);
                --idleWorkers;
                if (token.stop_requested() || taken == read)
                    return;
                // The puzzles that follow it, up to a share of those waiting
                // and at most 16: a puzzle of a file is often solved in
                // microseconds, and a lock for each would cost as much.
                first = taken;
                const std::size_t most = first + std::clamp<std::size_t>((read - first) / (2 * jobs), 1, 16);
                end = first + 1;
                while (end < std::min(most, read) && slot(end).State == TLineSlot::TState::Queued)
                    ++end;
                taken = end;
            }
            // A result goes to the writer at once when the puzzles took long
            // enough for a lock not to count.
            auto since = std::chrono::steady_clock::now();
            for (std::size_t i = first; i < end; ++i) {
                TLineSlot& s = slot(i);
                if (s.Text.capacity() > KeptText)
                    std::string().swap(s.Text);
                s.Text.clear();
                SolvePuzzle(grid, std::string_view(s.Line.Cells.data(), s.Line.Cells.size()), Options.Report, Stats,
                            s.Text);
                const auto now = std::chrono::steady_clock::now();
                if (i + 1 < end && now - since >= std::chrono::microseconds(200)) {
                    const std::lock_guard guard(lock);
                    solved(i + 1);
                    since = now;
                }
            }
        }
    };
    {
        const TStopFirst stopFirst{stop};
        threads.emplace_back([&] {
            readAll();
            const std::lock_guard guard(lock);
            inputEnded = true;
            queued.notify_all();
            done.notify_all();
        });
        for (std::size_t w = 0; w < jobs; ++w)
            threads.emplace_back(solveAll, std::ref(stats[w]));

        bool streaming = false; // the last line written came from a pipe or a terminal
        std::unique_lock wait(lock);
        const auto ready = [&] { return written < read ? slot(written).State >= TLineSlot::TState::Done : inputEnded; };
        // After a stop the results done so far are written, up to the first
        // that is not.
        for (;;) {
            if (!ready()) {
                if (token.stop_requested())
                    break;
                // Whatever waits is written before waiting, for a pipe.
                if (!out.empty() && streaming) {
                    wait.unlock();
                    Flush(out);
                    wait.lock();
                    continue;
                }
                writerWaits = true;
                done.wait(wait, [&] { return ready() || token.stop_requested(); });
                writerWaits = false;
                continue;
            }
            if (written == read || slot(written).State == TLineSlot::TState::Stopped)
                break;
            // The lines done from here on are written without the lock.
            std::size_t end = written + 1;
            while (end < read && slot(end).State == TLineSlot::TState::Done)
                ++end;
            wait.unlock();
            bool failed = false;
            std::size_t i = written;
            for (; i < end && !failed; ++i) {
                TLineSlot& s = slot(i);
                streaming = s.Streaming;
                const std::string& f = Options.Files[s.File];
                if (s.Kind == TLineSlot::TKind::Puzzle) {
                    out += s.Text;
                    if (out.size() > (1 << 16))
                        Flush(out);
                    continue;
                }
                Flush(out); // keeps messages and results in input order on a shared terminal
                if (s.Kind == TLineSlot::TKind::BadLine) {
                    std::fprintf(stderr, "brenlow-solve: %s:%lld: %s\n", f.c_str(), s.Line.Line, s.Line.Reason.c_str());
                    ++inputErrors;
                } else {
                    std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(s.Error));
                    status = 2;
                    failed = true;
                }
            }
            wait.lock();
            for (std::size_t j = written; j < i; ++j)
                slot(j).State = TLineSlot::TState::Free;
            written = i;
            if (readerWaits)
                freed.notify_one();
            if (failed)
                break;
        }
        wait.unlock();
        Flush(out);
    }
    threads.clear();
    if (Interrupted.load()) {
        std::fputs("brenlow-solve: interrupted\n", stderr);
        return 130;
    }
    if (status != 0)
        return status;
    TSolveStats total;
    total.InputErrors = inputErrors;
    for (const TSolveStats& s : stats) {
        total.Puzzles += s.Puzzles;
        for (std::size_t r = 0; r < total.PerResult.size(); ++r)
            total.PerResult[r] += s.PerResult[r];
        for (std::size_t r = 0; r < total.PerRule.size(); ++r)
            total.PerRule[r] += s.PerRule[r];
    }
    if (Options.Stats) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        PrintStats(total, elapsed.count(), Options.Report.Advanced);
    }
    return total.InputErrors != 0 ? 1 : 0;
}

// The puzzles of --generate on their way to the output: made by any worker
// (puzzle k from its own random stream, BL_Generate.h), written in order.
struct TMadeSlot {
    enum class TState : std::uint8_t { Free, Taken, Done };
    TState State = TState::Free; // under the lock
    std::optional<TGenerated> Made; // none when its making was stopped
};

int Generate(const TOptions& Options)
{
    const auto start = std::chrono::steady_clock::now();
    const long long total = Options.Generate;
    const std::size_t jobs = static_cast<std::size_t>(std::min<long long>(JobCount(Options), total));
    const std::size_t window = std::min(MostWindow, WindowPerJob * jobs);
    std::vector<TMadeSlot> slots(window);
    auto slot = [&](long long K) -> TMadeSlot& { return slots[static_cast<std::size_t>(K) % window]; };
    std::mutex lock;
    std::condition_variable_any done, freed;
    long long taken = 0, finished = 0, written = 0; // under the lock
    std::atomic<long long> tries = 0;
    std::string out;
    auto lastReport = start;

    TRunStop stop;
    const std::stop_token token = stop.Token();
    auto makeAll = [&] {
        const TSearchStop scope(token);
        TSudoku grid;
        long long mine = 0;
        for (;;) {
            long long k = 0;
            {
                std::unique_lock wait(lock);
                if (!freed.wait(wait, token, [&] { return taken == total || taken - written < static_cast<long long>(window); }) ||
                    taken == total)
                    break;
                k = taken++;
            }
            std::optional<TGenerated> made =
                GeneratePuzzle(Options.Making, static_cast<std::uint64_t>(k), grid, Interrupted, mine);
            bool next = false;
            {
                const std::lock_guard guard(lock);
                slot(k).Made = std::move(made);
                slot(k).State = TMadeSlot::TState::Done;
                ++finished;
                next = k == written;
            }
            if (next)
                done.notify_one();
        }
        tries += mine;
    };
    {
        struct TStopFirst { // the threads end before they are joined, also on an error
            TRunStop& Stop;
            ~TStopFirst() { Stop.Stop(); }
        };
        std::vector<std::jthread> workers;
        const TStopFirst stopFirst{stop};
        for (std::size_t w = 0; w < jobs; ++w)
            workers.emplace_back(makeAll);
        std::unique_lock wait(lock);
        const auto ready = [&] { return slot(written).State == TMadeSlot::TState::Done; };
        // After a stop the puzzles made so far are written, up to the first
        // that is not.
        while (written < total) {
            if (!ready()) {
                if (token.stop_requested())
                    break;
                if (!out.empty()) {
                    wait.unlock();
                    Flush(out);
                    wait.lock();
                    continue;
                }
                // Progress is looked at twice a second.
                if (!done.wait_for(wait, token, std::chrono::milliseconds(500), ready)) {
                    const auto now = std::chrono::steady_clock::now();
                    if (now - lastReport >= std::chrono::seconds(5)) {
                        lastReport = now;
                        const std::chrono::duration<double> elapsed = now - start;
                        std::fprintf(stderr, "brenlow-solve: %lld of %lld puzzles after %.0f s\n", finished, total,
                                     elapsed.count());
                    }
                    continue;
                }
            }
            TMadeSlot& s = slot(written);
            if (!s.Made)
                break;
            const TGenerated& p = *s.Made;
            out.append(p.Cells.data(), p.Cells.size());
            if (Options.Report.Rate)
                AppendRating(out, p.Finished, p.Hardest);
            out += '\n';
            s.State = TMadeSlot::TState::Free;
            ++written;
            freed.notify_one();
        }
        wait.unlock();
        Flush(out);
    }
    if (Interrupted.load()) {
        std::fputs("brenlow-solve: interrupted\n", stderr);
        return 130;
    }
    return 0;
}

} // namespace
