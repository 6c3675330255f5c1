// `rollworks bench ...`: the benchmarks that run inside the game binary.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rollworks {

// `args` start with "bench". Prints one line per run; 2 for a bad command line.
int RunBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollworks
