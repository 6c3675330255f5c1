/*
 * Turns baked path points into render meshes and collision surfaces, mostly by sweeping
 * cross-sections along the path. Frames gives each point its side and up axes, a Builder gathers
 * quads, boxes and sweeps in the caller's space and subtracts the origin as it stores each vertex,
 * and Take hands the mesh over as the last step. The channel's collision surface skips the Builder
 * but uses the same Frames and ChannelProfile as its mesh, so changing either moves what is seen
 * and what is hit together. Profiles run clockwise in side/up coordinates, which is what turns
 * swept normals out of the solid.
 */
#include "content/TrackMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace rollworks {
namespace {

// The frame of the channel at each point: along the path, to its right, and up.
struct Frame {
    glm::vec3 at, along, side, up;
};

// Needs a unit tangent in `along` for every point, since it is read by the same index. A path
// along +x gets side +z and up +y.
std::vector<Frame> Frames(const Stretch& stretch) {
    std::vector<Frame> frames(stretch.points.size());
    // Used only if the stretch starts out vertical; it is the side a path along +x would have.
    glm::vec3 lastSide(0, 0, 1);
    for (std::size_t i = 0; i < stretch.points.size(); ++i) {
        const glm::vec3 along = stretch.along[i];
        // The cross product's length is the horizontal part of the tangent, so it shrinks to
        // nothing as the path turns vertical and could not be normalised there.
        glm::vec3 side = glm::cross(along, glm::vec3(0, 1, 0));
        // A vertical stretch keeps the side it had.
        side = glm::length(side) > 1e-3f ? glm::normalize(side) : lastSide;
        lastSide = side;
        // side is horizontal and at right angles to along, so this cross product is already a unit
        // vector; up leans with the slope, while the channel never banks sideways.
        frames[i] = {stretch.points[i], along, side, glm::cross(side, along)};
    }
    return frames;
}

// Collects geometry for one mesh. Quad is the only place that writes vertices and indices; Box and
// the sweeps all end up there.
class Builder {
public:
    explicit Builder(glm::vec3 origin) : origin_(origin) {}

    // A flat quad a-b-c-d (in order around it) facing `normal`.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
        // Taken before the four vertices go in, so the indices below count from this quad's own
        // first corner. Corners are not shared between quads, which keeps each face flat shaded.
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) {
            MeshVertex v;
            v.position = p - origin_;
            v.normal = normal;
            // Texture coordinates come from the position before the origin is subtracted, so the
            // pattern runs on between meshes that have different origins.
            v.uv = {p.x + p.z, p.y};
            mesh_.vertices.push_back(v);
        }
        // Callers may give the corners in either direction: if a-b-c turns away from `normal`, the
        // second index order swaps the winding, so triangles are counter-clockwise seen from the
        // side the normal points to.
        const bool facing = glm::dot(glm::cross(b - a, c - a), normal) >= 0;
        const std::array<std::uint32_t, 6> order =
            facing ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3} : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2};
        for (std::uint32_t k : order) mesh_.indices.push_back(first + k);
    }

    // A box around `center` with half extents along three axes.
    void Box(glm::vec3 center, glm::vec3 x, glm::vec3 y, glm::vec3 z) {
        const std::array<glm::vec3, 3> axes{x, y, z};
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                // The same corner order serves both opposite faces; Quad flips the winding for one
                // of them. Every half extent must have some length, as a zero axis cannot be
                // normalised into a face normal.
                const glm::vec3 n = axes[axis] * sign;
                const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
                const glm::vec3 c = center + n;
                const glm::vec3 normal = glm::normalize(n);
                Quad(c - u - v, c + u - v, c + u + v, c - u + v, normal);
            }
    }

    // Sweeps a closed profile (clockwise in side/up coordinates) along the frames.
    void Sweep(const std::vector<Frame>& frames, const std::vector<glm::vec2>& profile) {
        SweepChanging(frames, std::vector<std::vector<glm::vec2>>(frames.size(), profile));
    }

    // Sweeps a closed profile that changes along the way: one per frame, all with as many
    // points, none with two points in one place.
    void SweepChanging(const std::vector<Frame>& frames, const std::vector<std::vector<glm::vec2>>& profiles) {
        // Needs at least one frame and one profile. Sweeping leaves both ends open, so a caller
        // that wants them shut adds its own quads.
        const std::size_t n = profiles.front().size();
        auto outward = [](glm::vec2 p0, glm::vec2 p1) {
            // The left-hand normal of an edge, which points outwards on a clockwise profile: the
            // edge (0,0) to (1,0) gives (0,1), up. Two equal points would leave a zero vector to
            // normalise.
            const glm::vec2 d = p1 - p0;
            return glm::normalize(glm::vec2(-d.y, d.x));
        };
        auto at = [](const Frame& fr, glm::vec2 q) { return fr.at + fr.side * q.x + fr.up * q.y; };
        for (std::size_t e = 0; e < n; ++e)
            for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
                const Frame& f = frames[i];
                const Frame& g = frames[i + 1];
                const std::vector<glm::vec2>&a = profiles[i], &b = profiles[i + 1];
                const glm::vec2 fo = outward(a[e], a[(e + 1) % n]), go = outward(b[e], b[(e + 1) % n]);
                // One normal for the whole quad, halfway between the edge's outward directions at
                // its two frames, because the quad may be slightly twisted in a bend.
                const glm::vec3 normal = glm::normalize(f.side * fo.x + f.up * fo.y + g.side * go.x + g.up * go.y);
                Quad(at(f, a[e]), at(f, a[(e + 1) % n]), at(g, b[(e + 1) % n]), at(g, b[e]), normal);
            }
    }

    Mesh Take() {
        // Bounds are worked out while the vertices are still here; after the move the builder has
        // given its mesh away and should not be used again.
        mesh_.RecalculateBounds();
        return std::move(mesh_);
    }

