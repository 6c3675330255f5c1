// The interface reactions that walk more than one object: a build change recolouring the
// progress row (with its read of the saved unlocks), and a sound toggle muting every active
// audio source of the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/feedback/SettingMenu.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

// An empty data folder of its own, so the save layer reads no real record.
struct EmptyDataFolder {
    EmptyDataFolder() {
        path = std::filesystem::temp_directory_path() / "rollworks-bench-settings-progress";
        std::filesystem::create_directories(path);
        SaveSystem::SetDataFolder(path);
    }
    ~EmptyDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void BM_ProgressRowOnBuildChange(benchmark::State& state) {
    EmptyDataFolder folder;
    const int indicators = static_cast<int>(state.range(0));
    Scene scene("bench");
    scene.BeginLoad();
    Node& sets = scene.CreateNode("Sets");
    auto& manager = sets.AddComponent<LevelSetManager>();
    manager.getItemsFromChildren = true;
    manager.initOnStart = false;
    Node& setNode = sets.CreateChild("Set");
    Set& set = setNode.AddComponent<Set>();
    set.getItemsFromChildren = true;
    for (int b = 0; b < indicators; ++b) setNode.CreateChild("Build " + std::to_string(b)).AddComponent<Build>();
    Node& row = scene.CreateNode("Progress");
    auto& ui = row.AddComponent<LevelProgressUi>();
    ui.levelSetManager = &manager;
    for (int i = 0; i < indicators; ++i)
        ui.imagesIndicators.emplace_back(&row.CreateChild("Indicator").AddComponent<Image>());
    scene.EndLoad();
    manager.Initialize();
    // Every build unlocked: the whole row is recoloured on each change.
    SaveAndLoadManager::LoadCompletedBuildsInTheSet(0, 1);
    SaveAndLoadManager::saveData = true;
    SaveAndLoadManager::SaveCompletedBuildsInTheSet(0, indicators - 1);
    int build = 0;
    for (auto _ : state) {
        set.onCurrentItemChanged.Invoke(build, 0, nullptr);
        build = (build + 1) % indicators;
    }
    state.SetItemsProcessed(state.iterations() * indicators);
    scene.Unload();
}
BENCHMARK(BM_ProgressRowOnBuildChange)->Arg(5)->Arg(20);

void BM_SoundToggle(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    Scene scene("bench");
    scene.BeginLoad();
    scene.CreateNode("Audio").AddComponent<AudioManager>();
    // A scene of some size: the sources sit among plain nodes, as sound nodes do.
    for (int i = 0; i < sources; ++i) {
        Node& group = scene.CreateNode("Group " + std::to_string(i));
        for (int k = 0; k < 4; ++k) group.CreateChild("Plain");
        group.CreateChild("Sound").AddComponent<AudioSource>();
    }
    Node& canvas = scene.CreateNode("Canvas");
    auto& sound = canvas.CreateChild("Sound").AddComponent<Button>();
    auto& menu = canvas.AddComponent<SettingMenu>();
    menu.soundButton = &sound;
    menu.soundImageIconIndicator = &canvas.CreateChild("Icon").AddComponent<Image>();
    menu.onIcon = "on";
    menu.offIcon = "off";
    scene.EndLoad();
    for (auto _ : state) sound.Click();
    state.SetItemsProcessed(state.iterations() * sources);
    scene.Unload();
}
BENCHMARK(BM_SoundToggle)->Arg(10)->Arg(200);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
