// Writing and reading a well-advanced save (5 sets of 10 builds) to and from memory: the cost the game pays on
// every immediate save and once at start, without the file system.
#include <benchmark/benchmark.h>

#include "game/core/SaveFileFormat.h"
#include "nrbf/Reader.h"

namespace rollworks {
namespace {

SaveData AdvancedSave() {
    auto p = std::make_shared<PlayerData>();
    p->unique_ids->Insert("tutorialGate", 1);
    p->currentScore = 4.5e6f;
    p->currentSetIndex = 4;
    p->currentBuildIndex = 9;
    for (int s = 0; s < 5; ++s) {
        p->buildCompletedOnSets.push_back(9);
        p->buildPiecesIndexes.emplace_back();
        BallsInSet set;
        for (int b = 0; b < 10; ++b) {
            p->buildPiecesIndexes.back().push_back(20 + b);
            BallsInBuild build;
            for (int level = 1; level < 1 + (s + b) % 6; ++level) {
                (*build.ballTypesInBuildDictionary)[static_cast<BallType>(level)] = 2 + level;
            }
            set.ballsInBuildsList.push_back(build);
            p->accumulatedGPSInBuildsList->push_back(12.5f * static_cast<float>(s * 10 + b));
        }
        p->ballsInSetsList.push_back(set);
    }
    p->ballsCount = 38;
    p->mergeCount = 21;
    p->tutoDone = true;
    p->showUnboxing = false;
    SaveData d;
    d.saved_games.Insert("player", p);
    d.last_save = "player";
    return d;
}

void BM_WriteSave(benchmark::State& state) {
    const SaveData save = AdvancedSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = EncodeSave(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSave);

void BM_ReadSave(benchmark::State& state) {
    const auto bytes = EncodeSave(AdvancedSave());
    for (auto _ : state) {
        auto save = DecodeSave(bytes);
        if (!save) state.SkipWithError(save.error().c_str());
        benchmark::DoNotOptimize(save);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSave);

// The records pass that reading a save rests on: parsing and reference checks, without the mapping.
void BM_ReadRecordsOnly(benchmark::State& state) {
    const auto bytes = EncodeSave(AdvancedSave());
    for (auto _ : state) {
        auto records = nrbf::ReadRecords(bytes);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadRecordsOnly);

// The general stream reader, which builds the whole object graph (what tools and tests read with).
void BM_ReadStreamOnly(benchmark::State& state) {
    const auto bytes = EncodeSave(AdvancedSave());
    for (auto _ : state) {
        auto graph = nrbf::Read(bytes);
        benchmark::DoNotOptimize(graph);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadStreamOnly);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
