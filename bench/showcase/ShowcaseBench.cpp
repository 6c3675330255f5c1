// The income paths that run often: the estimate rewrites its label every frame, and every
// build change stores the left build's income and restarts the payment task.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/AccumulateBuildScore.h"
#include "game/economy/GainPerSecond.h"

namespace rollworks {
namespace {

// One frame update of the estimate with a known lap time: the formula, and the money text
// when the value changed every frame (1) or stays (0).
void BM_GainEstimateFrame(benchmark::State& state) {
    const float change = static_cast<float>(state.range(0));
    Scene scene("bench");
    scene.BeginLoad();
    Node& ui = scene.CreateNode("ui");
    auto& gps = ui.AddComponent<GainPerSecond>();
    gps.gainText = &ui.CreateChild("gps").AddComponent<Text>();
    scene.EndLoad();
    gps.firstGainOneLapTime = 4;
    gps.totalBallsValue = 40;
    gps.buildPiecesMultiplier = 2.5f;
    for (auto _ : state) {
        gps.OnFrame();
        gps.totalBallsValue += change;
        benchmark::DoNotOptimize(gps.gainText->text.data());
    }
}
BENCHMARK(BM_GainEstimateFrame)->Arg(1)->Arg(0);

// Storing a left build's income in a list of `range` builds, without writing the file.
void BM_StoreLeftBuild(benchmark::State& state) {
    SaveAndLoadManager::saveData = false;
    Scene scene("bench");
    scene.BeginLoad();
    auto& accumulator = scene.CreateNode("ui").AddComponent<AccumulateBuildScore>();
    scene.EndLoad();
    const int builds = static_cast<int>(state.range(0));
    int index = 0;
    for (auto _ : state) {
        accumulator.AddToGPSList(12.5f, index);
        index = (index + 1) % builds;
    }
}
BENCHMARK(BM_StoreLeftBuild)->Arg(8)->Arg(64);

}  // namespace
}  // namespace rollworks
BENCHMARK_MAIN();