private:
    glm::vec3 origin_;
    Mesh mesh_;
};

// Eight points, clockwise from the outer top of the left wall: 0 and 1 left wall top, 2 and 3
// inner floor, 4 and 5 right wall top, 6 and 7 underside. ChannelMesh picks its end faces by these
// numbers, so keep the order. wallHeight must be above 0, or points 1 and 2 would coincide.
std::vector<glm::vec2> ChannelProfile(const PieceStyle& style) {
    const float w = kInnerHalfWidth, wo = kInnerHalfWidth + kWallThickness;
    const float floor = -kBallRadius, bottom = floor - kFloorThickness, top = floor + style.wallHeight;
    return {{-wo, top}, {-w, top}, {-w, floor}, {w, floor}, {w, top}, {wo, top}, {wo, bottom}, {-wo, bottom}};
}

float Length(const std::vector<glm::vec3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

}  // namespace

// Works on its own copy and moves only the points; the tangents stay the path's own, so the
// cross-sections keep their directions. A length of 0 changes nothing, as the loop never starts.
Stretch WithEntryLip(Stretch stretch, float depth, float length) {
    std::vector<glm::vec3>& points = stretch.points;
    float walked = 0;
    for (std::size_t i = 0; i < points.size() && walked < length; ++i) {
        if (i > 0) walked += glm::distance(points[i - 1], points[i]);
        const float left = std::max(0.0f, 1 - walked / length);
        // Squaring makes the bend fade out smoothly: the first point drops by the full depth, one
        // with half the length walked by a quarter of it, and one at or past the length by
        // nothing.
        points[i].y -= depth * left * left;
    }
    return stretch;
}

Mesh ChannelMesh(const Stretch& stretch, const PieceStyle& style, glm::vec3 origin) {
    Builder builder(origin);
    const std::vector<Frame> frames = Frames(stretch);
    builder.Sweep(frames, ChannelProfile(style));
    // Close both ends so the channel reads as solid from any side.
    for (const Frame* end : {&frames.front(), &frames.back()}) {
        // The start is closed facing back along the path, the end facing forwards. The address
        // comparison needs two separate frames to tell them apart.
        const float sign = end == &frames.front() ? -1.0f : 1.0f;
        const std::vector<glm::vec2> profile = ChannelProfile(style);
        auto at = [&](glm::vec2 q) { return end->at + end->side * q.x + end->up * q.y; };
        // The U as three boxes' faces: left wall, floor, right wall.
        builder.Quad(at(profile[0]), at(profile[1]), at(glm::vec2(profile[1].x, profile[7].y)), at(profile[7]),
                     end->along * sign);
        builder.Quad(at(glm::vec2(profile[1].x, profile[7].y)), at(glm::vec2(profile[4].x, profile[6].y)),
                     at(profile[3]), at(profile[2]), end->along * sign);
        builder.Quad(at(profile[4]), at(profile[5]), at(profile[6]), at(glm::vec2(profile[4].x, profile[6].y)),
                     end->along * sign);
    }
    return builder.Take();
}

