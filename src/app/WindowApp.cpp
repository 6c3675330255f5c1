#include "app/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AssetPaths.h"
#include "app/DebugOverlay.h"
#include "app/FramePacer.h"
#include "app/FramePacket.h"
#include "app/FrameRenderer.h"
#include "app/FrameTimeReport.h"
#include "app/GameSession.h"
#include "app/GlFrameDrawer.h"
#include "app/MsaaChoice.h"
#include "app/ProcessSignals.h"
#include "app/RenderThread.h"
#include "app/ScheduledPresses.h"
#include "app/Screenshot.h"
#include "app/SdlInput.h"
#include "app/StartClock.h"
#include "app/WindowFrameHooks.h"
#include "app/autoplay/AutoplaySession.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"

namespace rollworks {
namespace {

// Owns SDL, the window and the context, and lets them go in reverse order on every path out.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdl = false;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }
    glm::ivec2 size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {w, h};
    }
    glm::ivec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
};

int Fail(const std::string& what) {
    std::cerr << "rollworks: " << what << "\n";
    return 1;
}

// The sample count for this context's renderer, and a line that says which and why.
MsaaChoice ChooseForContext(const Options& options, std::string& rendering) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "unknown renderer";
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const MsaaChoice choice = ChooseMsaa(options.msaa, std::getenv("ROLLWORKS_MSAA"), renderer, maxSamples);
    rendering = renderer + ", " +
                (choice.samples > 1 ? std::to_string(choice.samples) + "x MSAA" : std::string("no MSAA")) + " (" +
                choice.reason + ")";
    return choice;
}

// The interval between the two frames shown last, from the render thread's figures; before the
// second, from the first frame's start.
class ShownFrameClock {
public:
    void Show(const FrameShown& last, std::chrono::steady_clock::time_point workStart) {
        if (!started_) {
            previous_ = workStart;
            started_ = true;
        }
        if (last.frame == 0 || last.frame == frame_) return;
        interval_ = std::chrono::duration<double, std::milli>(last.shownAt - previous_).count();
        previous_ = last.shownAt;
        frame_ = last.frame;
    }
    double intervalMilliseconds() const { return interval_; }

private:
    bool started_ = false;
    long frame_ = 0;
    std::chrono::steady_clock::time_point previous_{};
    double interval_ = 0;
};

}  // namespace

