// The game in the browser: the page's address query read as the command line, the save
// folder already read from IndexedDB (web-pre.js), then one frame per animation frame.
// "?bench=hotloop&balls=N" runs the hot-loop bench instead and prints its line;
// "?bench=window&balls=N" plays the benches' save of N balls, drawn, for the page's frame times.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/OpenAlAudioBackend.h"
#include "app/SeededRun.h"
#include "app/StartClock.h"
#include "app/bench/BenchSave.h"
#include "app/bench/HotLoop.h"
#include "app/web/WebFrame.h"
#include "app/web/WebSaveStore.h"
#include "content/SideBySide.h"
#include "engine/audio/AudioDevice.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/SaveSystem.h"

namespace rollworks {
namespace {

EM_JS(char*, PageQuery, (), { return allocateUTF8(location.search); });

EM_JS(void, ShowError, (const char* message), {
    const text = UTF8ToString(message);
    if (Module.rollworksError) Module.rollworksError(text);
});

EM_JS(void, FirstFrameShown, (), {
    if (Module.rollworksFirstFrame) Module.rollworksFirstFrame();
});

std::unique_ptr<WebFrame>& Game() {
    static std::unique_ptr<WebFrame> game;
    return game;
}

void Frame() {
    static bool first = true;
    Game()->Run(emscripten_get_now());
    if (first) {
        first = false;
        FirstFrameShown();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (Game()) Game()->SetHidden(event->hidden);
    return false;
}

int RunHotLoopBench(const HotLoopOptions& options) {
    for (const long balls : BenchBallCounts(options.balls))
        std::cout << HotLoopLine(RunHotLoop(static_cast<int>(balls), options.steps)) << std::endl;
    std::cout << "rollworks: bench finished" << std::endl;
    return 0;
}

// "?bench=window&balls=N": the game from the benches' save of N balls on the first build of
// the second set, drawn frame by frame as a player sees it, for the page's frame times.
struct FrameBench {
    std::unique_ptr<BenchRun> run;
    BallSpawnManager* spawner = nullptr;
};

// The page's frame bench without --balls: the count the frame figures are quoted at.
constexpr long kFrameBenchBalls = 100;

FrameBench& Bench() {
    static FrameBench bench;
    return bench;
}

int Fail(const std::string& why) {
    std::cerr << "rollworks: " << why << std::endl;
    ShowError(why.c_str());
    return 1;
}

}  // namespace
}  // namespace rollworks

// For the browser tests: where a press lands on a control, as "x y" in page pixels from the
// canvas's top left, or "" when it is not pressable.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rollworks_press_point(const char* control) {
    static std::string text;
    text.clear();
    if (auto& game = rollworks::Game())
        if (const auto at = game->PressPoint(control)) text = std::to_string(at->x) + " " + std::to_string(at->y);
    return text.c_str();
}

// For the browser tests: "from-x from-y to-x to-y" of a drag that places the pad's brick, or "".
extern "C" EMSCRIPTEN_KEEPALIVE const char* rollworks_brick_drag(int attempt) {
    static std::string text;
    text.clear();
    if (auto& game = rollworks::Game())
        if (const auto drag = game->BrickDrag(attempt))
            text = std::to_string(drag->x) + " " + std::to_string(drag->y) + " " + std::to_string(drag->z) + " " +
                   std::to_string(drag->w);
    return text.c_str();
}

// The page is being left or put in the back-forward cache (pagehide), or comes back from it
// (pageshow): the same as hiding and showing it.
extern "C" EMSCRIPTEN_KEEPALIVE void rollworks_page_hidden(int hidden) {
    if (auto& game = rollworks::Game()) game->SetHidden(hidden != 0);
}

// For the page's benchmarks: the balls out in a frame bench, and the wasm heap in use (bytes).
extern "C" EMSCRIPTEN_KEEPALIVE int rollworks_bench_balls() {
    const auto* spawner = rollworks::Bench().spawner;
    return spawner ? static_cast<int>(spawner->ballList.size()) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double rollworks_heap_used() {
    return static_cast<double>(mallinfo().uordblks);
}

// For the browser tests and benchmarks: the last frame's own work and drawing, "work draw" ms.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rollworks_frame_cost() {
    static std::string text;
    text.clear();
    if (auto& game = rollworks::Game())
        text = std::to_string(game->workMilliseconds()) + " " + std::to_string(game->drawMilliseconds());
    return text.c_str();
}

int main() {
    using namespace rollworks;
    MarkProcessStart();
    // The page has one thread (no shared memory): side-by-side work runs on it.
    SetSideBySideThreads(1);
    // The packed assets' folders in the page's file system.
    setenv("ROLLWORKS_ASSETS", "/assets", 1);
    setenv("ROLLWORKS_GENERATED", "/generated", 1);
    char* query = PageQuery();
    std::vector<std::string> ignored;
    const Invocation invocation = ParseQuery(QueryPairs(query), ignored);
    std::free(query);
    // What the address asks that a page cannot do is said, and the rest goes on.
    for (const std::string& why : ignored) std::cout << "rollworks: the address's " << why << std::endl;
    if (!invocation.error.empty()) return Fail(invocation.error);
    if (!invocation.help.empty()) {
        std::cout << invocation.help << std::endl;
        return 0;
    }
    std::optional<long> benchBalls;
    switch (invocation.command) {
        case Invocation::Command::Game:
            break;
        case Invocation::Command::BenchHotLoop:
            return RunHotLoopBench(invocation.hotLoop);
        case Invocation::Command::BenchWindow:
            benchBalls = invocation.bench.balls.value_or(kFrameBenchBalls);
            break;
        default:
            return Fail("the page's benches are hotloop and window");
    }
    Options options = invocation.options;
    options.dataDir = WebSaveStore::kFolder;
    if (benchBalls) {
        // A save of its own, in memory only: the player's save is never touched.
        Bench().run = std::make_unique<BenchRun>(static_cast<int>(*benchBalls));
        options.dataDir = Bench().run->folder().string();
        SeedRun(Options::kDefaultSeed);
    }
    if (options.seed || options.autoplay) SeedRun(options.seed.value_or(Options::kDefaultSeed));
    // Sound through Web Audio; the page resumes it on the first tap.
    AudioDevice::SetBackend(CreateOpenAlAudioBackendOrNull());
    Game() = std::make_unique<WebFrame>(options);
    std::string error;
    if (!Game()->Start(error)) {
        Game().reset();
        return Fail(error);
    }
    if (benchBalls) {
        Bench().spawner = RaiseBallLimit(Game()->loop(), static_cast<int>(*benchBalls), error);
        if (!Bench().spawner) return Fail(error);
    }
    emscripten_set_visibilitychange_callback(nullptr, false, OnVisibility);
    // The page calls Frame once per animation frame; main returns, the game stays.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