// Neighbouring quads share vertices here, as a collider needs no normals per face. The ends stay
// open, unlike in ChannelMesh.
CollisionMesh ChannelCollision(const Stretch& stretch, const PieceStyle& style, glm::vec3 origin) {
    const std::vector<Frame> frames = Frames(stretch);
    const std::vector<glm::vec2> profile = ChannelProfile(style);
    CollisionMesh mesh;
    for (const Frame& f : frames)
        for (const glm::vec2& q : profile) mesh.vertices.push_back(f.at + f.side * q.x + f.up * q.y - origin);
    const int n = static_cast<int>(profile.size());
    for (int i = 0; i + 1 < static_cast<int>(frames.size()); ++i)
        for (int e = 0; e < n; ++e) {
            // Each frame owns a ring of n vertices; a and b are an edge's ends in ring i, c and d
            // the same two in the next ring. With n = 8, i = 1 and e = 7, a is 15 and b wraps
            // round to 8, giving c = 23 and d = 16.
            const int a = i * n + e, b = i * n + (e + 1) % n, c = a + n, d = b + n;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    return mesh;
}

Mesh RailsMesh(const Stretch& stretch, const PieceStyle& style, glm::vec3 origin) {
    Builder builder(origin);
    const std::vector<Frame> frames = Frames(stretch);
    const float top = -kBallRadius + style.wallHeight;
    // The rail is centred over the wall, at 0.45 + 0.04 = 0.49. Its half height is 0.06, so a lift
    // of 0.14 leaves a gap of 0.08 above the wall, while 0.03 sinks it into the wall top as a rim.
    const float r = 0.06f, x = kInnerHalfWidth + kWallThickness * 0.5f, lift = style.rails ? 0.14f : 0.03f;
    for (float sign : {-1.0f, 1.0f}) {
        const float cx = sign * x, cy = top + lift;
        builder.Sweep(frames, {{cx - r, cy + r}, {cx + r, cy + r}, {cx + r, cy - r}, {cx - r, cy - r}});
    }
    // Little posts carrying the rails above the walls.
    if (style.rails)
        for (std::size_t i = 0; i < frames.size(); i += 4) {
            const Frame& f = frames[i];
            for (float sign : {-1.0f, 1.0f})
                builder.Box(f.at + f.side * (sign * x) + f.up * (top + lift * 0.5f), f.side * 0.025f,
                            f.up * (lift * 0.5f), f.along * 0.025f);
        }
    return builder.Take();
}

Mesh SupportsMesh(const Stretch& stretch, float spacing, const FloorShape& floor, glm::vec3 origin) {
    const std::vector<glm::vec3>& points = stretch.points;
    Builder builder(origin);
    const float length = Length(points);
    // Rounds down, then spreads the posts evenly from the middle of each share: length 10 with
    // spacing 3 gives 3 posts at about 1.67, 5 and 8.33. spacing must not be 0.
    const int posts = std::max(1, static_cast<int>(length / spacing));
    // Where a post goes, and whether the channel there is high enough above the floor to need one.
    std::vector<glm::vec3> feet;
    float walked = 0;
    std::size_t i = 1;
    for (int k = 0; k < posts; ++k) {
        const float wanted = length * (static_cast<float>(k) + 0.5f) / static_cast<float>(posts);
        // `wanted` only grows, so i and walked carry on from the previous post. The post lands on
        // the baked point that ends the segment, not between points.
        while (i + 1 < points.size() && walked + glm::distance(points[i - 1], points[i]) < wanted) {
            walked += glm::distance(points[i - 1], points[i]);
            ++i;
        }
        if (points[i].y - kBallRadius - kFloorThickness - floor.HeightAt(points[i].z) > 0.3f) feet.push_back(points[i]);
    }
    // With every place too low, one post still goes in at the middle point, so the mesh is never
    // empty.
    if (feet.empty()) feet.push_back(points[points.size() / 2]);
    for (const glm::vec3& at : feet) {
        // From a little under the floor, so the post stands in it wherever it slopes.
        const float bottom = std::max(0.0f, floor.HeightAt(at.z) - 0.2f);
        // Keeps the post at least 0.02 high even where the channel dips to the floor or below; Box
        // could not take a height of 0.
        const float top = std::max(bottom + 0.02f, at.y - kBallRadius - kFloorThickness);
        const float middle = (top + bottom) * 0.5f, half = (top - bottom) * 0.5f;
        builder.Box({at.x, middle, at.z}, {0.07f, 0, 0}, {0, half, 0}, {0, 0, 0.07f});
        const float ground = floor.HeightAt(at.z);
        // A foot plate, 0.44 wide, reaching from 0.02 below the floor to 0.06 above it at this
        // spot.
        builder.Box({at.x, ground + 0.02f, at.z}, {0.22f, 0, 0}, {0, 0.04f, 0}, {0, 0, 0.22f});
    }
    return builder.Take();
}

Mesh ArchMesh(const Stretch& stretch, glm::vec3 origin) {
    Builder builder(origin);
    const std::vector<Frame> frames = Frames(stretch);
    const Frame& f = frames[frames.size() / 2];
    // Uprights stand 0.1 outside the walls and run from the channel's floor level, 0.25 below the
    // path, to 0.85 above it.
    const float x = kInnerHalfWidth + kWallThickness + 0.1f, height = 1.1f;
    for (float sign : {-1.0f, 1.0f})
        builder.Box(f.at + f.side * (sign * x) + f.up * (height * 0.5f - kBallRadius), f.side * 0.08f,
                    f.up * (height * 0.5f), f.along * 0.08f);
    builder.Box(f.at + f.up * (height - kBallRadius), f.side * (x + 0.08f), f.up * 0.08f, f.along * 0.1f);
    // A square plate on top of the crossbar: it starts at 0.92 above the path, just under the
    // bar's top at 0.93, so no gap shows.
    builder.Box(f.at + f.up * (height - kBallRadius + 0.25f), f.side * 0.18f, f.up * 0.18f, f.along * 0.05f);
    return builder.Take();
}

namespace {

// How far each frame lies along the stretch from its start.
std::vector<float> Walked(const std::vector<Frame>& frames) {
    std::vector<float> walked(frames.size(), 0);
    for (std::size_t i = 1; i < frames.size(); ++i)
        walked[i] = walked[i - 1] + glm::distance(frames[i - 1].at, frames[i].at);
    return walked;
}

// A profile of the right-hand side (clockwise) mirrored onto the left, clockwise again.
std::vector<glm::vec2> Mirrored(const std::vector<glm::vec2>& profile) {
    // Negating x alone would turn the profile counter-clockwise and its normals inwards; reversing
    // the points as well turns it back.
    std::vector<glm::vec2> mirrored(profile.rbegin(), profile.rend());
    for (glm::vec2& q : mirrored) q.x = -q.x;
    return mirrored;
}

// Sweeps a right-hand profile and its mirror along the frames, and closes their ends.
void SweepBothSides(Builder& builder, const std::vector<Frame>& frames,
                    const std::vector<std::vector<glm::vec2>>& rightProfiles) {
    for (bool left : {false, true}) {
        std::vector<std::vector<glm::vec2>> profiles = rightProfiles;
        if (left)
            for (std::vector<glm::vec2>& profile : profiles) profile = Mirrored(profile);
        builder.SweepChanging(frames, profiles);
        for (bool last : {false, true}) {
            const Frame& f = last ? frames.back() : frames.front();
            const std::vector<glm::vec2>& q = last ? profiles.back() : profiles.front();
            auto at = [&](glm::vec2 p) { return f.at + f.side * p.x + f.up * p.y; };
            // The end faces use exactly four corners, so the right-hand profiles must have four
            // points each.
            builder.Quad(at(q[0]), at(q[1]), at(q[2]), at(q[3]), f.along * (last ? 1.0f : -1.0f));
        }
    }
}

// The frames within `length` of the stretch's start, or of its end; at least two.
std::vector<Frame> FramesNear(const Stretch& stretch, float length, bool atEnd, std::vector<float>& distance) {
    std::vector<Frame> all = Frames(stretch);
    if (atEnd) std::reverse(all.begin(), all.end());
    const std::vector<float> walked = Walked(all);
    // Starts at two because a sweep needs two frames, so the second may lie beyond `length`;
    // callers clamp for that. With points 0.4 apart and a length of 0.9 the distances kept are 0,
    // 0.4 and 0.8.
    std::size_t count = 2;
    while (count < all.size() && walked[count] <= length) ++count;
    all.resize(count);
    distance.assign(walked.begin(), walked.begin() + static_cast<std::ptrdiff_t>(count));
    if (atEnd) {
        // Back into path order, so `along` again points from one frame to the next. The distances
        // turn with them and still count from the end, such as 0.8, 0.4, 0.
        std::reverse(all.begin(), all.end());
        std::reverse(distance.begin(), distance.end());
    }
    return all;
}

void Kicker(Builder& builder, const Stretch& takeOff, const PieceStyle& style) {
    constexpr float kLength = 0.9f, kRise = 0.26f, kThickness = 0.1f;
    const float wo = kInnerHalfWidth + kWallThickness, top = -kBallRadius + style.wallHeight;
    const float bottom = -kBallRadius - kFloorThickness;
    std::vector<float> fromEnd;
    const std::vector<Frame> frames = FramesNear(takeOff, kLength, true, fromEnd);
    std::vector<std::vector<glm::vec2>> cheeks;
    for (float d : fromEnd) {
        // The cheek's height above the wall: 0.02 where the kicker begins, 0.15 halfway and 0.28
        // at the edge. The clamp covers a frame farther back than kLength.
        const float h = 0.02f + kRise * std::max(0.0f, 1 - d / kLength);
        cheeks.push_back({{wo, top + h}, {wo + kThickness, top + h}, {wo + kThickness, bottom}, {wo, bottom}});
    }
    SweepBothSides(builder, frames, cheeks);
    // A band across the end, under the floor, that marks the edge the ball leaves from.
    const Frame& end = frames.back();
    // Hangs directly below the channel's underside and ends flush with the last frame, reaching
    // 0.16 back from it.
    builder.Box(end.at + end.up * (bottom - 0.07f) - end.along * 0.08f, end.side * (wo + kThickness), end.up * 0.07f,
                end.along * 0.08f);
}

void Arrows(Builder& builder, const Stretch& flight) {
    constexpr float kSpacing = 0.6f, kArm = 0.38f, kSpread = 0.36f;
    const std::vector<Frame> frames = Frames(flight);
    const std::vector<float> walked = Walked(frames);
    const float length = walked.back();
    // Rounds to the nearest count and then spaces evenly: a gap of 2 gives 3 arrows, at about
    // 0.33, 1 and 1.67.
    const int count = std::max(1, static_cast<int>(std::lround(length / kSpacing)));
    std::size_t i = 0;
    for (int k = 0; k < count; ++k) {
        const float wanted = length * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        while (i + 2 < frames.size() && walked[i + 1] < wanted) ++i;
        const Frame& f = frames[i];
        // Half an arm ahead of the frame's point, with the tails a whole arm behind the tip, so
        // the arrow is centred there along the path.
        const glm::vec3 tip = f.at - f.up * kJumpArrowDepth + f.along * (kArm * 0.5f);
        for (float sign : {-1.0f, 1.0f}) {
            const glm::vec3 tail = tip - f.along * kArm + f.side * (sign * kSpread);
            const glm::vec3 arm = (tip - tail) * 0.5f;
            // The arm's width direction, at right angles to both the arm and up, so each bar of
            // the arrow lies flat to the path.
            const glm::vec3 across = glm::normalize(glm::cross(f.up, arm)) * 0.08f;
            builder.Box(tail + arm, arm, f.up * 0.03f, across);
        }
    }
}

void Funnel(Builder& builder, const Stretch& landing, const PieceStyle& style) {
    constexpr float kLength = 1.1f, kFlare = 0.42f, kRise = 0.3f, kThickness = 0.07f;
    const float wo = kInnerHalfWidth + kWallThickness, top = -kBallRadius + style.wallHeight;
    std::vector<float> fromStart;
    const std::vector<Frame> frames = FramesNear(landing, kLength, false, fromStart);
    std::vector<std::vector<glm::vec2>> plates;
    for (float d : fromStart) {
        const float open = std::max(0.0f, 1 - d / kLength);
        // Flares by 0.45 out and 0.33 up at the landing's start, narrowing to 0.03 each at
        // kLength. That remainder keeps the profile's first two points apart, which SweepChanging
        // needs for its normals.
        const float dx = 0.03f + kFlare * open, dy = 0.03f + kRise * open;
        plates.push_back({{wo, top}, {wo + dx, top + dy}, {wo + dx, top + dy - kThickness}, {wo, top - kThickness}});
    }
    SweepBothSides(builder, frames, plates);
}

}  // namespace

Mesh JumpMarksMesh(const JumpShape& jump, glm::vec3 origin) {
    Builder builder(origin);
    // All three parts go into one builder and so one mesh. Each end uses its own channel's style,
    // as the two wall heights may differ.
    Kicker(builder, jump.takeOff, jump.takeOffStyle);
    Arrows(builder, jump.flight);
    Funnel(builder, jump.landing, jump.landingStyle);
    return builder.Take();
}

namespace {

// The floor's corners: highest along the far edge (z = -halfWidth), lowest along the near one.
std::array<glm::vec3, 4> FloorCorners(const FloorShape& floor) {
    // Order: far left, far right, near right, near left, looking along -z. FloorMesh and
    // FloorCollision both rely on it. halfWidth must not be 0, since HeightAt divides by it.
    const float h = floor.halfWidth;
    return {glm::vec3(-h, floor.HeightAt(-h), -h), glm::vec3(h, floor.HeightAt(-h), -h),
            glm::vec3(h, floor.HeightAt(h), h), glm::vec3(-h, floor.HeightAt(h), h)};
}

}  // namespace

Mesh FloorMesh(const FloorShape& floor) {
    Builder builder(glm::vec3(0));
    const auto c = FloorCorners(floor);
    const float halfWidth = floor.halfWidth, rise = floor.rise;
    // This cross product points up and leans towards +z, the downhill side.
    builder.Quad(c[0], c[1], c[2], c[3], glm::normalize(glm::cross(c[3] - c[0], c[1] - c[0])));
    // A skirt just inside the edge, from the ground up to a little above the floor.
    const float h = halfWidth, t = 0.25f, y = rise * 0.5f + 0.075f;
    builder.Box({0, rise * 0.5f + 0.075f, -h + t}, {h, 0, 0}, {0, rise * 0.5f + 0.075f, 0}, {0, 0, t});
    builder.Box({0, 0.075f, h - t}, {h, 0, 0}, {0, 0.075f, 0}, {0, 0, t});
    // Shortened by 2t at each end to fit between the far and near boards without overlapping them,
    // so halfWidth must be more than 0.5.
    builder.Box({-h + t, y, 0}, {t, 0, 0}, {0, y, 0}, {0, 0, h - 2 * t});
    builder.Box({h - t, y, 0}, {t, 0, 0}, {0, y, 0}, {0, 0, h - 2 * t});
    return builder.Take();
}

CollisionMesh FloorCollision(const FloorShape& floor) {
    // Only the tilted square goes in, without the skirt. FloorMesh takes the same corners, so the
    // ball rolls on the surface that is drawn.
    const auto c = FloorCorners(floor);
    CollisionMesh mesh;
    mesh.vertices.assign(c.begin(), c.end());
    // Counter-clockwise seen from above.
    mesh.indices = {0, 3, 2, 0, 2, 1};
    return mesh;
}

}  // namespace rollworks
