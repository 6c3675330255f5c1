#include "app/web/WebFrame.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "app/AssetPaths.h"
#include "app/StartClock.h"
#include "app/autoplay/PlayStrategy.h"
#include "app/web/WebServices.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshLibrary.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/BuildPiece.h"

namespace rollworks {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// An auto-play run at full speed steps fixed frames for this long per animation frame: the
// page still draws (at about 30 frames a second) and stays responsive.
constexpr double kMaxSpeedBudgetMs = 25;
// The longest step one frame takes: a page that was in the background comes back calmly.
constexpr float kMaxDelta = 0.1f;

}  // namespace

WebFrame::WebFrame(Options options) : options_(std::move(options)) {}

WebFrame::~WebFrame() {
    if (meshListener_) MeshLibrary::RemoveRemovalListener(meshListener_);
    if (session_) {
        session_->loop().Shutdown();
        session_->loop().RemoveSystem(frameRenderer_);
    }
    Input::SetSource(nullptr);
}

bool WebFrame::Start(std::string& error) {
    if (!canvas_.CreateContext(error)) return false;
    renderer_ = std::make_unique<GlRenderer>(AssetPaths::Root());
    // No multisampling: the page's fill rate goes to the pixel ratio instead.
    if (!renderer_->Init(error, 1)) return false;
    // The one thread draws, so a mesh's GPU copy can go as the mesh does.
    meshListener_ = MeshLibrary::AddRemovalListener([this](std::uint64_t id) { renderer_->ReleaseMeshes({id}); });
    input_.Listen();
    Input::SetSource(&input_);
    Input::SetScreenSize(glm::vec2(canvas_.Fit()));
    session_ = std::make_unique<GameSession>();
    if (!session_->Start(options_, error)) return false;
    Analytics::SetBackend(std::make_unique<ConsoleAnalyticsBackend>());
    Haptics::SetBackend(std::make_unique<VibrationHapticsBackend>());
    readyAt_ = MillisecondsSinceStart();
    if (options_.autoplay) {
        autoplay_.emplace(options_, std::cout, std::cerr, false);
        Input::SetSource(&autoplay_->source());
    }
    if (!options_.presses.empty()) {
        presses_.emplace(options_.presses);
        Input::SetSource(&presses_->source());
    }
    session_->loop().AddSystem(frameRenderer_);
    return true;
}

void WebFrame::StepGame(float delta) {
    FrameLoop& loop = session_->loop();
    if (autoplay_) autoplay_->BeforeFrame(loop, delta);
    if (presses_) presses_->BeforeFrame(loop, delta);
    loop.Step(delta);  // builds the frame's packet (FrameRenderer)
    if (autoplay_ && !autoplay_->AfterFrame(loop)) {
        autoplay_->Finish();
        std::cout << "rollworks: auto-play finished" << std::endl;
        // The game goes on, now under the player's finger.
        autoplay_.reset();
        Input::SetSource(&input_);
    }
}

void WebFrame::Run(double nowMs) {
    if (hidden_) return;
    const auto start = std::chrono::steady_clock::now();
    Input::SetScreenSize(glm::vec2(canvas_.Fit()));
    const float delta =
        lastMs_ < 0 ? 1.0f / 60.0f : std::clamp(static_cast<float>((nowMs - lastMs_) / 1000.0), 0.0f, kMaxDelta);
    lastMs_ = nowMs;
    if (autoplay_ && options_.speed == Options::Speed::Max) {
        // As many fixed frames as fit the budget; only the last is built for drawing.
        FrameLoop& loop = session_->loop();
        loop.RemoveSystem(frameRenderer_);
        while (autoplay_ && Since(start) < kMaxSpeedBudgetMs) StepGame(1.0f / 60.0f);
        loop.AddSystem(frameRenderer_);
        StepGame(1.0f / 60.0f);
    } else {
        StepGame(autoplay_ || presses_ ? 1.0f / 60.0f : delta);
    }
    const auto drawStart = std::chrono::steady_clock::now();
    workMs_ = std::chrono::duration<double, std::milli>(drawStart - start).count();
    renderer_->Draw(packet_);
    drawMs_ = Since(drawStart);
    ReportFirstFrame(std::cout, readyAt_);
    store_.AfterFrame();
}

void WebFrame::SetHidden(bool hidden) {
    if (hidden == hidden_ || !session_) return;
    hidden_ = hidden;
    input_.ReleasePointer();
    // The game's pause hook saves; the save is persisted before the page may be closed.
    session_->loop().SetPaused(hidden);
    if (hidden) store_.PersistNow();
    lastMs_ = -1;
}

glm::dvec2 WebFrame::ToPage(glm::vec2 screen) const {
    const glm::dvec2 ratio = canvas_.pixelRatio();
    return {screen.x / ratio.x, canvas_.pageSize().y - screen.y / ratio.y};
}

std::optional<glm::dvec2> WebFrame::PressPoint(const std::string& control) {
    if (!session_) return std::nullopt;
    screen_.Look(session_->loop().scene());
    if (!screen_.IsPressable(control)) return std::nullopt;
    const std::optional<glm::vec2> at = screen_.PressPoint(control);
    if (!at) return std::nullopt;
    return ToPage(*at);
}

std::optional<glm::dvec4> WebFrame::BrickDrag(int attempt) {
    const Scene* scene = session_ ? session_->loop().scene() : nullptr;
    if (!scene) return std::nullopt;
    const DragAndDropPad* pad = scene->FindFirst<DragAndDropPad>(true);
    if (!pad || !pad->node().activeInHierarchy() || !pad->currentPiece) return std::nullopt;
    screen_.Look(scene);
    const std::optional<glm::vec2> from = screen_.PressPoint("DragPad");
    const std::optional<glm::vec2> to = BrickPlaceOnScreen(*pad, attempt);
    if (!from || !to) return std::nullopt;
    return glm::dvec4(ToPage(*from), ToPage(*to));
}

}  // namespace rollworks
