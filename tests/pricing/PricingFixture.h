// The purchase part of a game scene: the save manager, the wallet, the progression (sets of
// builds, initialised by hand as the game flow does), the five purchase buttons with their
// controls and labels, and the pricing manager that pays for them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/LevelTweaks.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/NewBoxesPrices.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/LoopFixture.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

class PricingFixture : public LoopFixture {
protected:
    // The record as a run would find it.
    static void Seed(int setIndex, int buildIndex) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveCurrentSetIndex(setIndex);
        SaveAndLoadManager::SaveCurrentBuildIndex(buildIndex);
        SaveAndLoadManager::SaveShowUnboxing(false);
    }

    // Builds the scene in one load, so that every creation hook runs in execution order.
    // `extra` adds nodes to the load before the hooks run.
    void MakeScene(float money, int sets = 3, int builds = 4, const std::function<void()>& extra = {}) {
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        wallet = &scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        wallet->testMode = true;
        wallet->testScore = money;

        levelSets = MakeLevelSets(*scene, SetNames(sets), [&](Node& setNode, int) {
                        for (int b = 0; b < builds; ++b)
                            setNode.CreateChild("Build " + std::to_string(b)).AddComponent<Build>();
                    }).manager;

        addBalls = &MakeButton<IncreaseInteractableButton>("AddBalls");
        merge = &MakeButton<IncreaseInteractableButton>("Merge");
        addBricks = &MakeButton<RangedInteractableButton>("AddBricks");
        newBuild = &MakeButton<RangedInteractableButton>("NewBuild");
        Node& boxNode = scene->CreateNode("NewBox");
        box = &boxNode.AddComponent<NewBoxButton>();
        box->button = &boxNode.AddComponent<Button>();
        box->priceText = &boxNode.CreateChild("price").AddComponent<Text>();
        box->onInteract.AddListener([this] { ++boxActions; });
        if (extra) extra();

        pricing = &scene->CreateNode("Pricing").AddComponent<ButtonPricingManager>();
        pricing->levelSetManager = levelSets;
        pricing->addBallsButton = addBalls;
        pricing->mergeButton = merge;
        pricing->addBricksButton = addBricks;
        pricing->newBuildButton = newBuild;
        pricing->newBoxeButton = box;
        pricing->scoreManager = wallet;
        scene->EndLoad();
    }

    template <class T>
    T& MakeButton(const std::string& name, bool active = true) {
        Node& node = scene->CreateNode(name);
        node.SetActive(active);
        T& button = node.AddComponent<T>();
        button.button = &node.AddComponent<Button>();
        button.priceText = &node.CreateChild("price").AddComponent<Text>();
        button.onInteract.AddListener([this, &button] { actions.push_back(&button); });
        return button;
    }

    // Level data in which every number says where it came from: set s, build b.
    static std::shared_ptr<LevelTweaks> Levels(int sets, int builds) {
        std::vector<LevelDataSo> levels;
        for (int s = 0; s < sets; ++s) {
            LevelDataSo level;
            for (int b = 0; b < builds; ++b)
                level.setPieceBuilds.push_back({{1000 * s + 100 * b, 1000 * s + 100 * b + 50}});
            level.newBuild = {1000 * s + 10, 1000 * s + 20};
            level.addBalls = {1000 * s + 1, 2};
            level.merge = {1000 * s + 2, 3};
            levels.push_back(level);
        }
        return std::make_shared<LevelTweaks>(std::move(levels));
    }

    void SetMoney(float money) {
        wallet->score = money;
        wallet->IncreaseScore(0);
    }
    static bool Interactable(const InteractableButton& button) { return button.GetInternalButton()->IsInteractable(); }
    bool BoxInteractable() const { return box->button->IsInteractable(); }

    SaveFolder folder;
    ScoreManager* wallet = nullptr;
    LevelSetManager* levelSets = nullptr;
    IncreaseInteractableButton* addBalls = nullptr;
    IncreaseInteractableButton* merge = nullptr;
    RangedInteractableButton* addBricks = nullptr;
    RangedInteractableButton* newBuild = nullptr;
    NewBoxButton* box = nullptr;
    ButtonPricingManager* pricing = nullptr;
    std::vector<InteractableButton*> actions;  // every onInteract, in order
    int boxActions = 0;
};

}  // namespace rollworks::testing
