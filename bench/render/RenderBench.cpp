// Drawing the showcase: draw calls as the ball count grows (they must not), the CPU time to
// build the frame's draw lists, and whole frames on an offscreen OpenGL context (Mesa's
// software renderer unless the machine has a GPU) at the window's default 540 x 960, with and
// without multisampling, with the median and 99th percentile frame times reported.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/FramePacket.h"
#include "app/FrameRenderer.h"
#include "app/GameSession.h"
#include "app/GlRenderer.h"
#include "app/UiDrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteAtlas.h"

namespace rollworks {
namespace {

constexpr glm::vec2 kScreen{540, 960};

// The showcase running in a session, with `balls` balls in all (200 are authored).
struct Showcase {
    GameSession session;
    explicit Showcase(int balls) {
        setenv("ROLLWORKS_ASSETS", ROLLWORKS_SOURCE_DIR "/assets", 0);
        Input::SetScreenSize(kScreen);
        Options options;
        options.scene = "showcase";
        std::string error;
        if (!session.Start(options, error)) throw std::runtime_error(error);
        Scene& scene = *session.loop().scene();
        for (int i = 200; i < balls; ++i) {
            Node& ball = scene.CreateNode("Extra Ball");
            ball.SetWorldPosition({static_cast<float>(i % 40) * 0.3f - 6, 0.3f + static_cast<float>(i / 1600),
                                   static_cast<float>(i / 40 % 40) * 0.3f - 8});
            ball.SetLocalScale(glm::vec3(0.25f));
            ball.AddComponent<MeshHolder>().mesh = "primitive:sphere";
            ball.AddComponent<MeshRenderer>().SetMaterial("ShowcaseLvl" + std::to_string(i % 5 + 1));
        }
        for (int i = 0; i < 120; ++i) session.loop().Step(1.0f / 60.0f);  // two seconds in, as the screenshot
    }
};

void BM_DrawListBuild(benchmark::State& state) {
    Showcase showcase(static_cast<int>(state.range(0)));
    SceneDrawList scene;
    UiDrawList ui;
    const Camera& camera = *Camera::Main();
    for (auto _ : state) {
        scene.Build(camera, kScreen, GlyphAtlas::Shared(), SpriteAtlas::Shared());
        ui.Build(*Scene::Active(), GlyphAtlas::Shared(), SpriteAtlas::Shared());
        benchmark::DoNotOptimize(scene.opaque.data());
    }
    // The interface adds one draw call per run of sprites or glyphs.
    state.counters["draw_calls"] = scene.DrawCallCount() + RunCount(ui.vertices);
    state.counters["balls"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DrawListBuild)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A hidden window's OpenGL 3.3 context; the offscreen driver needs no display.
struct OffscreenContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    OffscreenContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // as the game's window: drawn into without multisampling
        window = SDL_CreateWindow("bench", 0, 0, static_cast<int>(kScreen.x), static_cast<int>(kScreen.y),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    ~OffscreenContext() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// CPU time of the whole process, every thread (the software renderer's included): on a
// loaded machine this varies less than wall time.
double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The value below which `fraction` of the samples lie (the median at 0.5).
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void BM_GpuFrame(benchmark::State& state) {
    OffscreenContext gl;
    if (!gl.context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GlRenderer renderer(ROLLWORKS_SOURCE_DIR "/assets");
    std::string error;
    if (!renderer.Init(error, static_cast<int>(state.range(1)))) {
        state.SkipWithError(error.c_str());
        return;
    }
    Showcase showcase(static_cast<int>(state.range(0)));
    FramePacket packet;
    FrameRenderer frame([&packet]() -> FramePacket& { return packet; });
    std::vector<double> frames, submits;
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame.OnDraw();
        renderer.Draw(packet);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        submits.push_back(std::chrono::duration<double, std::milli>(submitted - start).count());
    }
    state.counters["cpu_ms_per_frame"] =
        (ProcessCpuMilliseconds() - cpuBefore) / static_cast<double>(std::max<std::size_t>(1, frames.size()));
    state.counters["median_frame_ms"] = Percentile(frames, 0.5);
    state.counters["p99_frame_ms"] = Percentile(frames, 0.99);
    state.counters["median_submit_ms"] = Percentile(submits, 0.5);
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["samples"] = renderer.samples();
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = threads ? std::atof(threads) : 0;
}
// Arguments: balls, samples per pixel (1 as the game draws on a software renderer, 4 as on a GPU).
BENCHMARK(BM_GpuFrame)
    ->Args({200, 1})
    ->Args({200, 4})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
