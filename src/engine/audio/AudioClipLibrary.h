// Clips by name, as scene data names them ("sounds/merge.wav"): loaded once from the assets
// folder on first use and kept. A clip that fails to load plays as silence; its error is kept
// for the app to report.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rollworks {

class AudioClipLibrary {
public:
    // The folder clip names are relative to.
    static void SetRoot(std::string folder);
    // A clip made in code (tests, generated tones) under a name.
    static void Add(std::string name, std::shared_ptr<const AudioClip> clip);
    // The named clip, loading it on first use; nullptr for an empty name or a failed load.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Every load error so far, each naming its file.
    static const std::vector<std::string>& Errors();
    // Forgets every clip, error and the root.
    static void Clear();
};

}  // namespace rollworks
