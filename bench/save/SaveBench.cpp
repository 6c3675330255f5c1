// Writing and reading a well-advanced save (5 sets of 10 builds) to and from memory: the cost the game pays on
// every immediate save and once at start, without the file system.
#include <benchmark/benchmark.h>

#include "LateGameSave.h"
#include "game/core/SaveFileFormat.h"
#include "nrbf/Reader.h"

namespace rollworks {
namespace {

void BM_WriteSave(benchmark::State& state) {
    const SaveData save = LateGameSave();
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
    const auto bytes = EncodeSave(LateGameSave());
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
    const auto bytes = EncodeSave(LateGameSave());
    for (auto _ : state) {
        auto records = nrbf::ReadRecords(bytes);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadRecordsOnly);

// The general stream reader, which builds the whole object graph (what tools and tests read with).
void BM_ReadStreamOnly(benchmark::State& state) {
    const auto bytes = EncodeSave(LateGameSave());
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
