// The auto-player: it looks at the screen as the last frame left it, moves its finger for the
// coming frame and reports what the game shows after each frame.
#pragma once

#include <cstdint>
#include <iosfwd>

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

    const ProgressReport& report() const { return report_; }
    ProgressReport& report() { return report_; }

private:
    ScreenReader screen_;
    Finger finger_;
    PlayStrategy strategy_;
    ProgressReport report_;
    const Scene* scene_ = nullptr;
};

}  // namespace rollworks
