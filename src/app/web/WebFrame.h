// One browser frame of the game, called once per animation frame: the page's size and input,
// the game's step (several fixed steps a frame for an auto-play run at full speed), the
// drawing, and the save folder persisted after a write. Hiding the page pauses the game (its
// pause hook saves) and persists the save at once. Everything runs on the page's one thread:
// no render thread, so meshes that leave the mesh library lose their GPU copies at once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FramePacket.h"
#include "app/FrameRenderer.h"
#include "app/GameSession.h"
#include "app/GlRenderer.h"
#include "app/ScheduledPresses.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/ScreenReader.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebInput.h"
#include "app/web/WebSaveStore.h"

namespace rollworks {

class WebFrame {
public:
    explicit WebFrame(Options options);
    ~WebFrame();

    // The context, the renderer, the content and the scene; false with the reason.
    bool Start(std::string& error);
    // One animation frame at the page's clock (milliseconds).
    void Run(double nowMs);
    // The page was hidden (true) or shown again.
    void SetHidden(bool hidden);

    // Where a press lands on the named control, in page pixels from the canvas's top left,
    // or nothing when it is not pressable: the way the browser tests find the controls.
    std::optional<glm::dvec2> PressPoint(const std::string& control);
    // A drag that places the pad's bought brick, from the pad to its place, in page pixels
    // (from x, y, to x, y), as the auto-player drags it; nothing while there is none to place.
    std::optional<glm::dvec4> BrickDrag(int attempt);
    FrameLoop& loop() { return session_->loop(); }
    // The frames' own work and drawing, in milliseconds, of the last frame.
    double workMilliseconds() const { return workMs_; }
    double drawMilliseconds() const { return drawMs_; }

private:
    void StepGame(float delta);
    glm::dvec2 ToPage(glm::vec2 screen) const;

    Options options_;
    WebCanvas canvas_;
    WebInput input_{canvas_};
    WebSaveStore store_;
    std::unique_ptr<GlRenderer> renderer_;
    FramePacket packet_;
    FrameRenderer frameRenderer_{[this]() -> FramePacket& { return packet_; }};
    std::unique_ptr<GameSession> session_;
    std::optional<AutoplaySession> autoplay_;
    std::optional<ScheduledPresses> presses_;
    ScreenReader screen_;
    int meshListener_ = 0;
    double lastMs_ = -1;
    double readyAt_ = 0;
    bool hidden_ = false;
    double workMs_ = 0, drawMs_ = 0;
};

}  // namespace rollworks
