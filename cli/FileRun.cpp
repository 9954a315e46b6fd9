#include "FileRun.h"

#include "PuzzleReader.h"
#include "RunStop.h"
#include "SolveRun.h"

#include "BL_Stop.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace brenlow::cli {

namespace {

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

// Every file opens, once, before any output is written; false, with the
// error told, when one does not. Standard input ("-") has no file.
bool OpenAll(const std::vector<std::string>& Names, std::vector<TFile>& Files)
{
    for (const std::string& f : Names) {
        if (f == "-") {
            Files.emplace_back();
            continue;
        }
        int error = 0;
        Files.push_back(OpenInput(f, error));
        if (!Files.back()) {
            std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(error));
            return false;
        }
    }
    return true;
}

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

// A reader thread puts the lines into a ring of slots, the workers take the
// next few (one when few are waiting) in input order, and the run's own
// thread writes each result once all before it are written, with the input
// errors between them. Input that is no regular file (a pipe, a terminal) is
// read as it comes, and its results are written as soon as they are next in
// line; the results of files are written in large blocks. Each side wakes
// another only when that one waits.
class TFileRun {
public:
    TFileRun(const TOptions& Options, std::vector<TFile> Files)
        : FOptions(Options), FFiles(std::move(Files)), FJobs(static_cast<std::size_t>(JobCount(Options))),
          FStats(FJobs), FWindow(std::min(MostWindow, WindowPerJob * FJobs)), FSlots(FWindow)
    {
        FOut.reserve(1 << 17);
    }

    int Run()
    {
        std::vector<std::jthread> threads;
        {
            const TStopFirst stopFirst{FStop};
            threads.emplace_back([this] { ReadInput(); });
            for (std::size_t w = 0; w < FJobs; ++w)
                threads.emplace_back([this, w] { SolveAll(FStats[w]); });
            WriteAll();
        }
        threads.clear();
        if (TellInterrupted())
            return 130;
        if (FStatus != 0)
            return FStatus;
        return Finish();
    }

private:
    TLineSlot& Slot(std::size_t I) { return FSlots[I % FWindow]; }

    // The reader's thread: every file, then the end of the input.
    void ReadInput()
    {
        for (std::size_t k = 0; k < FOptions.Files.size() && ReadFile(k); ++k)
            FFiles[k].reset();
        const std::lock_guard guard(FLock);
        FInputEnded = true;
        FQueued.notify_all();
        FDone.notify_all();
    }

    // The lines of file K into the slots; false when a read failed or the
    // run was stopped.
    bool ReadFile(std::size_t K)
    {
        std::FILE* in = FFiles[K] ? FFiles[K].get() : stdin;
        struct stat info {};
        const bool streaming = fstat(fileno(in), &info) != 0 || !S_ISREG(info.st_mode);
        TPuzzleReader reader(in, streaming, WakeRead);
        for (bool more = true; more;) {
            // Room for a few lines (one from a pipe, which may not bring the
            // next for long), read without the lock.
            std::size_t from = 0, room = 0;
            if (!WaitForRoom(streaming, from, room))
                return false;
            bool failed = false;
            std::size_t puzzles = 0;
            const std::size_t n = ReadLines(reader, K, streaming, from, room, more, failed, puzzles);
            Queue(from, n, puzzles);
            if (failed)
                return false; // a read error ends the input
        }
        return true;
    }

    bool WaitForRoom(bool Streaming, std::size_t& From, std::size_t& Room)
    {
        std::unique_lock wait(FLock);
        FReaderWaits = true;
        FFreed.wait(wait, [&] { return FRead - FWritten < FWindow || FToken.stop_requested(); });
        FReaderWaits = false;
        if (FToken.stop_requested())
            return false;
        From = FRead;
        Room = Streaming ? 1 : std::min<std::size_t>(FWindow - (FRead - FWritten), 64);
        return true;
    }

    // Up to Room lines of file K into the slots from From on; their number.
    std::size_t ReadLines(TPuzzleReader& Reader, std::size_t K, bool Streaming, std::size_t From, std::size_t Room,
                          bool& More, bool& Failed, std::size_t& Puzzles)
    {
        std::size_t n = 0;
        for (; n < Room; ++n) {
            TLineSlot& s = Slot(From + n);
            s.File = K;
            s.Streaming = Streaming;
            More = Reader.Next(s.Line);
            if (!More) {
                Failed = Reader.Failed();
                if (!Failed)
                    break;
                s.Kind = TLineSlot::TKind::ReadFailed;
                s.Error = Reader.Error();
                ++n;
                break;
            }
            s.Kind = s.Line.Kind == TPuzzleLine::TKind::Error ? TLineSlot::TKind::BadLine : TLineSlot::TKind::Puzzle;
            Puzzles += s.Kind == TLineSlot::TKind::Puzzle;
        }
        return n;
    }

