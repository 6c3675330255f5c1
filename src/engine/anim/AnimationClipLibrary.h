// Animation clips by name, as scene data names them ("anims/box_open.json"): loaded once from
// the assets folder on first use and kept. A clip that fails to load plays as nothing; its
// error, naming the file and the field, is kept for the app to report.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace rollworks {

class AnimationClipLibrary {
public:
    static void SetRoot(std::string folder);
    static void Add(std::string name, std::shared_ptr<const AnimationClip> clip);
    // The named clip, loading it on first use; nullptr for an empty name or a failed load.
    static std::shared_ptr<const AnimationClip> Find(std::string_view name);
    static const std::vector<std::string>& Errors();
    static void Clear();
};

}  // namespace rollworks
