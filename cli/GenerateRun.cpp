#include "GenerateRun.h"

#include "RunStop.h"

#include "BL_Generate.h"
#include "BL_Stop.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

namespace brenlow::cli {

namespace {

// The puzzles of --generate on their way to the output: made by any worker
// (puzzle k from its own random stream, BL_Generate.h), written in order.
struct TMadeSlot {
    enum class TState : std::uint8_t { Free, Taken, Done };
    TState State = TState::Free; // under the lock
    std::optional<TGenerated> Made; // none when its making was stopped
};

class TMakeRun {
public:
    explicit TMakeRun(const TOptions& Options)
        : FOptions(Options), FTotal(Options.Generate),
          FJobs(static_cast<std::size_t>(std::min<long long>(JobCount(Options), FTotal))),
          FWindow(std::min(MostWindow, WindowPerJob * FJobs)), FSlots(FWindow)
    {
    }

    int Run()
    {
        {
            std::vector<std::jthread> workers;
            const TStopFirst stopFirst{FStop};
            for (std::size_t w = 0; w < FJobs; ++w)
                workers.emplace_back([this] { MakeAll(); });
            WriteAll();
        }
        return TellInterrupted() ? 130 : 0;
    }

private:
    TMadeSlot& Slot(long long K) { return FSlots[static_cast<std::size_t>(K) % FWindow]; }

    // A worker: takes the next puzzle's number while the window has room.
    void MakeAll()
    {
        const TSearchStop scope(FToken);
        TSudoku grid;
        long long mine = 0;
        for (;;) {
            long long k = 0;
            {
                std::unique_lock wait(FLock);
                if (!FFreed.wait(wait, FToken,
                                 [&] { return FTaken == FTotal || FTaken - FWritten < static_cast<long long>(FWindow); }) ||
                    FTaken == FTotal)
                    break;
                k = FTaken++;
            }
            std::optional<TGenerated> made =
                GeneratePuzzle(FOptions.Making, static_cast<std::uint64_t>(k), grid, Interrupted, mine);
            bool next = false;
            {
                const std::lock_guard guard(FLock);
                Slot(k).Made = std::move(made);
                Slot(k).State = TMadeSlot::TState::Done;
                ++FFinished;
                next = k == FWritten;
            }
            if (next)
                FDone.notify_one();
        }
    }

    // Writes the puzzles in order. After a stop the puzzles made so far are
    // written, up to the first that is not.
    void WriteAll()
    {
        std::unique_lock wait(FLock);
        while (FWritten < FTotal) {
            if (!Ready() && !WaitForNext(wait))
                break;
            TMadeSlot& s = Slot(FWritten);
            if (!s.Made)
                break;
            const TGenerated& p = *s.Made;
            FOut.append(p.Cells.data(), p.Cells.size());
            if (FOptions.Report.Rate)
                AppendRating(FOut, p.Finished, p.Hardest);
            FOut += '\n';
            s.State = TMadeSlot::TState::Free;
            ++FWritten;
            FFreed.notify_one();
        }
        wait.unlock();
        Flush(FOut);
    }

    bool Ready() { return Slot(FWritten).State == TMadeSlot::TState::Done; }

    // Waits for the next puzzle, writing what waits first and telling the
    // progress; false after a stop.
    bool WaitForNext(std::unique_lock<std::mutex>& Wait)
    {
        while (!Ready()) {
            if (FToken.stop_requested())
                return false;
            if (!FOut.empty()) {
                Wait.unlock();
                Flush(FOut);
                Wait.lock();
                continue;
            }
            // Progress is looked at twice a second.
            if (!FDone.wait_for(Wait, FToken, std::chrono::milliseconds(500), [this] { return Ready(); }))
                TellProgress();
        }
        return true;
    }

    void TellProgress()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - FLastReport < std::chrono::seconds(5))
            return;
        FLastReport = now;
        const std::chrono::duration<double> elapsed = now - FStart;
        std::fprintf(stderr, "brenlow-solve: %lld of %lld puzzles after %.0f s\n", FFinished, FTotal, elapsed.count());
    }

    const TOptions& FOptions;
    const std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point FLastReport = FStart;
    const long long FTotal;
    const std::size_t FJobs;
    const std::size_t FWindow;
    std::vector<TMadeSlot> FSlots;
    std::mutex FLock;
    std::condition_variable_any FDone, FFreed;
    long long FTaken = 0, FFinished = 0, FWritten = 0; // under the lock
    std::string FOut;
    TRunStop FStop;
    const std::stop_token FToken = FStop.Token();
};

} // namespace

int GeneratePuzzles(const TOptions& Options)
{
    TMakeRun run(Options);
    return run.Run();
}

} // namespace brenlow::cli
