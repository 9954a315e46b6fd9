// brenlow-solve's command line: one table of its options makes both the
// parsing and the options part of --help.
#pragma once

#include "SolveRun.h"

#include "BL_Generate.h"

#include <string>
#include <vector>

namespace brenlow::cli {

struct TOptions {
    TReportOptions Report;
    bool Stats = false;
    int Jobs = 0; // 0: one per processor
    std::vector<std::string> Files;
    long long Generate = -1; // --generate N; -1: solve files
    TGenerateOptions Making;
    bool Seeded = false;
};

// What the command line asks for: a run with Options, the help text or the
// version; or, with Error set, nothing but a usage error.
struct TCommandLine {
    enum class TRequest : std::uint8_t { Run, Help, Version };
    TRequest Request = TRequest::Run;
    TOptions Options;
    std::string Error; // the usage error's message; empty for none
};

// Reads the arguments; a run's options are complete (a file "-" when none
// was named, a random seed when none was given).
[[nodiscard]] TCommandLine ParseCommandLine(int Argc, char** Argv);

// The help text; the options come from the table, the rules and their
// grades from the rule table.
[[nodiscard]] std::string UsageText();

// Tells the usage error Message on standard error; the exit status, 2.
int UsageError(const std::string& Message);

} // namespace brenlow::cli
