// Loading a scene file into a scene. The file is first built completely in a private scene
// that is not live; only when every value, reference and binding is in place is it copied
// into the target between BeginLoad and EndLoad, so the hooks run in execution order over a
// finished scene. A file with any error leaves the target untouched.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneFileError.h"

namespace rollworks {

class TemplateLibrary;

struct SceneLoadResult {
    std::vector<Node*> roots;  // the top-level nodes made, in file order
    SceneFileError error;
    bool ok() const { return error.message.empty(); }
};

class SceneFile {
public:
    static SceneLoadResult Load(const std::filesystem::path& file, Scene& scene, TemplateLibrary& templates);
    // The same from text; `fileName` names it in error messages.
    static SceneLoadResult LoadText(std::string_view text, const std::string& fileName, Scene& scene,
                                    TemplateLibrary& templates);
};

}  // namespace rollworks
