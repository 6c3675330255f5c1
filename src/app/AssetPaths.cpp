#include "app/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rollworks {

std::string AssetPaths::Root() {
    if (const char* configured = std::getenv("ROLLWORKS_ASSETS"); configured && *configured) return configured;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (int up = 0; !error && up <= 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
        const std::filesystem::path candidate = folder / "assets";
        // A folder that is not there sets its own error, which must not end the search.
        std::error_code missing;
        if (std::filesystem::is_directory(candidate / "scenes", missing)) return candidate.string();
        if (folder == folder.root_path()) break;
    }
    // A build tree outside the sources (or an executable copied elsewhere) still finds the
    // content of the sources it was built from.
    std::error_code missing;
    if (std::filesystem::is_directory(ROLLWORKS_SOURCE_ASSETS_DIR "/scenes", missing))
        return ROLLWORKS_SOURCE_ASSETS_DIR;
    return "assets";
}

std::string AssetPaths::Generated() {
    if (const char* configured = std::getenv("ROLLWORKS_GENERATED"); configured && *configured) return configured;
    return ROLLWORKS_GENERATED_DIR;
}

}  // namespace rollworks
