// `rollworks save dump FILE`: prints a save file as JSON, or a one-line reason why the game would refuse it.
#pragma once

#include <ostream>
#include <string>

namespace rollworks {

// 0 after printing the JSON to `out`; 1 with the reason on `err` when the file cannot be read or is refused.
int RunSaveDump(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace rollworks
