// The asset files that the game reads on demand, read once at start-up instead, so that a broken
// one stops the game before it plays (naming the file and the field) rather than leaving a
// purchase at its authored price or a clip that never plays.
#pragma once

#include <string>

namespace rollworks {

// Every balance file ("<root>/data/*.json") and every animation clip ("<root>/anims/*.json");
// the clips read are kept in AnimationClipLibrary as "anims/<file>", the names scene data uses.
// Returns "" when all read, otherwise the first fault in name order.
std::string CheckDataAssetsAndClips(const std::string& root);

}  // namespace rollworks
