// The pricing paths that run often: every gain gate a ball passes changes the money, which the
// pricing manager answers by evaluating every purchase button and the box button; every ball
// made (bought, merged, restored) asks the registry for its value.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataAssetFile.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/balls/BallTypeHandler.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/BallTypeBalancer.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/economy/TweakablesManager.h"

namespace rollworks {
namespace {

template <class T>
T& MakeButton(Scene& scene, const std::string& name) {
    Node& node = scene.CreateNode(name);
    T& button = node.AddComponent<T>();
    button.button = &node.AddComponent<Button>();
    return button;
}

// A gain of 1 with four purchase buttons and the box button, none of whose flags changes:
// through the wallet (its label text, the saved record's mark, the event), or the pricing
// manager's evaluation alone.
void BM_GainEvaluatedByThePricingManager(benchmark::State& state) {
    const bool throughWallet = state.range(0) == 1;
    SaveAndLoadManager::saveData = false;
    Scene scene("bench");
    scene.BeginLoad();
    auto& wallet = scene.CreateNode("wallet").AddComponent<ScoreManager>();
    wallet.testMode = true;
    auto& pricing = scene.CreateNode("pricing").AddComponent<ButtonPricingManager>();
    pricing.scoreManager = &wallet;
    auto& addBalls = MakeButton<IncreaseInteractableButton>(scene, "addBalls");
    auto& merge = MakeButton<IncreaseInteractableButton>(scene, "merge");
    auto& bricks = MakeButton<RangedInteractableButton>(scene, "bricks");
    auto& unlock = MakeButton<RangedInteractableButton>(scene, "unlock");
    Node& boxNode = scene.CreateNode("box");
    auto& box = boxNode.AddComponent<NewBoxButton>();
    box.button = &boxNode.AddComponent<Button>();
    pricing.newBoxeButton = &box;
    scene.EndLoad();

    addBalls.SetButtonData({1000000000, 1});
    merge.SetButtonData({1000000000, 1});
    for (RangedInteractableButton* ranged : {&bricks, &unlock}) {
        ranged->minPrice = 1000000000;
        ranged->maxPrice = 2000000000;
        ranged->SetCurrentCount(0, 5);
        ranged->LoadButton();
    }
    box.SetCurrentPrice(2000000000);
    if (throughWallet)
        for (auto _ : state) wallet.IncreaseScore(1);
    else
        for (auto _ : state) pricing.ScoreManager_onScoreValueChanged(&wallet, 1);
    benchmark::DoNotOptimize(wallet.score);
    scene.Unload();
}
BENCHMARK(BM_GainEvaluatedByThePricingManager)->ArgName("throughWallet")->Arg(1)->Arg(0);

// The creation hook of a ball's balancer: the registry's lookup and the walk of a ten-level
// table to the last level.
void BM_BallValueFromTheTable(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rollworks-pricing-bench";
    std::filesystem::create_directories(folder / "data");
    {
        std::ofstream file(folder / "data/tweakables.json");
        file << R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": [)";
        for (int level = 1; level <= 10; ++level)
            file << (level > 1 ? ", " : "") << R"({"ballType": "Lvl)" << level << R"(", "value": )" << level << "}";
        file << "]}}";
    }
    DataAssetFile::SetFolder(folder);
    Scene scene("bench");
    scene.BeginLoad();
    scene.CreateNode("tweakables").AddComponent<TweakablesManager>();
    Node& ball = scene.CreateNode("ball");
    auto& handler = ball.AddComponent<BallTypeHandler>();
    handler.ballType = BallType::Lvl10;
    auto& balancer = ball.AddComponent<BallTypeBalancer>();
    balancer.typeHandler = &handler;
    scene.EndLoad();
    if (handler.value != 10) state.SkipWithError("the table did not load");

    for (auto _ : state) balancer.OnCreate();
    benchmark::DoNotOptimize(handler.value);
    scene.Unload();
    TweakablesManager::Instance = nullptr;
    DataAssetFile::SetFolder("assets");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BallValueFromTheTable);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
