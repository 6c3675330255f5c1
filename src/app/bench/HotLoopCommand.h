// `rollworks bench ...`: the benchmarks that run inside the game binary.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace rollworks {

// Runs the bench `invocation` names (bench hotloop, game or window), printing one line per
// ball count; the process's exit code.
int RunBenchCommand(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace rollworks
