/*
 * Keeps a queue of aging points behind a node, oldest at the front. Advance ages them, drops the
 * expired ones and then adds the node's position, while WidthAt and ColorAt turn a point's age
 * into its look. Enabling enters the trail in a shared set, which Enabled lists, and empties the
 * queue.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/EnabledSet.h"

namespace rollworks {

void TrailRenderer::Advance(float dt) {
    // A negative dt counts as 0, and all points age alike, so the front stays the oldest and
    // expiry need only look there.
    for (TrailPoint& point : points_) point.age += std::max(0.0f, dt);
    while (!points_.empty() && points_.front().age >= time) points_.pop_front();
    if (!emitting) return;
    const glm::vec3 head = node().worldPosition();
    if (points_.empty() || glm::distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, 0});
        while (static_cast<int>(points_.size()) > std::max(2, maxPoints)) points_.pop_front();
    }
}

float TrailRenderer::WidthAt(float age) const {
    // With time 0.5 and age 0.125, t is 0.25. A time of 0 or less gives the end width instead of
    // dividing by zero.
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * t;
}

Color TrailRenderer::ColorAt(float age) const {
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return Lerp(startColor, endColor, t);
}

const std::vector<TrailRenderer*>& TrailRenderer::Enabled() {
    return EnabledSet<TrailRenderer>::Items();
}

TrailRenderer::~TrailRenderer() {
    EnabledSet<TrailRenderer>::Remove(enabledSlot_, &TrailRenderer::enabledSlot_);
}

void TrailRenderer::OnEnable() {
    EnabledSet<TrailRenderer>::Add(this, enabledSlot_);
    points_.clear();
}

void TrailRenderer::OnDisable() {
    EnabledSet<TrailRenderer>::Remove(enabledSlot_, &TrailRenderer::enabledSlot_);
}

void TrailRenderer::Reflect(Fields& f) {
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
    f("maxPoints", maxPoints);
}

}  // namespace rollworks