int WindowApp::Run(const Options& options, WindowFrameHooks* hooks) {
    // The sprite atlas is painted on the CPU alone and first needed by the first frame: it is
    // made beside the window's and the content's start (and waited for on every way out).
    const std::future<void> sprites = std::async(std::launch::async, [] { SpriteAtlas::Shared(); });
    SdlInput::SetHints();
    Window w;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(std::string("no window: ") + SDL_GetError());
    w.sdl = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const bool capturing = !options.screenshot.empty();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (capturing) flags |= SDL_WINDOW_HIDDEN;
    w.window = SDL_CreateWindow("Rollworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                kDefaultHeight, flags);
    if (!w.window) return Fail(std::string("cannot open the window: ") + SDL_GetError());
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) return Fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w.window, w.context);

    std::string rendering;
    const MsaaChoice msaa = ChooseForContext(options, rendering);
    // From here on the context is the render thread's.
    SDL_GL_MakeCurrent(w.window, nullptr);
    GlFrameDrawer drawer(w.window, w.context, AssetPaths::Root(), msaa.samples);
    RenderThread renderThread;
    std::string error;
    if (!renderThread.Start(drawer, error)) return Fail(error);
    if (drawer.flushesInPieces()) rendering += ", frames handed over in pieces";
    std::cerr << "rollworks: drawing with " << rendering << "\n";

    GameSession session;
    SdlInput input;
    Input::SetSource(&input);
    Input::SetScreenSize(glm::vec2(w.drawable()));
    if (!session.Start(options, error)) {
        Input::SetSource(nullptr);
        return Fail(error);
    }
    const double readyAt = MillisecondsSinceStart();
    if (hooks && !hooks->Started(session.loop(), error)) {
        Input::SetSource(nullptr);
        return Fail(error);
    }
    // The auto-player's finger takes the place of the mouse; the window still closes as usual.
    std::optional<AutoplaySession> autoplay;
    if (options.autoplay) {
        autoplay.emplace(options, std::cout, std::cerr, false);
        Input::SetSource(&autoplay->source());
    }
    std::optional<ScheduledPresses> presses;
    if (!options.presses.empty()) {
        presses.emplace(options.presses);
        Input::SetSource(&presses->source());
    }
    const bool fixedFrames = capturing || hooks || (autoplay && options.speed == Options::Speed::Max);
    FrameRenderer frameRenderer([&renderThread]() -> FramePacket& { return renderThread.packet(); });
    FrameLoop& loop = session.loop();
    loop.AddSystem(frameRenderer);
    DebugOverlay overlay(w.window, w.context, renderThread);
    FramePacer pacer;

    bool running = true, minimised = false, focused = true, paused = false;
    long frames = 0;
    FrameTimeReport frameTimes;
    ShownFrameClock shown;
    int exitCode = 0;
    const auto updatePause = [&] {
        const bool shouldPause = minimised || !focused;
        if (shouldPause != paused) {
            paused = shouldPause;
            loop.SetPaused(paused);
        }
    };
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) overlay.Toggle();
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        input.ReleasePointer();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    default:
                        break;
                }
            }
            if (!overlay.Handle(event)) input.Handle(event, w.size(), w.drawable());
        }
        // SIGTERM, SIGINT and SIGHUP close the window as its close button does.
        if (StopSignalReceived()) running = false;
        // Hidden capture windows never get focus, nor may a window without a window manager;
        // captures and hooked runs must still run.
        if (capturing || hooks) focused = true, minimised = false;
        updatePause();
        if (minimised) {
            // Nothing to draw: wait for the window to come back instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.TakeDelta();
            continue;
        }
        Input::SetScreenSize(glm::vec2(w.drawable()));
        const float delta = pacer.TakeDelta();
        const auto workStart = std::chrono::steady_clock::now();
        const float frameDelta = hooks ? hooks->NextDelta(loop) : fixedFrames ? 1.0f / 60.0f : delta;
        if (autoplay) autoplay->BeforeFrame(loop, frameDelta);
        if (presses) presses->BeforeFrame(loop, frameDelta);
        loop.Step(frameDelta);  // builds the frame's packet (FrameRenderer)
        if (autoplay && !autoplay->AfterFrame(loop)) running = false;
        ++frames;
        const FrameShown before = renderThread.lastShown();
        FramePacket& packet = renderThread.packet();
        packet.overlay =
            overlay.Draw(loop.scene(), {delta * 1000.0f, frameRenderer.buildMilliseconds() + before.drawMilliseconds,
                                        before.drawCalls, rendering});
        const bool capture = capturing && Time::Now() + 1e-6 >= options.screenshotAt;
        packet.screenshotPath = capture ? options.screenshot : std::string();
        packet.screenshotSize = w.drawable();
        // The overlay's layout is drawn from ImGui's own buffers, the screenshot is this frame's
        // and the first frame's report is when it is shown: these wait for the frame.
        const bool waitForFrame = packet.overlay || capture || (options.verbose && frames == 1);
        const auto handOver = std::chrono::steady_clock::now();
        if (!renderThread.Submit()) {
            exitCode = Fail(renderThread.error());
            break;
        }
        const auto handedOver = std::chrono::steady_clock::now();
        if (waitForFrame) renderThread.WaitUntilIdle();
        const FrameShown last = renderThread.lastShown();
        if (capture) {
            if (!last.screenshotError.empty()) exitCode = Fail(last.screenshotError);
            running = false;
        }
        if (options.verbose) ReportFirstFrame(std::cerr, readyAt);
        shown.Show(last, workStart);
        const double workMs = std::chrono::duration<double, std::milli>(handOver - workStart).count();
        // The game step and the drawing run side by side: a frame costs the longer of the two.
        if (options.frameReport) frameTimes.Add(std::max(workMs, last.renderMilliseconds), last.drawCalls);
        if (hooks) {
            // Frames back to back as the game runs them, one in flight: a frame's time is from
            // the picture before it being shown to its own. The render thread's figures are of
            // the frame shown last, the one before this frame's.
            WindowFrameCost cost;
            cost.milliseconds = shown.intervalMilliseconds();
            cost.workMilliseconds = workMs;
            cost.drawMilliseconds = frameRenderer.buildMilliseconds();
            cost.finishMilliseconds = last.swapMilliseconds;
            cost.drawCalls = last.drawCalls;
            cost.meshTriangles = last.meshTriangles;
            cost.renderMilliseconds = last.renderMilliseconds;
            cost.glMilliseconds = last.drawMilliseconds;
            cost.waitMilliseconds = std::chrono::duration<double, std::milli>(handedOver - handOver).count();
            if (!hooks->Finished(loop, cost)) running = false;
        }
        if (options.frames && frames >= *options.frames) running = false;
        if (!fixedFrames) pacer.Wait(Time::TargetFrameRate());
    }
    if (presses)
        for (const std::string& missed : presses->Missed())
            exitCode = Fail("--press " + missed + " never found the control pressable");
    if (autoplay) {
        const int code = autoplay->Finish();
        if (exitCode == 0) exitCode = code;
    }
    if (options.frameReport) std::cout << "rollworks: " << frameTimes.Summary() << "\n";
    // The last frame is drawn before the scene goes; a render thread that failed on it fails
    // the run.
    renderThread.WaitUntilIdle();
    if (renderThread.failed() && exitCode == 0) exitCode = Fail(renderThread.error());
    loop.Shutdown();
    loop.RemoveSystem(frameRenderer);
    Input::SetSource(nullptr);
    return exitCode;
}

}  // namespace rollworks
