// One frame of the loop with many behaviours, and with many tasks waiting that are not due:
// the per-behaviour dispatch cost, and proof that waiting tasks cost nothing until due.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace rollworks {
namespace {

struct Ticker : Behaviour {
    int frames = 0;
    void OnFrame() override { ++frames; }
};

struct Sleeper : Behaviour {};

Task SleepLong() {
    co_await Seconds(1e9f);
}

void BM_FrameDispatch(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int waitingTasks = static_cast<int>(state.range(1));
    Time::Reset();
    TaskScheduler::Reset();
    FrameLoop loop;
    auto scene = std::make_unique<Scene>("bench");
    Scene& s = *scene;
    loop.SetScene(std::move(scene));
    for (int i = 0; i < behaviours; ++i) s.CreateNode("t").AddComponent<Ticker>();
    auto& sleeper = s.CreateNode("sleeper").AddComponent<Sleeper>();
    for (int i = 0; i < waitingTasks; ++i) sleeper.StartTask(SleepLong());
    loop.Step(1.0f / 60);
    for (auto _ : state) loop.Step(1.0f / 60);
    // A frame walks the behaviours for the frame hook, the late hook and (5 frames in 6 at
    // 60 frames per second) one physics step.
    if (behaviours > 0)
        state.counters["per_behaviour_frame"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    loop.Shutdown();
    TaskScheduler::Reset();
}

BENCHMARK(BM_FrameDispatch)->Args({10000, 0})->Args({10000, 10000})->Args({0, 10000})->Args({0, 0});

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
