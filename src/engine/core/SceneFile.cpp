/*
 * Turns scene text into nodes of the target scene. The text is parsed to JSON, built in a private
 * staging scene, and the finished roots are cloned across. An error at an earlier stage returns
 * before the cloning begins.
 */
#include "engine/core/SceneFile.h"

#include "engine/core/Cloner.h"
#include "engine/core/SceneFileBuilder.h"
#include "engine/core/SceneFileText.h"
#include "engine/core/TemplateLibrary.h"

namespace rollworks {

SceneLoadResult SceneFile::Load(const std::filesystem::path& file, Scene& scene, TemplateLibrary& templates) {
    SceneLoadResult result;
    std::string text;
    if (!SceneFileText::Read(file, text, result.error)) return result;
    return LoadText(text, file.string(), scene, templates);
}

SceneLoadResult SceneFile::LoadText(std::string_view text, const std::string& fileName, Scene& scene,
                                    TemplateLibrary& templates) {
    SceneLoadResult result;
    nlohmann::json document;
    if (!SceneFileText::Parse(text, fileName, document, result.error)) return result;

    Scene staging("Staging", false);
    SceneFileBuilder builder(fileName, staging, &templates);
    if (!builder.Build(document)) {
        result.error = builder.error();
        return result;
    }

    // Respect a load the caller has already begun; its EndLoad runs the hooks then.
    const bool ownLoad = !scene.loading();
    if (ownLoad) scene.BeginLoad();
    // One cloner takes the roots in file order, and Finish comes before EndLoad so that the hooks
    // meet completed copies. The result points to these copies, since staging and its nodes are
    // freed on return.
    Cloner cloner(scene);
    for (Node* root : builder.roots()) result.roots.push_back(cloner.Add(*root, nullptr));
    cloner.Finish();
    if (ownLoad) scene.EndLoad();
    return result;
}

}  // namespace rollworks
