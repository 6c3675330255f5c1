// A ribbon behind a moving node: a point is left wherever the node has moved at least
// minVertexDistance from the last one, each point fades and narrows over `time` seconds
// (scaled) and then disappears; the ribbon's head is always at the node. A trail whose node
// is deactivated starts afresh when it comes back, so it never draws a streak across the jump.
#pragma once

#include <cstddef>
#include <deque>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace rollworks {

struct TrailPoint {
    glm::vec3 position{0, 0, 0};
    float age = 0;
};

class TrailRenderer : public Behaviour {
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;  // when false no points are added; the old ones still run out
    int maxPoints = 512;

    // Left-behind points, oldest first (the head at the node is not among them).
    const std::deque<TrailPoint>& points() const { return points_; }
    void Clear() { points_.clear(); }
    // Ages the points by `dt`, retires the old ones and adds one at the node if it moved far
    // enough.
    void Advance(float dt);
    // Width and colour of a point of that age (the head has age 0).
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    static const std::vector<TrailRenderer*>& Enabled();

    ~TrailRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    std::deque<TrailPoint> points_;
    std::ptrdiff_t enabledSlot_ = -1;
};

}  // namespace rollworks
