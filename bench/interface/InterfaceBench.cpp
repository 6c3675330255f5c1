// Per-frame costs of the platform modules the game leans on every frame: laying out and
// hit-testing the interface, advancing animation controllers, and the camera brain.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace rollworks {
namespace {

// A canvas with `count` images in panels of ten, as a busy game screen has.
void BuildInterface(Scene& scene, int count) {
    // One root canvas holds every panel, so a single query has the whole tree to consider.
    Node& root = scene.CreateNode("Canvas");
    root.AddComponent<UiRect>();
    root.AddComponent<Canvas>();
    // The panel count rounds up, and the inner loop's second condition leaves the remainder in the
    // last panel: 50 images make 5 full panels, while 45 would make 4 full ones and one of five.
    for (int panel = 0; panel * 10 < count; ++panel) {
        Node& p = root.CreateChild("Panel");
        UiRect& pr = p.AddComponent<UiRect>();
        pr.anchorMin = {0, 0};
        pr.anchorMax = {1, 0};
        pr.sizeDelta = {0, 150};
        // Panels are 150 high and sit 160 apart, which leaves a gap of 10 between neighbours.
        pr.anchoredPosition = {0, 100.0f + 160.0f * panel};
        for (int i = 0; i < 10 && panel * 10 + i < count; ++i) {
            Node& n = p.CreateChild("Icon");
            UiRect& r = n.AddComponent<UiRect>();
            // Both anchors meet at the middle of one tenth of the panel's width: 0.05 for icon 0,
            // 0.95 for icon 9.
            r.anchorMin = r.anchorMax = {0.1f * i + 0.05f, 0.5f};
            r.sizeDelta = {90, 90};
            n.AddComponent<Image>();
        }
    }
}

// Each iteration is one query at the middle of the 1080 by 1920 screen. Items are counted as
// images, so the rates for 50 and 200 show how the cost grows per image.
void BM_InterfaceRaycast(benchmark::State& state) {
    Scene scene("bench");
    Scene::SetActive(&scene);
    Input::SetScreenSize({1080, 1920});
    BuildInterface(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiEventSystem::IsPointOverInterface({540, 960}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The scene is a local, so the active pointer is cleared before it goes out of scope.
    Scene::SetActive(nullptr);
}
BENCHMARK(BM_InterfaceRaycast)->Arg(50)->Arg(200);

void BM_AnimationAdvance(benchmark::State& state) {
    Scene scene("bench");
    std::string error;
    auto clip = AnimationClip::Parse(R"({"length": 2, "loop": true, "curves": [
        {"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 1, 0]}]},
        {"path": "Lid", "property": "rotation", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 180, 0]}]}]})",
                                     "bench.json", error);
    std::vector<AnimationController*> controllers;
    for (int i = 0; i < state.range(0); ++i) {
        Node& box = scene.CreateNode("Box");
        // Both curves of the clip name "Lid" as their path, so each box needs a child of that name
        // to be moved.
        box.CreateChild("Lid");
        AnimationController& c = box.AddComponent<AnimationController>();
        c.AddState("spin", clip);
        c.Play("spin");
        controllers.push_back(&c);
    }
    for (auto _ : state)
        for (AnimationController* c : controllers) c->Advance(1.0f / 60);
    // An item is one controller advanced by one frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationAdvance)->Arg(10);

void BM_CameraBrainBlend(benchmark::State& state) {
    Scene scene("bench");
    Node& main = scene.CreateNode("Main");
    main.AddComponent<Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    brain.blendTime = 1e9f;  // a blend that never ends: the costly path every frame
    scene.CreateNode("A").AddComponent<VirtualCamera>();
    // This update runs while A is the only virtual camera, so that B's arrival is a change of view
    // to blend. Without it the brain would meet both cameras at once.
    brain.UpdateBrain(0.016f);
    scene.CreateNode("B").AddComponent<VirtualCamera>().node().SetWorldPosition({5, 0, 0});
    for (auto _ : state) brain.UpdateBrain(0.016f);
}
BENCHMARK(BM_CameraBrainBlend);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
