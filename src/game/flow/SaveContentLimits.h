// What the scene's content lets a saved record hold, read from the scene before any of its behaviours has run its
// creation hook: the save manager keeps the record within it before anything reads the record.
#pragma once

#include <optional>

#include "game/core/SaveLimits.h"

namespace rollworks {

class Scene;

// The sets, builds and pieces of the scene's progression and its ball limits; none without a progression.
std::optional<SaveLimits> SaveContentLimits(const Scene& scene);

}  // namespace rollworks
