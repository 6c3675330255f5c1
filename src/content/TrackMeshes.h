// The geometry of a build, generated along its baked paths: the channel a ball rides in (floor
// and walls, also its collision surface), rails above the walls, posts down to the base, the
// arch of a special piece, and the base floor. Positions are relative to an origin the caller
// gives (the node the mesh goes on).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "content/BuildThemes.h"
#include "engine/render/Mesh.h"

namespace rollworks {

// The channel's cross-section around the path, which runs through the ball's centre.
inline constexpr float kBallRadius = 0.25f;
inline constexpr float kInnerHalfWidth = 0.45f;  // an inner width of 0.9
inline constexpr float kWallThickness = 0.08f;
inline constexpr float kFloorThickness = 0.08f;

// A stretch of baked path points (at least two) in the mesh's space, with the path's own unit
// tangent at each: two pieces that meet share the point and its tangent, so their channels
// meet without a step.
struct Stretch {
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> along;
};

// Triangles for a collider: positions and three indices per triangle.
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
};

// The stretch with its first `length` bent down by up to `depth`: a channel that a ball reaches
// through the air (after a fork) catches it even when it has sagged a little below its path.
Stretch WithEntryLip(Stretch points, float depth, float length);

Mesh ChannelMesh(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
CollisionMesh ChannelCollision(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
Mesh RailsMesh(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
// A jump: a ball leaves the end of one channel, flies across a gap and lands at the start of
// another (after a fork). The mesh that shows it as one: the take-off end's outer cheeks swept
// up into a kicker with a band under its lip, arrows across the gap below the ball's way, and
// the landing's walls flared out and up into a catch funnel. Everything keeps outside the
// channels' insides and below the flight, so nothing drawn meets the ball (it has no collider).
struct JumpShape {
    Stretch takeOff;  // the channel the ball leaves, ending where it takes off
    PieceStyle takeOffStyle;
    Stretch flight;   // the ball's way across the gap, from the take-off to the landing
    Stretch landing;  // the channel it lands in, as shaped (with its entry lip)
    PieceStyle landingStyle;
};
inline constexpr float kJumpArrowDepth = 0.45f;  // the arrows' middle below the path
Mesh JumpMarksMesh(const JumpShape& jump, glm::vec3 origin);

// The height of the base floor (FloorMesh) under a point.
struct FloorShape {
    float halfWidth = 12;
    float rise = 0;
    float HeightAt(float z) const { return rise * (halfWidth - z) / (2 * halfWidth); }
};

// Posts from under the channel down to the floor every `spacing` along it; always at least one.
Mesh SupportsMesh(const Stretch& points, float spacing, const FloorShape& floor, glm::vec3 origin);
// An arch across the channel at the stretch's middle point.
Mesh ArchMesh(const Stretch& points, glm::vec3 origin);
// A square floor `halfWidth` around the middle, tilted from `rise` along its far edge
// (z = -halfWidth) down to 0 along its near edge, so that whatever lands on it rolls on
// towards the near edge.
Mesh FloorMesh(const FloorShape& floor);
CollisionMesh FloorCollision(const FloorShape& floor);

}  // namespace rollworks
