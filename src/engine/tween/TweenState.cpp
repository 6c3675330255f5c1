#include "engine/tween/TweenState.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace rollworks {

bool TweenState::Alive() const {
    if (finished || !target) return false;
    if (hasOwner && (!owner || !owner->node().activeInHierarchy())) return false;
    return true;
}

float TweenState::Distance() const {
    return glm::length(glm::vec3(to) - glm::vec3(from));
}

void TweenState::Start() {
    started = true;
    if (!fromSet && read) from = read();
    if (onStart) onStart(*this);
    if (speedBased) {
        // The authored value is a speed; a speed that is not positive arrives at once rather
        // than never.
        const float speed = duration;
        duration = speed > 0 && std::isfinite(speed) ? Distance() / speed : 0;
        if (!std::isfinite(duration)) duration = 0;
    }
}

bool TweenState::Advance(float dt) {
    if (!Alive()) {
        finished = true;
        return false;
    }
    elapsed += dt;
    if (!started) {
        if (elapsed < delay) return true;
        elapsed -= delay;
        Start();
    }
    if (!(duration > 0)) {
        Finish(true);
        return false;
    }
    const double rounds = static_cast<double>(elapsed) / duration;
    if (loops >= 0 && rounds >= loops) {
        Finish(true);
        return false;
    }
    const auto round = static_cast<long long>(rounds);
    const float p = static_cast<float>(rounds - static_cast<double>(round));
    const bool backwards = loopType == LoopType::Yoyo && (round % 2) == 1;
    write(*this, EaseValue(ease, backwards ? 1 - p : p));
    return true;
}

void TweenState::Finish(bool complete) {
    if (finished) return;
    const bool alive = Alive();
    finished = true;
    if (!complete || !alive) return;  // a vanished target is not touched, nor is anyone told
    if (!started) Start();
    // The last round of a yoyo with an even number of rounds ends back at the start.
    const bool atStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    write(*this, atStart ? 0.0f : 1.0f);
    if (onComplete) {
        const std::function<void()> callback = std::move(onComplete);
        callback();
    }
}

}  // namespace rollworks
