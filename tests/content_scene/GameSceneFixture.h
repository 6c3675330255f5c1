// The game scene as rollworks plays it: the real content (materials, build layouts, templates,
// balance data) and assets/scenes/game.json loaded into a live loop with the frame systems the
// app runs, in a fresh data folder, so every test starts as a first launch does.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "content/GameContent.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/DataAssetFile.h"
#include "engine/core/Input.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/EffectSimulator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/balls/Ball.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

inline const std::string kAssets = ROLLWORKS_SOURCE_DIR "/assets";

// Content is loaded once per process, as the app does before its first scene. The library is
// never freed: its template scene must not outlive the engine's own process-wide registries.
inline TemplateLibrary& GameTemplates() {
    static TemplateLibrary& templates = *new TemplateLibrary(kAssets + "/templates");
    static const std::string error = [] {
        RegisterAllComponents();
        DataAssetFile::SetFolder(kAssets);
        AudioClipLibrary::SetRoot(kAssets);
        AnimationClipLibrary::SetRoot(kAssets);
        return LoadGameContent(kAssets, templates);
    }();
    EXPECT_EQ(error, "");
    return templates;
}

class GameSceneTest : public LoopFixture {
protected:
    GameSceneTest() {
        Input::SetScreenSize({1080, 1920});
        for (FrameSystem* system :
             std::initializer_list<FrameSystem*>{&audio, &events, &physics, &tweens, &effects, &animations, &cameras})
            loop.AddSystem(*system);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        for (FrameSystem* system :
             std::initializer_list<FrameSystem*>{&audio, &events, &physics, &tweens, &effects, &animations, &cameras})
            loop.RemoveSystem(*system);
    }

    // Loads the scene; false (with the loader's message as a test failure) when it does not.
    bool Load() {
        Scene::SetActive(scene);
        const SceneLoadResult result = SceneFile::Load(kAssets + "/scenes/game.json", *scene, GameTemplates());
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        return result.ok();
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The node of that name anywhere in the scene, inactive ones included (names of the
    // interface and of the managers are unique).
    Node* Named(const std::string& name) const {
        for (const auto& root : scene->roots())
            if (Node* found = Named(*root, name)) return found;
        return nullptr;
    }
    static Node* Named(Node& node, const std::string& name) {
        if (node.name() == name && !node.IsDestroyed()) return &node;
        for (const auto& child : node.children())
            if (Node* found = Named(*child, name)) return found;
        return nullptr;
    }
    template <class T>
    T* On(const std::string& name) const {
        Node* node = Named(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // The balls the player sees, without the lap-measuring one.
    std::vector<Ball*> PlayBalls() const {
        std::vector<Ball*> balls;
        for (Ball* ball : scene->FindAll<Ball>())
            if (ball->node().tag() != "MeasurePathBall") balls.push_back(ball);
        return balls;
    }

    SaveFolder folder;
    AudioSystem audio;
    UiEventSystem events;
    PhysicsWorld physics;
    TweenSystem tweens;
    EffectSimulator effects;
    AnimationSystem animations;
    CameraSystem cameras;
};

}  // namespace rollworks::testing
