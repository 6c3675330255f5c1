// The whole game as a player meets it: the real content and assets/scenes/game.json in a live
// loop with the frame systems the app runs (the builds' geometry made while they are on show), on a 1080 x 1920
// portrait screen, in a fresh data folder. The game is driven only by pointer events at the screen positions of the
// named controls, and a set change reloads the scene from the same file as the app does.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/LoopFixture.h"
#include "support/RealGame.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

inline const std::string& kFirstRunAssets = kGameAssets;

class FirstRunTest : public LoopFixture {
protected:
    static constexpr glm::vec2 kScreen{1080, 1920};

    FirstRunTest() {
        loop.AddSystem(Content().geometry);
        Input::SetScreenSize(kScreen);
        loop.SetSceneFactory([this] { return BuildScene(); });
    }

    // The game scene, loaded as the app builds it; an empty scene (and a failure) when it fails.
    std::unique_ptr<Scene> BuildScene() {
        ++scenesBuilt;
        auto built = std::make_unique<Scene>("Game");
        Scene::SetActive(built.get());
        const SceneLoadResult result =
            SceneFile::Load(kFirstRunAssets + "/scenes/game.json", *built, Content().templates);
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        Content().geometry.Prepare(*built);
        return built;
    }
    void Launch() { loop.SetScene(BuildScene()); }

    // Quits and starts the game again on the same data folder: the running scene is unloaded
    // with its hooks, everything a process keeps in memory is forgotten, and the next scene
    // reads the save file afresh.
    void Quit() { loop.SetScene(nullptr); }
    void RelaunchAfterQuit() {
        SaveFolder::ResetSaveState();
        Time::Reset();
        TaskScheduler::Reset();
        Input::Reset();
        Input::SetSource(&input);
        Input::SetScreenSize(kScreen);
        Launch();
    }

    static ContentOnShow& Content() { return GameContentOnShow(); }
    Scene& Game() const { return *loop.scene(); }
    LevelSetManager& Sets() { return *Game().FindFirst<LevelSetManager>(true); }

