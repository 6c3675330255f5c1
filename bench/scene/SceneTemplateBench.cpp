// Instantiating a template of 20 nodes and 30 components (values, internal and external
// references, persistent bindings) into a live scene, and loading the same content as a scene
// file. Target: under 50 µs per instance.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Clone.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "scene/SceneComponents.h"

namespace rollworks {
namespace {

// Rig with 19 parts: P0..P9 under the root, P10..P18 under P0..P8. P0..P9 hold a manager and
// a worker bound to it; P10..P18 and the root hold a component of plain values.
std::string PartText(int i, const std::string& children) {
    const std::string name = "P" + std::to_string(i);
    const std::string path = i < 10 ? "Rig/" + name : "Rig/P" + std::to_string(i - 10) + "/" + name;
    std::string components;
    if (i < 10) {
        components = R"({"type": "Manager", "fields": {"worker": ")" + path + R"(", "presses": 3}},
            {"type": "Worker", "fields": {"manager": ")" +
                     path + R"(", "part": "Rig", "shared": {"template": "Shared"},
             "speed": 4, "onTap": [{"target": ")" +
                     path + R"(", "component": "Manager", "method": "BTN_Press"}],
             "onValue": [{"target": ")" +
                     path + R"(", "component": "Manager", "method": "BE_Amount"}]}})";
    } else {
        components = R"({"type": "Everything", "fields": {"count": 5, "text": "part", "offset": [1, 2, 3],
             "tint": "#ff8000", "level": "Lvl2", "growable": [1, 2, 3], "nodes": ["Rig", ")" +
                     path + R"("],
             "tuning": {"count": 2, "steps": [1, 2]}}})";
    }
    return R"({"name": ")" + name + R"(", "position": [1, 0, 0], "components": [)" + components +
           R"(], "children": [)" + children + "]}";
}

std::string RigText() {
    std::string parts;
    for (int i = 0; i < 10; ++i) parts += (i ? ",\n" : "") + PartText(i, i < 9 ? PartText(i + 10, "") : "");
    return R"({"nodes": [{"name": "Rig", "components": [{"type": "Everything", "fields": {"count": 1}}],
        "children": [)" +
           parts + "]}]}";
}

std::size_t CountNodes(const Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.children()) count += CountNodes(*child);
    return count;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    testing::RegisterSceneTestComponents();
    TemplateLibrary templates;
    templates.Add("Shared", R"({"nodes": [{"name": "Shared"}]})");
    const TemplateResult rig = templates.Add("Rig", RigText());
    if (!rig.ok()) {
        state.SkipWithError(rig.error.ToString().c_str());
        return;
    }
    std::size_t components = 0;
    std::vector<Component*> all;
    rig.root->GetComponentsInChildren(all, true);
    components = all.size();

    // Each copy is freed outside the timing right after it is made, so the heap stays as warm
    // as in a running game instead of handing pages back and faulting them in again.
    // The copies go to the active scene, which is live: their hooks run as in the game.
    Scene scene("bench");
    Scene::SetActive(&scene);
    for (auto _ : state) {
        Node* copy = Instantiate(*rig.root, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        state.PauseTiming();
        if (!copy || &copy->scene() != &scene) {
            state.SkipWithError("the copy is not in the active scene");
            break;
        }
        Destroy(*copy);
        scene.FreeDestroyed();
        state.ResumeTiming();
    }
    scene.Unload();
    Scene::SetActive(nullptr);
    state.counters["nodes"] = static_cast<double>(CountNodes(*rig.root));
    state.counters["components"] = static_cast<double>(components);
}

void BM_LoadSceneFile(benchmark::State& state) {
    testing::RegisterSceneTestComponents();
    TemplateLibrary templates;
    templates.Add("Shared", R"({"nodes": [{"name": "Shared"}]})");
    const std::string text = RigText();
    for (auto _ : state) {
        Scene scene("bench");
        const SceneLoadResult result = SceneFile::LoadText(text, "Rig.json", scene, templates);
        if (!result.ok()) {
            state.SkipWithError(result.error.ToString().c_str());
            break;
        }
        state.PauseTiming();
        scene.Unload();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
