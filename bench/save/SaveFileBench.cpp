// Saving to and loading from the data folder as the game does (SaveSystem: encode, temporary
// file, fsync, rename, folder fsync), on the disk and on a memory file system where fsync
// returns at once. The save runs on the frame that asks for it, so its time is that frame's
// extra cost; the figures give the median, the 99th percentile and the slowest save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "LateGameSave.h"
#include "game/core/SaveSystem.h"

namespace rollworks {
namespace {

// A fresh folder under the disk's or the memory file system's temporary folder.
std::filesystem::path BenchFolder(bool memory) {
    const std::filesystem::path base =
        memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("rollworks-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

const char* FolderLabel(bool memory) {
    return memory ? "memory file system" : "disk";
}

void ReportSpread(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}

// Arg 0: 0 on the disk, 1 on the memory file system; arg 1: sets of 10 builds in the save;
// arg 2: 1 when the file is written beside the game (what the game does), 0 when the save
// returns only once the file is on disk.
void BM_SaveGameToFolder(benchmark::State& state) {
    const bool memory = state.range(0) == 1;
    const bool background = state.range(2) == 1;
    if (memory && !std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no memory file system at /dev/shm");
        return;
    }
    const std::filesystem::path folder = BenchFolder(memory);
    SaveSystem::SetDataFolder(folder);
    SaveSystem::Unload();
    SaveSystem::saved_data = {};
    SaveSystem::SetBackgroundWrites(background);
    const SaveData save = LateGameSave(static_cast<int>(state.range(1)));
    const auto player = *save.saved_games.Find("player");
    SaveSystem::Save("player", player);  // the folder exists from here on, as in play
    std::vector<double> micros;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        SaveSystem::Save("player", player);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    SaveSystem::SetBackgroundWrites(false);
    ReportSpread(state, micros);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(SaveSystem::SaveFilePath()));
    state.SetLabel(std::string(FolderLabel(memory)) + (background ? ", beside the game" : ", in the call"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveGameToFolder)->ArgsProduct({{0, 1}, {5, 20}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);

// Reading the save file at start: the whole file, decoded.
void BM_LoadGameFromFolder(benchmark::State& state) {
    const bool memory = state.range(0) == 1;
    const std::filesystem::path folder = BenchFolder(memory);
    SaveSystem::SetDataFolder(folder);
    SaveSystem::Unload();
    SaveSystem::saved_data = {};
    const SaveData save = LateGameSave(static_cast<int>(state.range(1)));
    SaveSystem::Save("player", *save.saved_games.Find("player"));
    for (auto _ : state) {
        SaveSystem::Unload();
        benchmark::DoNotOptimize(SaveSystem::Load("player"));
    }
    state.SetLabel(FolderLabel(memory));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadGameFromFolder)->ArgsProduct({{0, 1}, {5, 20}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rollworks