    // Quits the running first set and writes it as a player who built it all would leave it,
    // with the game's own save operations: every piece of every build placed, every build
    // complete, the last one on show. Returns that last build's index (0, with a failure, when
    // the set has fewer than two builds).
    int QuitWithTheFirstSetBuilt() {
        std::vector<int> pieces;
        for (const Ref<Build>& build : Sets().GetCurrentItem()->itemsArray)
            pieces.push_back(build->GetTotalPieceCount());
        if (pieces.size() < 2) {
            ADD_FAILURE() << "the first set has " << pieces.size() << " builds";
            return 0;
        }
        const int lastBuild = static_cast<int>(pieces.size()) - 1;
        Quit();
        for (int build = 0; build <= lastBuild; ++build)
            SaveAndLoadManager::SaveBuildPieceIndex(0, build, pieces[build] - 1);
        SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, lastBuild);
        SaveAndLoadManager::SaveCurrentBuildIndex(lastBuild);
        return lastBuild;
    }

    // The node of that name anywhere in the running scene, inactive ones included; the names of
    // the controls and managers are unique.
    Node* Named(const std::string& name) const { return FindNamed(Game(), name); }
    Node& Must(const std::string& name) const {
        Node* node = Named(name);
        if (!node) ADD_FAILURE() << "no node named " << name;
        return node ? *node : *Game().roots().front();
    }
    template <class T>
    T& On(const std::string& name) const {
        T* component = Must(name).GetComponent<T>();
        if (!component) ADD_FAILURE() << name << " lacks the component";
        return *component;
    }
    bool Shown(const std::string& name) const {
        const Node* node = Named(name);
        return node && node->activeInHierarchy();
    }

    glm::vec2 CentreOf(const std::string& control) const { return On<UiRect>(control).screenBox().center(); }
    // A finger's tap on a control: down in one frame, up in the next.
    void Tap(const std::string& control) { TapAt(CentreOf(control)); }
    void TapAt(glm::vec2 at) {
        input.PointerDown(at);
        Frames(1);
        input.PointerUp(at);
        Frames(1);
    }
    // A drag across the screen in `steps` frames; the finger stays down at the end.
    void DragTo(glm::vec2 from, glm::vec2 to, int steps) {
        input.PointerDown(from);
        Frames(1);
        for (int step = 1; step <= steps; ++step) {
            pointer_ = from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
            input.PointerMove(pointer_);
            Frames(1);
        }
    }
    void LiftFinger() {
        input.PointerUp(pointer_);
        Frames(1);
    }

    // Where a point on the surface of `piece` (a vertex of its first frag with a mesh) shows
    // through the main camera; none when it has no mesh.
    std::optional<glm::vec2> ScreenPointOn(const BuildPiece& piece) const {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        for (const Ref<Node>& frag : piece.childrenFrags) {
            const auto* holder = frag ? frag->GetComponent<MeshHolder>() : nullptr;
            const Mesh* mesh = holder ? holder->GetMesh() : nullptr;
            if (!mesh || mesh->vertices.empty()) continue;
            const glm::vec3 at = camera->WorldToScreenPoint(
                frag->TransformPoint(mesh->vertices[mesh->vertices.size() / 2].position), Input::ScreenSize());
            return glm::vec2(at.x, at.y);
        }
        return std::nullopt;
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds or `seconds` of real time have passed.
    template <class Predicate>
    bool WaitUntil(Predicate done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }

    UnboxingStateManager& Sequence() { return On<UnboxingStateManager>("Sequence"); }
    bool ReachState(UnboxingStateManager::UnboxingStates state, float seconds) {
        return WaitUntil([&] { return Sequence().currentUnboxingState == state; }, seconds);
    }
    // The unboxing of a launch with an unboxing due, from the buy-box button to tap-to-play,
    // every state heard in order; the hints show exactly when `hints`.
    void PlayUnboxing(bool hints) {
        std::vector<UnboxingStateManager::UnboxingStates> heard;
        const Connection listening = Sequence().onUnboxingStateChanged.Subscribe(
            [&](Object*, const UnboxingStateManager::UnboxingStates& s) { heard.push_back(s); });
        ASSERT_TRUE(ReachState(UnboxingStateManager::UnboxingStates::BuyBox, 1));
        EXPECT_TRUE(Shown("Unboxing"));
        EXPECT_FALSE(Shown("Gameplay")) << "no play behind the unboxing";

        Tap("BuyBoxButton");
        ASSERT_TRUE(ReachState(UnboxingStateManager::UnboxingStates::ShowBox, 1));
        EXPECT_FALSE(Shown("BuyBoxButton"));
        EXPECT_EQ(WaitUntil([&] { return Shown("TapToShowKnifeHint"); }, 3), hints) << "the knife hint";

        Tap("TapToShowKnifePanel");
        ASSERT_TRUE(ReachState(UnboxingStateManager::UnboxingStates::OpenBox, 3));
        EXPECT_FALSE(Shown("TapToShowKnifeHint"));
        EXPECT_EQ(Shown("TapToCutHint"), hints) << "the cutting hint";
        for (int tap = 0; tap < 80 && Sequence().currentUnboxingState == UnboxingStateManager::UnboxingStates::OpenBox;
             ++tap) {
            Tap("TapToCutPanel");
            Wait(0.2f);
        }
        ASSERT_TRUE(ReachState(UnboxingStateManager::UnboxingStates::RemoveBox, 5));
        EXPECT_FALSE(Shown("TapToCutHint"));
        ASSERT_TRUE(WaitUntil([&] { return Shown("TapToPlayButton"); }, 2));
        Tap("TapToPlayButton");
        Sequence().onUnboxingStateChanged.Unsubscribe(listening);
        EXPECT_EQ(
            heard,
            (std::vector<UnboxingStateManager::UnboxingStates>{
                UnboxingStateManager::UnboxingStates::ShowBox, UnboxingStateManager::UnboxingStates::ShowKnife,
                UnboxingStateManager::UnboxingStates::OpenBox, UnboxingStateManager::UnboxingStates::DropSetPieces,
                UnboxingStateManager::UnboxingStates::RemoveBox}));
        EXPECT_TRUE(Shown("Gameplay"));
        EXPECT_FALSE(Shown("Unboxing Canvas")) << "the unboxing's controls go at once";
    }

    int scenesBuilt = 0;  // by a launch, a relaunch or a reload
    SaveFolder folder;
    AppFrameSystems systems{loop};

private:
    glm::vec2 pointer_{0, 0};
};

}  // namespace rollworks::testing
