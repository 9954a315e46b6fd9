// brenlow-solve --generate: the puzzles made by any number of threads,
// written in order.
#pragma once

#include "Options.h"

namespace brenlow::cli {

// Makes and writes Options.Generate puzzles; the exit status. Throws
// TWriteError when standard output cannot be written.
int GeneratePuzzles(const TOptions& Options);

} // namespace brenlow::cli
