// Linked into every test program: a broken engine check ends the test program with its report,
// whatever the build type, so a test cannot pass over a misuse.
#include "engine/core/Check.h"

namespace {

const bool checksAreFatal = [] {
    rollworks::Check::SetMode(rollworks::CheckMode::Fatal);
    return true;
}();

}  // namespace
