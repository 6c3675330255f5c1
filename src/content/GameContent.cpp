/*
 * Loads the content in a fixed order: material files, then the data and clip checks, then the
 * build layouts. Each step runs only if the one before it returned an empty string, so the caller
 * gets the first error alone. The two LoadGameContent overloads share the first steps and differ
 * just in which ExpandBuildLayouts they call.
 */
#include "content/GameContent.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/BuildLayouts.h"
#include "content/ContentChecks.h"
#include "engine/render/MaterialLibrary.h"

namespace rollworks {
namespace {

// A missing materials.json or materials folder is skipped without an error.
std::vector<std::string> MaterialFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(root + "/materials.json", ignored)) files.push_back(root + "/materials.json");
    std::vector<std::string> more;
    for (std::filesystem::directory_iterator it(root + "/materials", ignored), end; !ignored && it != end;
         it.increment(ignored)) {
        if (it->path().extension() == ".json") more.push_back(it->path().string());
    }
    // Only the folder's files are sorted, so materials.json stays at the front whatever they are
    // called.
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

std::string LoadMaterialsAndChecks(const std::string& root) {
    for (const std::string& file : MaterialFiles(root)) {
        std::string error = MaterialLibrary::LoadFile(file);
        if (!error.empty()) return error;
    }
    return CheckDataAssetsAndClips(root);
}

}  // namespace

std::string LoadGameContent(const std::string& root, TemplateLibrary& templates) {
    if (std::string error = LoadMaterialsAndChecks(root); !error.empty()) return error;
    return ExpandBuildLayouts(root + "/builds", templates);
}

std::string LoadGameContent(const std::string& root, TemplateLibrary& templates, BuildGeometry& geometry) {
    if (std::string error = LoadMaterialsAndChecks(root); !error.empty()) return error;
    return ExpandBuildLayouts(root + "/builds", templates, geometry);
}

}  // namespace rollworks