    // Hands the N lines read from From on to the workers (the puzzles) and
    // the writer (the rest).
    void Queue(std::size_t From, std::size_t N, std::size_t Puzzles)
    {
        bool wakeWorkers = false, wakeWriter = false;
        {
            const std::lock_guard guard(FLock);
            for (std::size_t i = From; i < From + N; ++i)
                Slot(i).State =
                    Slot(i).Kind == TLineSlot::TKind::Puzzle ? TLineSlot::TState::Queued : TLineSlot::TState::Done;
            FRead = From + N;
            wakeWorkers = Puzzles > 0 && FIdleWorkers > 0;
            wakeWriter = Puzzles < N && FWriterWaits;
        }
        if (wakeWorkers)
            (Puzzles > 1 ? FQueued.notify_all() : FQueued.notify_one());
        if (wakeWriter)
            FDone.notify_one();
    }

    // The lines a worker took and has not yet handed to the writer.
    struct TBatch {
        std::size_t First = 0, End = 0;
    };

    // Hands [First, To) of Batch to the writer, under the lock; a solve that
    // the stop may have cut short is thrown away.
    void HandOver(TBatch& Batch, std::size_t To)
    {
        for (std::size_t i = Batch.First; i < To; ++i)
            Slot(i).State = FToken.stop_requested() ? TLineSlot::TState::Stopped : TLineSlot::TState::Done;
        if (FWriterWaits && FWritten >= Batch.First && FWritten < To)
            FDone.notify_one();
        Batch.First = To;
    }

    // A worker's thread: batch after batch until the input ends or the run
    // stops.
    void SolveAll(TSolveStats& Stats)
    {
        const TSearchStop scope(FToken);
        TSudoku grid;
        TBatch batch;
        while (TakeNext(batch))
            SolveBatch(batch, grid, Stats);
    }

    // Hands the last batch over and takes the next: the next puzzle not
    // taken and those that follow it, up to a share of those waiting and at
    // most 16 (a puzzle of a file is often solved in microseconds, and a lock
    // for each would cost as much). False at the end.
    bool TakeNext(TBatch& Batch)
    {
        std::unique_lock wait(FLock);
        HandOver(Batch, Batch.End);
        // The lines below written are all written, and the errors between
        // the puzzles need no worker.
        const auto next = [&] {
            FTaken = std::max(FTaken, FWritten);
            while (FTaken < FRead && Slot(FTaken).State != TLineSlot::TState::Queued)
                ++FTaken;
            return FTaken < FRead || FInputEnded || FToken.stop_requested();
        };
        ++FIdleWorkers;
        FQueued.wait(wait, next);
        --FIdleWorkers;
        if (FToken.stop_requested() || FTaken == FRead)
            return false;
        Batch.First = FTaken;
        const std::size_t most = Batch.First + std::clamp<std::size_t>((FRead - Batch.First) / (2 * FJobs), 1, 16);
        Batch.End = Batch.First + 1;
        while (Batch.End < std::min(most, FRead) && Slot(Batch.End).State == TLineSlot::TState::Queued)
            ++Batch.End;
        FTaken = Batch.End;
        return true;
    }

    // Solves the batch without the lock. A result goes to the writer at once
    // when the puzzles took long enough for a lock not to count.
    void SolveBatch(TBatch& Batch, TSudoku& Grid, TSolveStats& Stats)
    {
        auto since = std::chrono::steady_clock::now();
        for (std::size_t i = Batch.First; i < Batch.End; ++i) {
            TLineSlot& s = Slot(i);
            if (s.Text.capacity() > KeptText)
                std::string().swap(s.Text);
            s.Text.clear();
            if (s.Line.Candidates)
                SolvePuzzle(Grid, s.Line.Masks, FOptions.Report, Stats, s.Text);
            else
                SolvePuzzle(Grid, std::string_view(s.Line.Cells.data(), s.Line.Cells.size()), FOptions.Report,
                            Stats, s.Text);
            const auto now = std::chrono::steady_clock::now();
            if (i + 1 < Batch.End && now - since >= std::chrono::microseconds(200)) {
                const std::lock_guard guard(FLock);
                HandOver(Batch, i + 1);
                since = now;
            }
        }
    }

    bool Ready() { return FWritten < FRead ? Slot(FWritten).State >= TLineSlot::TState::Done : FInputEnded; }

