// Animation clips by name ("anims/box_open.json"), loaded from the assets folder on first use.
// A clip that fails to load plays as nothing; its error, naming the file and the field, is kept
// for the app to report.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/NamedAssetCache.h"

namespace rollworks {

class AnimationClipLibrary : public NamedAssetCache<AnimationClip, &AnimationClip::Load> {};

}  // namespace rollworks
