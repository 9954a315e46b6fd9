// brenlow-solve on files of puzzles: a reader thread, workers that take the
// next puzzles from a shared queue, and the results written in input order.
#pragma once

#include "Options.h"

namespace brenlow::cli {

// Solves the puzzles of Options.Files and writes the results; the exit
// status. Throws TWriteError when standard output cannot be written.
int SolveFiles(const TOptions& Options);

} // namespace brenlow::cli
