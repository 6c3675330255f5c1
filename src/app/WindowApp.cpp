#include "app/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>

#include "app/AssetPaths.h"
#include "app/DebugOverlay.h"
#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/GameSession.h"
#include "app/GlFrameDrawer.h"
#include "app/MsaaChoice.h"
#include "app/RenderThread.h"
#include "app/RunDrivers.h"
#include "app/SameThreadPresenter.h"
#include "app/SdlInput.h"
#include "app/SdlWindow.h"
#include "app/StartClock.h"
#include "app/ThreadChoice.h"
#include "app/WindowFrameHooks.h"
#include "content/SideBySide.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"

namespace rollworks {
namespace {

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

// The desktop's loop around the frame step: the window's events, the pause hook on
// minimising and focus loss, the frame cap.
int RunLoop(SdlWindow& window, SdlInput& input, DebugOverlay& overlay, FrameStep& step, bool alwaysShown, bool paced) {
    FramePacer pacer;
    while (step.running()) {
        window.PollEvents([&](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) overlay.Toggle();
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input.ReleasePointer();
            if (!overlay.Handle(event)) input.Handle(event, window.size(), window.drawable());
        });
        if (window.closed()) break;
        // Hidden capture windows never get focus, nor may a window without a window manager;
        // captures and hooked runs must still run.
        const bool minimised = !alwaysShown && window.minimised();
        step.SetPaused(minimised || (!alwaysShown && !window.focused()));
        if (minimised) {
            // Nothing to draw: wait for the window to come back instead of spinning.
            SdlWindow::WaitForEvent(100);
            pacer.TakeDelta();
            continue;
        }
        if (!step.Advance({pacer.TakeDelta(), window.drawable()})) break;
        if (paced) pacer.Wait(Time::TargetFrameRate());
    }
    return step.Finish();
}

}  // namespace

int WindowApp::Run(const Options& options, WindowFrameHooks* hooks) {
    const ThreadChoice threads = ThreadChoice::FromEnvironment();
    // The sprite atlas is painted on the CPU alone and first needed by the first frame: it is
    // made beside the window's and the content's start (and waited for on every way out).
    const std::future<void> sprites = std::async(BesideLaunch(), [] { SpriteAtlas::Shared(); });
    const bool capturing = !options.screenshot.empty();
    std::string error;
    const std::unique_ptr<SdlWindow> window = SdlWindow::Open({kDefaultWidth, kDefaultHeight, capturing}, error);
    if (!window) return Fail(error);

    std::string rendering;
    const MsaaChoice msaa = ChooseForContext(options, rendering);
    // From here on the context is the drawing side's.
    window->ReleaseCurrent();
    GlFrameDrawer drawer(*window, AssetPaths::Root(), msaa.samples, DebugOverlay::DrawOnRenderThread);
    std::unique_ptr<FramePresenter> presenter;
    if (threads.renderThread)
        presenter = std::make_unique<RenderThread>();
    else
        presenter = std::make_unique<SameThreadPresenter>();
    if (!presenter->Start(drawer, error)) return Fail(error);
    if (drawer.flushesInPieces()) rendering += ", frames handed over in pieces";
    if (!threads.renderThread) rendering += ", drawn on the main thread";
    std::cerr << "rollworks: drawing with " << rendering << "\n";

    GameSession session;
    SdlInput input;
    Input::SetSource(&input);
    Input::SetScreenSize(glm::vec2(window->drawable()));
    if (!session.Start(options, error)) {
        Input::SetSource(nullptr);
        return Fail(error);
    }
    const double readyAt = MillisecondsSinceStart();
    if (hooks && !hooks->Started(session.loop(), error)) {
        Input::SetSource(nullptr);
        return Fail(error);
    }
    const FrameStepSettings settings = DrawnRunSettings(options, hooks != nullptr, readyAt, rendering);
    const bool paced = !settings.fixedFrames;
    RunDrivers drivers(options, std::cout, std::cerr, false);
    FrameStep step(session.loop(), presenter.get(), settings);
    step.SetHooks(hooks);
    DebugOverlay overlay(window->window(), window->context(), *presenter);
    step.SetOverlay(&overlay);
    drivers.Attach(step);
    return RunLoop(*window, input, overlay, step, capturing || hooks, paced);
}

}  // namespace rollworks
