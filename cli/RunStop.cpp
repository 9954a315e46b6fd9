/*
 * Ends a run on Ctrl+C or SIGTERM without leaving half a line in the output. The handler sets
 * Interrupted and writes a byte to a pipe; the watcher thread of TRunStop polls that pipe and
 * passes the stop on to FSource. The byte is not read here, so the pipe stays readable for other
 * waiters.
 */
#include "RunStop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace brenlow::cli {

std::atomic<bool> Interrupted = false;
// A signal handler may use an atomic only when it takes no lock.
static_assert(std::atomic<bool>::is_always_lock_free);
int WakeRead = -1;

namespace {

int WakeWrite = -1;

extern "C" void OnInterrupt(int)
{
    // write may change errno under the code that was interrupted.
    const int saved = errno;
    Interrupted.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(WakeWrite, &byte, 1);
    errno = saved;
}

// Set once a signal cut the output: nothing more is written.
bool OutputCut = false;

} // namespace

void Flush(std::string& Out)
{
    // A signal from before this call cuts nothing; one during it does.
    const bool interruptedBefore = Interrupted.load();
    std::size_t done = 0, size = OutputCut ? 0 : Out.size();
    while (done < size) {
        if (!interruptedBefore && Interrupted.load()) {
            OutputCut = true;
            // Starts at the last byte written: if that is '\n', the output ends there already,
            // otherwise the begun line is finished.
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

TRunStop::TRunStop()
{
    if (WakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            throw TWriteError{errno};
        // Set before the handlers, which write to WakeWrite.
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

TRunStop::~TRunStop()
{
    // Wakes the watcher, or join would wait forever.
    Stop();
    FWatcher.join();
}

void TRunStop::Stop()
{
    FSource.request_stop();
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(WakeWrite, &byte, 1);
}

int JobCount(const TOptions& Options)
{
    // hardware_concurrency may return 0.
    return Options.Jobs > 0 ? Options.Jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool TellInterrupted()
{
    if (!Interrupted.load())
        return false;
    std::fputs("brenlow-solve: interrupted\n", stderr);
    return true;
}

} // namespace brenlow::cli
