// What a run of brenlow-solve shares between its threads: the stop that a
// signal asks for, the writing of standard output in whole lines, and how
// many threads and lines are on their way at once.
#pragma once

#include "Options.h"

#include <atomic>
#include <cstddef>
#include <stop_token>
#include <string>
#include <thread>

namespace brenlow::cli {

// Standard output could not be written; the system's error number.
struct TWriteError {
    int Error;
};

// Set by SIGINT or SIGTERM: the run ends with the whole lines written so far
// and status 130. The handler sets it and writes a byte to the self-pipe,
// whose read end then stays readable: the watcher thread, and a read of a
// pipe or a terminal, wait on it.
extern std::atomic<bool> Interrupted;
extern int WakeRead;

// Writes Out to standard output and empties it. Short writes go on where
// they ended, so a signal never cuts a line: a write that a signal comes
// into ends at the end of the line it is in, and nothing is written after
// it. (One that starts after the signal writes the whole lines it has.)
// Throws TWriteError.
void Flush(std::string& Out);

// The stop of a run: one stop source whose token every worker's searches
// get (BL_Stop.h). A signal requests it through the watcher thread, as a
// handler may not; so does the end of the run, or an error, through Stop().
class TRunStop {
public:
    TRunStop();
    ~TRunStop();
    TRunStop(const TRunStop&) = delete;
    TRunStop& operator=(const TRunStop&) = delete;

    [[nodiscard]] std::stop_token Token() const { return FSource.get_token(); }
    // Ends the run's waits and searches (also a read of a pipe waiting on
    // the self-pipe).
    void Stop();

private:
    std::stop_source FSource;
    std::thread FWatcher;
};

// Stops the run when it ends, so that its threads end before they are
// joined, also on an error.
struct TStopFirst {
    TRunStop& Stop;
    ~TStopFirst() { Stop.Stop(); }
};

// The jobs' number of threads: one per processor unless -j says.
[[nodiscard]] int JobCount(const TOptions& Options);

// How many lines, or puzzles, may be on their way at once per thread: a slow
// puzzle holds up the output, not the other threads, until they are this far
// ahead of it.
inline constexpr std::size_t WindowPerJob = 256;
inline constexpr std::size_t MostWindow = 1 << 14;

// Ends a run that a signal stopped: "interrupted" on standard error; true
// when it did.
bool TellInterrupted();

} // namespace brenlow::cli
