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

// A stretch of baked path points (at least two) in the mesh's space.
using Stretch = std::vector<glm::vec3>;

// Triangles for a collider: positions and three indices per triangle.
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
};

Mesh ChannelMesh(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
CollisionMesh ChannelCollision(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
Mesh RailsMesh(const Stretch& points, const PieceStyle& style, glm::vec3 origin);
// Posts from under the channel down to the ground every `spacing` along it; always at least one.
Mesh SupportsMesh(const Stretch& points, float spacing, glm::vec3 origin);
// An arch across the channel at the stretch's middle point.
Mesh ArchMesh(const Stretch& points, glm::vec3 origin);
// A square floor `halfWidth` around the middle, tilted from `rise` along its far edge
// (z = -halfWidth) down to 0 along its near edge, so that whatever lands on it rolls on
// towards the near edge.
Mesh FloorMesh(float halfWidth, float rise);
CollisionMesh FloorCollision(float halfWidth, float rise);

}  // namespace rollworks
