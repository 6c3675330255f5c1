#include "app/web/WebFrame.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "app/AssetPaths.h"
#include "app/StartClock.h"
#include "app/autoplay/PlayStrategy.h"
#include "app/web/WebServices.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/BuildPiece.h"

namespace rollworks {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// An auto-play run at full speed steps undrawn frames for this long per animation frame: the
// page still draws (at about 30 frames a second) and stays responsive.
constexpr double kMaxSpeedBudgetMs = 25;
// The longest step one frame takes: a page that was in the background comes back calmly.
constexpr float kMaxDelta = 0.1f;
constexpr float kFixedFrame = 1.0f / 60.0f;

}  // namespace

// No multisampling: the page's fill rate goes to the pixel ratio instead.
WebFrame::WebFrame(Options options) : options_(std::move(options)), drawer_(canvas_, AssetPaths::Root(), 1) {}

WebFrame::~WebFrame() {
    if (step_) step_->Finish();
    step_.reset();
    presenter_.Stop();
    Input::SetSource(nullptr);
}

bool WebFrame::Start(std::string& error) {
    if (!canvas_.CreateContext(error)) return false;
    if (!presenter_.Start(drawer_, error)) return false;
    input_.Listen();
    Input::SetSource(&input_);
    Input::SetScreenSize(glm::vec2(canvas_.Fit()));
    session_ = std::make_unique<GameSession>();
    if (!session_->Start(options_, error)) return false;
    Analytics::SetBackend(std::make_unique<ConsoleAnalyticsBackend>());
    Haptics::SetBackend(std::make_unique<VibrationHapticsBackend>());
    readyAt_ = MillisecondsSinceStart();
    FrameStepSettings settings = DrawnRunSettings(options_, false, readyAt_, "WebGL2");
    // The page keeps the clock: fixed frames while a driver plays, the real time after it.
    settings.fixedFrames = false;
    // The first frame's time goes to the console's log, not its warnings.
    settings.verbose = false;
    drivers_ = std::make_unique<RunDrivers>(options_, std::cout, std::cerr, false);
    step_ = std::make_unique<FrameStep>(session_->loop(), &presenter_, std::move(settings));
    drivers_->Attach(*step_);
    step_->KeepRunningAfterDrivers(input_);
    return true;
}

void WebFrame::Run(double nowMs) {
    if (hidden_ || !step_->running()) return;
    const auto start = std::chrono::steady_clock::now();
    const glm::ivec2 drawable = canvas_.Fit();
    const float delta =
        lastMs_ < 0 ? kFixedFrame : std::clamp(static_cast<float>((nowMs - lastMs_) / 1000.0), 0.0f, kMaxDelta);
    lastMs_ = nowMs;
    const bool driven = step_->driven();
    if (driven && options_.autoplay && options_.speed == Options::Speed::Max) {
        // As many fixed frames as fit the budget; only the last is drawn.
        while (step_->driven() && Since(start) < kMaxSpeedBudgetMs) step_->Advance({kFixedFrame, drawable, false});
    }
    const bool going = step_->Advance({driven ? kFixedFrame : delta, drawable});
    const double drawMs = presenter_.lastShown().drawMilliseconds;
    drawMs_ = drawMs;
    workMs_ = std::max(0.0, Since(start) - drawMs);
    if (driven && !step_->driven() && options_.autoplay) std::cout << "rollworks: auto-play finished" << std::endl;
    ReportFirstFrame(std::cout, readyAt_);
    store_.AfterFrame();
    if (!going) {
        // Drawing failed, or the frame count was reached: the game's last saves, then still.
        step_->Finish();
        store_.PersistNow();
    }
}

void WebFrame::SetHidden(bool hidden) {
    if (hidden == hidden_ || !step_) return;
    hidden_ = hidden;
    input_.ReleasePointer();
    // The game's pause hook saves; the save is persisted before the page may be closed.
    step_->SetPaused(hidden);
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
