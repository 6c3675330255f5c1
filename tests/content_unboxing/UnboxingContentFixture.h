// The unboxing template as the game scene places it, with the real content (materials, build
// layouts, templates, clips) and the frame systems the app runs, on a 1080 x 1920 screen in a
// fresh data folder. Beside it only what it relies on from the rest of the scene: the save
// layer, the game flow manager that shows and hides it, a main camera with a brain, and the
// audio manager with the three unboxing cues.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/feedback/AudioManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "support/LoopFixture.h"
#include "support/RealGame.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

inline const std::string& kAssets = kGameAssets;

// The game scene's main camera blends over one second; so does this one.
constexpr const char* kUnboxingScene = R"({
  "nodes": [
    {"name": "Save", "components": [{"type": "SaveAndLoadManager"}]},
    {"name": "Game Flow", "components": [{"type": "GameFlowManager", "fields": {
      "unboxingScene": "Unboxing", "unboxingCanvas": "Unboxing/Unboxing Canvas"}}]},
    {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"sounds": [
      {"name": "DropBox", "clip": "long"},
      {"name": "BringKnife", "clip": "long"},
      {"name": "KnifeCutting", "clip": "long", "loop": true}]}}]},
    {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraBrain", "fields": {"blendTime": 1}}]},
    {"name": "Unboxing", "instance": "unboxing/Unboxing", "position": [0, 0, -200]}
  ]
})";

class UnboxingContentTest : public LoopFixture {
protected:
    UnboxingContentTest() {
        GameTemplates();
        Input::SetScreenSize({1080, 1920});
        AnimationClipLibrary::SetRoot(kAssets);
        AudioDevice::SetBackend(std::make_unique<NullAudioBackend>());
        AudioClipLibrary::Clear();
        AudioClipLibrary::Add("long", std::make_shared<AudioClip>("long", 1000, 1, std::vector<std::int16_t>(20000)));
    }
    void TearDown() override {
        LoopFixture::TearDown();
        AudioDevice::SetBackend(nullptr);
        AudioClipLibrary::Clear();
        AnimationClipLibrary::Clear();
    }

    // The saved state a change of set leaves before the unboxing of set `setIndex`.
    static void SeedSave(int setIndex, bool firstUnboxing, bool showUnboxing = true) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveCurrentSetIndex(setIndex);
        SaveAndLoadManager::SaveUnboxingTutorialState(firstUnboxing);
        SaveAndLoadManager::SaveShowUnboxing(showUnboxing);
    }

    bool Load() {
        Scene::SetActive(scene);
        const SceneLoadResult result = SceneFile::LoadText(kUnboxingScene, "unboxing.json", *scene, GameTemplates());
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        return result.ok();
    }
    // The whole game scene, with the half where the game places it.
    bool LoadGameScene() {
        Scene::SetActive(scene);
        const SceneLoadResult result = SceneFile::Load(kAssets + "/scenes/game.json", *scene, GameTemplates());
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        return result.ok();
    }

    // A node of the unboxing half by its path below the template's root.
    Node& Part(const std::string& path) const {
        Node* node = scene->Find("Unboxing/" + path);
        if (!node) ADD_FAILURE() << "no node Unboxing/" << path;
        return node ? *node : *scene->Find("Unboxing");
    }
    template <class T>
    T& On(const std::string& path) const {
        T* component = Part(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // A press and release at the middle of a control of the unboxing canvas, as a finger taps.
    void Press(const std::string& control) {
        const glm::vec2 at = On<UiRect>("Unboxing Canvas/" + control).screenBox().center();
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(1);
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    template <class Predicate>
    bool WaitUntil(Predicate done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }

    UnboxingStateManager::UnboxingStates State() const {
        return On<UnboxingStateManager>("Sequence").currentUnboxingState;
    }
    bool ReachState(UnboxingStateManager::UnboxingStates state, float seconds) {
        return WaitUntil([&] { return State() == state; }, seconds);
    }
    // From the buy-box button to the shown tap-to-play button, with a cutting tap every 0.2 s.
    void PlayUntilTapToPlay() {
        using States = UnboxingStateManager::UnboxingStates;
        Press("BuyBoxButton");
        ASSERT_TRUE(ReachState(States::ShowBox, 1));
        Wait(2);
        Press("TapToShowKnifePanel");
        ASSERT_TRUE(ReachState(States::OpenBox, 3));
        for (int tap = 0; tap < 80 && State() == States::OpenBox; ++tap) {
            Press("TapToCutPanel");
            Wait(0.2f);
        }
        ASSERT_TRUE(ReachState(States::RemoveBox, 5));
        ASSERT_TRUE(WaitUntil([&] { return Part("Unboxing Canvas/TapToPlayButton").activeSelf(); }, 1.5f));
    }

    AudioSource& Cue(const std::string& name) {
        return *scene->Find("Audio")->GetComponent<AudioManager>()->FindSound(name)->source;
    }

    SaveFolder folder;
    AppFrameSystems systems{loop};
};

}  // namespace rollworks::testing
