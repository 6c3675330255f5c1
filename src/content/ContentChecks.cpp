/*
 * Reads every balance file and then every animation clip under a root folder, stopping at the
 * first fault, and leaves the clips in AnimationClipLibrary.
 */
#include "content/ContentChecks.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/core/DataAssetFile.h"
#include "game/economy/BalanceRanges.h"
#include "game/economy/TweakablesSO.h"

namespace rollworks {
namespace {

// A missing folder gives an empty list, not a fault. Directory order is unspecified, so the sort
// is what fixes which fault is found first.
std::vector<std::string> JsonFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ignored;
    for (std::filesystem::directory_iterator it(folder, ignored), end; !ignored && it != end; it.increment(ignored)) {
        if (it->path().extension() == ".json") files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string CheckDataAssetsAndClips(const std::string& root) {
    for (const std::string& file : JsonFilesIn(root + "/data")) {
        TweakablesSO record;
        SceneFileError error;
        // The range check runs only on a record that loaded; either step leaves its reason in
        // `error`.
        if (!DataAssetFile::Load(file, record, error) || !CheckBalanceRanges(record, file, error))
            return error.ToString();
    }
    for (const std::string& file : JsonFilesIn(root + "/anims")) {
        std::string error;
        std::shared_ptr<const AnimationClip> clip = AnimationClip::Load(file, error);
        if (!clip) return error;
        // Kept under the name scene data gives it, so the game never reads the file again.
        AnimationClipLibrary::Add("anims/" + std::filesystem::path(file).filename().string(), std::move(clip));
    }
    return {};
}

}  // namespace rollworks