    // The writer, on the run's own thread. After a stop the results done so
    // far are written, up to the first that is not.
    void WriteAll()
    {
        bool streaming = false; // the last line written came from a pipe or a terminal
        std::unique_lock wait(FLock);
        for (;;) {
            if (!Ready()) {
                if (FToken.stop_requested())
                    break;
                WaitForResults(wait, streaming);
                continue;
            }
            if (FWritten == FRead || Slot(FWritten).State == TLineSlot::TState::Stopped)
                break;
            if (!WriteDone(wait, streaming))
                break;
        }
        wait.unlock();
        Flush(FOut);
    }

    // Whatever waits is written before waiting, for a pipe.
    void WaitForResults(std::unique_lock<std::mutex>& Wait, bool Streaming)
    {
        if (!FOut.empty() && Streaming) {
            Wait.unlock();
            Flush(FOut);
            Wait.lock();
            return;
        }
        FWriterWaits = true;
        FDone.wait(Wait, [&] { return Ready() || FToken.stop_requested(); });
        FWriterWaits = false;
    }

    // Writes the lines done from the next one on, without the lock; false
    // after a read error.
    bool WriteDone(std::unique_lock<std::mutex>& Wait, bool& Streaming)
    {
        std::size_t end = FWritten + 1;
        while (end < FRead && Slot(end).State == TLineSlot::TState::Done)
            ++end;
        Wait.unlock();
        bool failed = false;
        std::size_t i = FWritten;
        for (; i < end && !failed; ++i)
            failed = !WriteLine(Slot(i), Streaming);
        Wait.lock();
        for (std::size_t j = FWritten; j < i; ++j)
            Slot(j).State = TLineSlot::TState::Free;
        FWritten = i;
        if (FReaderWaits)
            FFreed.notify_one();
        return !failed;
    }

    // A result into the output, or a message on standard error; false for
    // a read error.
    bool WriteLine(const TLineSlot& S, bool& Streaming)
    {
        Streaming = S.Streaming;
        const std::string& f = FOptions.Files[S.File];
        if (S.Kind == TLineSlot::TKind::Puzzle) {
            FOut += S.Text;
            if (FOut.size() > (1 << 16))
                Flush(FOut);
            return true;
        }
        Flush(FOut); // keeps messages and results in input order on a shared terminal
        if (S.Kind == TLineSlot::TKind::BadLine) {
            std::fprintf(stderr, "brenlow-solve: %s:%lld: %s\n", f.c_str(), S.Line.Line, S.Line.Reason.c_str());
            ++FInputErrors;
            return true;
        }
        std::fprintf(stderr, "brenlow-solve: %s: %s\n", f.c_str(), std::strerror(S.Error));
        FStatus = 2;
        return false;
    }

    // The workers' counts added up, the summary of --stats; the exit status.
    int Finish()
    {
        TSolveStats total;
        total.InputErrors = FInputErrors;
        for (const TSolveStats& s : FStats) {
            total.Puzzles += s.Puzzles;
            for (std::size_t r = 0; r < total.PerResult.size(); ++r)
                total.PerResult[r] += s.PerResult[r];
            for (std::size_t r = 0; r < total.PerRule.size(); ++r)
                total.PerRule[r] += s.PerRule[r];
        }
        if (FOptions.Stats) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - FStart;
            PrintStats(total, elapsed.count(), FOptions.Report.Advanced);
        }
        return total.InputErrors != 0 ? 1 : 0;
    }

    // Wakes every wait of the run when it stops.
    struct TWakeAll {
        TFileRun* Run;
        void operator()() const
        {
            const std::lock_guard guard(Run->FLock);
            Run->FQueued.notify_all();
            Run->FDone.notify_all();
            Run->FFreed.notify_all();
        }
    };

    const TOptions& FOptions;
    std::vector<TFile> FFiles;
    const std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
    const std::size_t FJobs;
    std::vector<TSolveStats> FStats;
    long long FInputErrors = 0;
    int FStatus = 0;
    std::string FOut;
    const std::size_t FWindow;
    std::vector<TLineSlot> FSlots;
    std::mutex FLock;
    std::condition_variable FQueued, FDone, FFreed;
    std::size_t FRead = 0, FTaken = 0, FWritten = 0; // counts of lines, under the lock
    std::size_t FIdleWorkers = 0;                     // under the lock
    bool FInputEnded = false, FWriterWaits = false, FReaderWaits = false; // under the lock
    TRunStop FStop;
    const std::stop_token FToken = FStop.Token();
    const std::stop_callback<TWakeAll> FWakeAll{FToken, TWakeAll{this}};
};

} // namespace

int SolveFiles(const TOptions& Options)
{
    std::vector<TFile> files;
    if (!OpenAll(Options.Files, files))
        return 2;
    TFileRun run(Options, std::move(files));
    return run.Run();
}

} // namespace brenlow::cli
