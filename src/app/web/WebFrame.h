// One browser frame of the game, called once per animation frame: the page's size, then the
// game's frame step (several undrawn steps a frame for an auto-play run at full speed, only
// the last drawn), drawn on the page's one thread into its WebGL2 canvas, and the save folder
// persisted after a write. Hiding the page pauses the game (its pause hook saves) and persists
// the save at once. Once the auto-player has played its time, the game goes on under the
// player's finger.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameStep.h"
#include "app/GameSession.h"
#include "app/GlFrameDrawer.h"
#include "app/RunDrivers.h"
#include "app/SameThreadPresenter.h"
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
    glm::dvec2 ToPage(glm::vec2 screen) const;

    Options options_;
    WebCanvas canvas_;
    WebInput input_{canvas_};
    WebSaveStore store_;
    GlFrameDrawer drawer_;
    SameThreadPresenter presenter_;
    std::unique_ptr<GameSession> session_;
    // The drivers outlive the step they are attached to.
    std::unique_ptr<RunDrivers> drivers_;
    std::unique_ptr<FrameStep> step_;
    ScreenReader screen_;
    double lastMs_ = -1;
    double readyAt_ = 0;
    bool hidden_ = false;
    double workMs_ = 0, drawMs_ = 0;
};

}  // namespace rollworks
