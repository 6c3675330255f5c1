// Feeds arbitrary text to the scene loader as a scene file. Beyond not crashing: a failed load
// adds nothing to the scene, and whatever loads can be cloned and unloaded with its hooks.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Clone.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "scene/SceneComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rollworks;
    static TemplateLibrary* templates = [] {
        testing::RegisterSceneTestComponents();
        return new TemplateLibrary(std::string(ROLLWORKS_SOURCE_DIR) + "/tests/scene/data/templates");
    }();
    Scene scene("Fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneLoadResult result = SceneFile::LoadText(text, "fuzz.json", scene, *templates);
    if (!result.ok()) {
        if (!scene.roots().empty() || result.error.ToString().empty()) std::abort();
        return 0;
    }
    for (Node* root : result.roots)
        if (!Clone(*root, nullptr)) std::abort();
    scene.Unload();
    return 0;
}
