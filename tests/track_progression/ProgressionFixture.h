// A scene laid out as the game authors its progression: the save manager and the wallet, the
// level-set manager (initialised by hand, as the game flow does) collecting its sets, and the
// sets, inactive until chosen, collecting their builds. A listener subscribes to the current
// set's builds when the set is announced, as the game's followers do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/LoopFixture.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

// One onCurrentItemChanged call, with the item's node name (kept as text, since a set change
// frees the scene).
struct Heard {
    int index;
    float progress;
    std::string item;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "(" << h.index << ", " << h.progress << ", " << h.item << ")";
}

inline std::string NameOf(const Component* item) {
    return item ? item->node().name() : "none";
}

struct World {
    ScoreManager* wallet = nullptr;
    LevelSetManager* manager = nullptr;
    std::vector<Set*> sets;
    std::vector<std::vector<Build*>> builds;  // per set

    std::vector<bool> BuildsActive(int set) const {
        std::vector<bool> active;
        for (const Build* build : builds[static_cast<std::size_t>(set)]) active.push_back(build->node().activeSelf());
        return active;
    }
};

inline World MakeWorld(Scene& scene, int setCount, int buildCount, float deactivateDelay) {
    World world;
    scene.BeginLoad();
    scene.CreateNode("Save").AddComponent<SaveAndLoadManager>();
    world.wallet = &scene.CreateNode("Wallet").AddComponent<ScoreManager>();
    LevelSets sets = MakeLevelSets(scene, SetNames(setCount), [&](Node& setNode, int) {
        setNode.GetComponent<Set>()->deactivateDelay = deactivateDelay;
        world.builds.emplace_back();
        for (int b = 0; b < buildCount; ++b) {
            world.builds.back().push_back(&setNode.CreateChild("Build " + std::to_string(b)).AddComponent<Build>());
        }
    });
    world.manager = sets.manager;
    world.sets = sets.sets;
    scene.EndLoad();
    return world;
}

class ProgressionTest : public LoopFixture {
protected:
    static constexpr float kDelay = 0.5f;  // the sets' deactivateDelay

    // The record as a run would find it.
    static void Seed(int setIndex, int buildIndex, bool showUnboxing) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveCurrentSetIndex(setIndex);
        SaveAndLoadManager::SaveCurrentBuildIndex(buildIndex);
        SaveAndLoadManager::SaveShowUnboxing(showUnboxing);
    }

    // Builds the scene, subscribes the listener and lets gameplay begin: the level-set manager
    // is initialised and the set's start hook initialises the set on the next frame.
    void Begin(int setCount, int buildCount) {
        world = MakeWorld(*scene, setCount, buildCount, kDelay);
        world.manager->onInitialized.AddListener([this](Set* set) {
            initialized.push_back(set);
            set->onCurrentItemChanged.AddListener([this](int index, float progress, Build* build) {
                builds.push_back({index, progress, NameOf(build)});
            });
        });
        world.manager->onCurrentItemChanged.AddListener([this](int index, float progress, Set* set) {
            sets.push_back({index, progress, NameOf(set)});
        });
        world.manager->Initialize();
        Frames(1);
    }

    Set& CurrentSet() const { return *world.manager->GetCurrentItem(); }
    void Forget() {
        initialized.clear();
        sets.clear();
        builds.clear();
    }
    // Frames of 1/60 s covering `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
    // A key goes down and up within one frame.
    void Tap(Key key) {
        input.PressKey(key);
        input.ReleaseKey(key);
        Frames(1);
    }

    SaveFolder folder;
    World world;
    std::vector<const Set*> initialized;
    std::vector<Heard> sets;
    std::vector<Heard> builds;
};

}  // namespace rollworks::testing
