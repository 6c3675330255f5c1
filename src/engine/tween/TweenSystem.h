// Runs every value animation once per frame, after the frame hooks (OnFrameUpdate), on scaled
// or real time. An animation's clock starts at the end of the frame it was made in: it
// completes `delay + duration` seconds later. Animations that vanish (target destroyed, owner
// gone or deactivated, scene unloaded) end without touching anything.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/tween/TweenState.h"

namespace rollworks {

class TweenSystem : public FrameSystem {
public:
    // Becomes the current system, which Tween's factories add to.
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current();

    void Add(std::shared_ptr<TweenState> tween);
    // Ends every animation of `target`, finishing them (final value, callback) if asked.
    void KillTweensOf(const Object& target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

    void OnFrameUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> added_;  // made while the list is walked
    bool updating_ = false;
    TweenSystem* previous_ = nullptr;
};

}  // namespace rollworks
