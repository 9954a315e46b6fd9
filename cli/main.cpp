// brenlow-solve: runs Brenlow's rules on files of puzzles.
#include "FileRun.h"
#include "GenerateRun.h"
#include "Options.h"
#include "RunStop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using namespace brenlow::cli;

// Writes Text to standard output for --help or --version; the exit status.
int WriteAnswer(const char* Text, const char* What)
{
    // Cleared first, so that a number left by an earlier call is not reported as the reason; if it
    // is still 0 after a failure, EIO stands in.
    errno = 0;
    // fputs may only fill the buffer, so the flush makes a full disk show here, while the status
    // can still become 2.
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
    // Tested before the requests, so a faulty command line gets no help or version text.
    if (!line.Error.empty())
        return UsageError(line.Error);
    if (line.Request == TCommandLine::TRequest::Help)
        return WriteAnswer(UsageText().c_str(), "the help text");
    if (line.Request == TCommandLine::TRequest::Version)
        return WriteAnswer("brenlow-solve " BRENLOW_VERSION "\n", "the version");
    try {
        // A negative count means solving; 0 still goes to GeneratePuzzles.
        if (line.Options.Generate >= 0)
            return GeneratePuzzles(line.Options);
        return SolveFiles(line.Options);
    } catch (const TWriteError& e) {
        std::fprintf(stderr, "brenlow-solve: cannot write the results: %s\n", std::strerror(e.Error));
        return 2;
    }
}
