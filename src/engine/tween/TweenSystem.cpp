/*
 * Holds the running animations in a list and advances them in the order they were added. Ending an
 * animation only marks it finished; the frame walk erases marked ones once it is done, then takes
 * in those added meanwhile. Systems nest: a new one becomes current and its destructor restores
 * the one before.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace rollworks {
namespace {
TweenSystem* current = nullptr;
}

TweenSystem::TweenSystem() : previous_(current) {
    current = this;
}

TweenSystem::~TweenSystem() {
    if (current == this) current = previous_;
}

TweenSystem* TweenSystem::Current() {
    return current;
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    tween->createdFrame = Time::FrameCount();
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::KillTweensOf(const Object& target, bool complete) {
    for (auto* list : {&tweens_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy, since a reference into the list would dangle once that growth reallocates
            // it.
            const std::shared_ptr<TweenState> tween = (*list)[i];  // a callback may add more
            if (tween->target.get() == &target) tween->Finish(complete);
        }
}

void TweenSystem::KillAll() {
    // Sets the flag directly, so no final value is written and no callback runs.
    for (auto* list : {&tweens_, &added_})
        for (const auto& tween : *list) tween->finished = true;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&tweens_, &added_})
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& t) { return t->Alive(); }));
    return count;
}

void TweenSystem::OnFrameUpdate() {
    updating_ = true;
    const std::uint64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->finished) continue;
        // Made during this frame: it starts now and its clock runs from the next frame.
        const float dt = tween->createdFrame == frame ? 0.0f : (tween->realTime ? Time::RealDelta() : Time::Delta());
        tween->Advance(dt);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
    // These carry this frame's number but are first advanced next frame, with a full step, so
    // their clocks also start at the end of this frame.
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
}

void TweenSystem::OnSceneUnloading(Scene&) {
    KillAll();
    tweens_.clear();
    added_.clear();
}

}  // namespace rollworks
