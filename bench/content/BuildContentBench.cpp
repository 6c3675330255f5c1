// What the builds cost at start-up and when a set's scene is built: expanding every layout of
// the game into its template and meshes (or into its template alone, as the game starts),
// making the geometry of one set's builds, and instantiating the largest build into a live
// scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/BuildGeometry.h"
#include "content/BuildLayouts.h"
#include "content/GameContent.h"
#include "engine/core/Clone.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderModule.h"
#include "game/balls/BallComponents.h"
#include "game/economy/GainTextComponents.h"
#include "game/track/TrackComponents.h"

namespace rollworks {
namespace {

const std::string kAssets = ROLLWORKS_SOURCE_DIR "/assets";

void Register() {
    RegisterPathComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterBallComponents();
    RegisterTrackComponents();
    RegisterGainTextComponents();
}

void BM_ExpandEveryBuild(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        TemplateLibrary templates(kAssets + "/templates");
        const std::string error = ExpandBuildLayouts(kAssets + "/builds", templates);
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(templates.store().roots().size());
    }
}
BENCHMARK(BM_ExpandEveryBuild)->Unit(benchmark::kMillisecond);

void BM_ExpandEveryBuildIntoItsTemplateAlone(benchmark::State& state) {
    Register();
    for (auto _ : state) {
        TemplateLibrary templates(kAssets + "/templates");
        BuildGeometry geometry(templates);
        const std::string error = ExpandBuildLayouts(kAssets + "/builds", templates, geometry);
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(templates.store().roots().size());
    }
}
BENCHMARK(BM_ExpandEveryBuildIntoItsTemplateAlone)->Unit(benchmark::kMillisecond);

// The four builds of the first set in a scene without sets, so all are on show: their meshes
// and surfaces made on the helper threads and handed over (then let go again, untimed).
void BM_MakeTheFirstSetsGeometry(benchmark::State& state) {
    Register();
    TemplateLibrary templates(kAssets + "/templates");
    BuildGeometry geometry(templates);
    if (const std::string error = ExpandBuildLayouts(kAssets + "/builds", templates, geometry); !error.empty())
        state.SkipWithError(error.c_str());
    Scene shown("Bench"), empty("Empty");
    Scene::SetActive(&shown);
    for (int build = 1; build <= 4; ++build) {
        const TemplateResult made = templates.Get("builds/set1/build" + std::to_string(build));
        if (!made.ok()) state.SkipWithError("no build of set 1");
        if (made.ok()) Instantiate(*made.root, glm::vec3(40.0f * build, 0, 0), glm::quat(1, 0, 0, 0));
    }
    for (auto _ : state) {
        geometry.Prepare(shown);
        geometry.Finish();
        state.PauseTiming();
        geometry.Prepare(empty);
        state.ResumeTiming();
    }
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_MakeTheFirstSetsGeometry)->Unit(benchmark::kMillisecond);

void BM_InstantiateLargestBuild(benchmark::State& state) {
    Register();
    TemplateLibrary templates(kAssets + "/templates");
    if (const std::string error = LoadGameContent(kAssets, templates); !error.empty())
        state.SkipWithError(error.c_str());
    const TemplateResult build = templates.Get("builds/set3/build4");
    if (!build.ok()) state.SkipWithError("no builds/set3/build4");
    Scene scene("Bench");
    Scene::SetActive(&scene);
    for (auto _ : state) {
        Node* copy = Instantiate(*build.root, glm::vec3(0), glm::quat(1, 0, 0, 0));
        state.PauseTiming();
        Destroy(*copy);
        scene.FreeDestroyed();
        state.ResumeTiming();
    }
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_InstantiateLargestBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
