#include "game/track/Build.h"

namespace rollworks {

// A build has no authored fields of its own yet.
void Build::Reflect(Fields&) {}

}  // namespace rollworks
