// The game as it ships, for tests that play it: the real asset folder's content (materials,
// balance data, clips, build layouts, templates) loaded once per process as the app does before
// its first scene, the frame systems the app runs, and the lookup of a node by its unique name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AppComponents.h"
#include "content/BuildGeometry.h"
#include "content/GameContent.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/DataAssetFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/systems/StandardSystems.h"

namespace rollworks::testing {

inline const std::string kGameAssets = ROLLWORKS_SOURCE_DIR "/assets";

// The library is never freed: its template nodes must not outlive the engine's process-wide
// registries, which are made after it and so torn down before it at exit.
inline TemplateLibrary& GameTemplates() {
    static TemplateLibrary& templates = *new TemplateLibrary(kGameAssets + "/templates");
    static const std::string error = [] {
        RegisterAllComponents();
        DataAssetFile::SetFolder(kGameAssets);
        AudioClipLibrary::SetRoots({kGameAssets, ROLLWORKS_GENERATED_DIR});
        AnimationClipLibrary::SetRoot(kGameAssets);
        return LoadGameContent(kGameAssets, templates);
    }();
    EXPECT_EQ(error, "");
    return templates;
}

// The content as the app runs with it: every build's template, its meshes and collision
// surfaces made by `geometry` only while a scene shows the build. It names the same meshes as
// GameTemplates(), so a test program uses one or the other. Never freed, as GameTemplates().
struct ContentOnShow {
    TemplateLibrary templates{kGameAssets + "/templates"};
    BuildGeometry geometry{templates};
};
inline ContentOnShow& GameContentOnShow() {
    static ContentOnShow& content = *new ContentOnShow;
    static const std::string error = [] {
        RegisterAllComponents();
        DataAssetFile::SetFolder(kGameAssets);
        AudioClipLibrary::SetRoots({kGameAssets, ROLLWORKS_GENERATED_DIR});
        AnimationClipLibrary::SetRoot(kGameAssets);
        return LoadGameContent(kGameAssets, content.templates, content.geometry);
    }();
    EXPECT_EQ(error, "");
    return content;
}

// The frame systems of the app, in its order, in `loop` for as long as this object lives; the
// loop must be shut down (its scene unloaded) before this object goes.
class AppFrameSystems {
public:
    explicit AppFrameSystems(FrameLoop& loop) : loop_(loop) { loop_.AddSystem(all); }
    ~AppFrameSystems() { loop_.RemoveSystem(all); }
    AppFrameSystems(const AppFrameSystems&) = delete;
    AppFrameSystems& operator=(const AppFrameSystems&) = delete;

    StandardSystems all;
    AudioSystem& audio = all.audio();
    UiEventSystem& events = all.events();
    PhysicsWorld& physics = all.physics();
    TweenSystem& tweens = all.tweens();
    EffectSimulator& effects = all.effects();
    AnimationSystem& animations = all.animations();
    CameraSystem& cameras = all.cameras();

private:
    FrameLoop& loop_;
};

// The node of that name under `node`, inactive ones included; nullptr when there is none.
inline Node* FindNamed(Node& node, const std::string& name) {
    if (node.name() == name && !node.IsDestroyed()) return &node;
    for (const auto& child : node.children())
        if (Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}
inline Node* FindNamed(const Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots())
        if (Node* found = FindNamed(*root, name)) return found;
    return nullptr;
}

}  // namespace rollworks::testing
