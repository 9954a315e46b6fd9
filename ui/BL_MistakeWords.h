// The mistake finder's verdict in words, for the message pop-up.
#pragma once

#include "BL_Mistake.h"

#include <QString>

namespace brenlow {

// "So far, so good.", "This Sudoku had no solution when it was loaded.",
// or where the digits could last be solved and how to go back there.
[[nodiscard]] QString MistakeMessage(const TMistake& Mistake);

} // namespace brenlow
