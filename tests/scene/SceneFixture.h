// A frame loop with a fresh scene, the test components registered, a hook log and a template
// library over tests/scene/data/templates.
#pragma once

#include <string>

#include "SceneComponents.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {

inline std::string SceneData(const std::string& relative) {
    return std::string(ROLLWORKS_SOURCE_DIR) + "/tests/scene/data/" + relative;
}

class SceneFixture : public LoopFixture {
protected:
    SceneFixture() {
        RegisterSceneTestComponents();
        sceneLog = &log.entries;
    }
    ~SceneFixture() override { sceneLog = nullptr; }

    SceneLoadResult LoadText(const std::string& text) {
        return SceneFile::LoadText(text, "test.json", *scene, templates);
    }
    SceneLoadResult LoadFile(const std::string& relative) {
        return SceneFile::Load(SceneData(relative), *scene, templates);
    }

    HookLog log;
    TemplateLibrary templates{SceneData("templates")};
};

}  // namespace rollworks::testing
