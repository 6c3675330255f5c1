// The auto-player: it looks at the screen as the last frame left it, moves its finger for the
// coming frame and reports what the game shows after each frame.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/autoplay/Finger.h"
#include "app/autoplay/PlayStrategy.h"
#include "app/autoplay/ProgressReport.h"
#include "app/autoplay/ScreenReader.h"

namespace rollworks {

class Scene;

class AutoPlayer {
public:
    AutoPlayer(std::uint64_t seed, std::ostream& out) : strategy_(seed), report_(out) {}

    // The game's input source while the player plays.
    InputSource& source() { return finger_.source(); }
    void BeforeFrame(const Scene* scene, float realDelta);
    void AfterFrame(const Scene* scene);
    // From the frame the node `name` shows on, the player lifts its finger and plays no more.
    void StopOnceShown(std::string name) { stopOnceShown_ = std::move(name); }
    bool stopped() const { return stopped_; }

    const ProgressReport& report() const { return report_; }
    ProgressReport& report() { return report_; }

private:
    ScreenReader screen_;
    Finger finger_;
    PlayStrategy strategy_;
    ProgressReport report_;
    const Scene* scene_ = nullptr;
    std::string stopOnceShown_;
    bool stopped_ = false;
};

}  // namespace rollworks
