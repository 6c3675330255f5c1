// Keeps a saved record within what the content can use, before any of its numbers sizes or indexes anything: a
// flipped bit or a save of other content must not make the game allocate gigabytes, overflow a counter or start
// with money it can never spend. Values are kept where they fit and put in range where they do not; nothing of a
// record within range changes.
#pragma once

#include <string>
#include <vector>

#include "game/core/PlayerData.h"
#include "game/core/SaveLimits.h"

namespace rollworks {

// Negative money and counts become 0. With `limits` given:
// - a current set or build index outside the content becomes 0, as the progression shows the first item then;
// - a per-set list holds at most twice as many entries as there are sets, a per-build list twice as many as the
//   set's builds (the longest the lists' full-total growth makes); entries beyond are dropped;
// - a set's unlocked build index lies within its builds, a build's placed piece index within its pieces, each
//   level's ball count within the ball limit (entries past the content use the largest set or build);
// - the add-ball and merge counters stay below the purchases that could fill every build of the current set with
//   balls of the last level.
// Returns one line per saved member that was changed, saying what was kept; empty when nothing changed.
std::vector<std::string> KeepWithinLimits(PlayerData& record, const SaveLimits* limits);

}  // namespace rollworks
