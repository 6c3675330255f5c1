#include "content/ContentChecks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/DataAssetFile.h"
#include "game/economy/TweakablesSO.h"

namespace rollworks {
namespace {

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
        if (!DataAssetFile::Load(file, record, error)) return error.ToString();
    }
    for (const std::string& file : JsonFilesIn(root + "/anims")) {
        std::string error;
        if (!AnimationClip::Load(file, error)) return error;
    }
    return {};
}

}  // namespace rollworks
