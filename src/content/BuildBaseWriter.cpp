/*
 * Writes the JSON nodes for a build's floor, lift track, trigger volumes and props. BaseNode
 * registers each mesh and collider with the context under a path below the build's root, and
 * Volume turns a box and its target paths into a trigger node. Volumes refer to tracks by node
 * path text, so the names formed here must match the nodes under "Paths". PropsNode works from the
 * layout alone.
 */
#include "content/BuildBaseWriter.h"

#include <utility>
#include <vector>

#include "content/BuildThemes.h"
#include "game/track/BaseCollider.h"

namespace rollworks {
namespace {

// An empty `path` is written as a null owner. A non-empty `path2` adds the second owner and turns
// on the random choice together; otherwise neither key is written.
Json Volume(const std::string& name, const char* tag, glm::vec3 center, glm::vec3 size, const std::string& path,
            const std::string& path2) {
    Json fields = {{"pathOwner", path.empty() ? Json(nullptr) : Json(path)}};
    if (!path2.empty()) fields["pathOwner2"] = path2, fields["randomizePaths"] = true;
    return {{"name", name},
            {"tag", tag},
            {"position", Vec(center)},
            {"components", Json::array({TriggerBox(size), ComponentJson("BaseCollider", fields)})}};
}

}  // namespace

// The layout must have at least one lift anchor and a first path with at least two anchors, as
// both are read without a check.
Json BaseNode(TemplateContext& context, const Stretch& lift, const std::string& root) {
    const BuildLayout& layout = context.layout;
    const ThemeMaterials& m = MaterialsOf(layout.theme);
    const std::string liftPath = root + "/Paths/Lift";
    // The id "lift" gives root/Paths/Lift, and any other id gets the "Path " prefix, so "0" gives
    // root/Paths/Path 0.
    auto trackPath = [&](const std::string& id) { return id == "lift" ? liftPath : root + "/Paths/Path " + id; };
    const glm::vec3 foot = layout.lift.front().position;
    Json children = Json::array();
    // The mesh and the collider are made from the same kBaseFloor, which keeps what is drawn and
    // what balls touch in line; a change of shape must reach both.
    Json floor = MeshComponents(context.AddMesh(root + "/Base/Floor", [&] { return FloorMesh(kBaseFloor); }), m.floor);
    floor.push_back(context.Collider(root + "/Base/Floor", [&] { return FloorCollision(kBaseFloor); }));
    children.push_back({{"name", "Floor"}, {"components", floor}});
    const PieceStyle& liftStyle = StyleOf("trough");
    Json liftTrack = MeshComponents(
        context.AddMesh(root + "/Base/Lift Track", [&] { return ChannelMesh(lift, liftStyle, glm::vec3(0)); }), m.lift);
    liftTrack.push_back(
        context.Collider(root + "/Base/Lift Track", [&] { return ChannelCollision(lift, liftStyle, glm::vec3(0)); }));
    children.push_back({{"name", "Lift Track"}, {"components", liftTrack}});
    children.push_back(
        {{"name", "Lift Posts"},
         {"components", MeshComponents(context.AddMesh(root + "/Base/Lift Posts",
                                                       [&] { return SupportsMesh(lift, 3, kBaseFloor, glm::vec3(0)); }),
                                       m.support)}});
    // The ground ends every fall; the floor drains into the gutter along its low edge, where
    // the lift starts; the gutter, the rims and the lift's foot take balls onto the lift; the
    // top of the lift hands them to the track (to either path where two start together).
    const float h = kBaseFloor.halfWidth;
    // With h = 12 this covers the whole 24 by 24 footprint, from y = -0.3 to y = 3. It has no
    // owner path.
    children.push_back(Volume("Ground", BaseCollider::GROUND_TAG, {0, 1.35f, 0}, {2 * h, 3.3f, 2 * h}, "", ""));
    children.push_back(
        Volume("Foot", BaseCollider::ENTRANCE_TAG, foot + glm::vec3(0, 0.35f, 0), {2, 1.4f, 2}, liftPath, ""));
    // The rims reach as high as a build may, so a ball thrown off the track at full speed is
    // caught wherever it crosses the edge.
    const float top = 18;
    // Each box lies just inside the footprint's edge: Rim West spans x from -12 to -11.5. The
    // fourth side, at +z, has the wider gutter instead of a rim, spanning z from 9.5 to 12. All
    // stand from y = 0 to `top`.
    const std::vector<std::pair<std::string, std::pair<glm::vec3, glm::vec3>>> rims{
        {"Rim West", {{-h + 0.25f, top / 2, 0}, {0.5f, top, 2 * h}}},
        {"Rim East", {{h - 0.25f, top / 2, 0}, {0.5f, top, 2 * h}}},
        {"Rim North", {{0, top / 2, -h + 0.25f}, {2 * h, top, 0.5f}}},
        {"Gutter", {{0, top / 2, h - 1.25f}, {2 * h, top, 2.5f}}}};
    for (const auto& [name, box] : rims)
        children.push_back(Volume(name, BaseCollider::ENTRANCE_TAG, box.first, box.second, liftPath, ""));
    // The hand-over sits at the second anchor of the first path, not at its start.
    const glm::vec3 start = layout.paths[0].anchors[1].position;
    // Without randomizePaths the second path is empty, so Volume leaves the choice out and path
    // "0" takes every ball.
    children.push_back(Volume("Top", BaseCollider::ENDING_TAG, start + glm::vec3(0, 0.45f, 0), {0.9f, 1.4f, 0.9f},
                              trackPath("0"), layout.randomizePaths ? trackPath("1") : ""));
    for (std::size_t i = 0; i < layout.volumes.size(); ++i) {
        const LayoutVolume& v = layout.volumes[i];
        // Any role other than "ground" or "entrance" falls through to the ending tag, including a
        // misspelt one.
        const char* tag = v.role == "ground"     ? BaseCollider::GROUND_TAG
                          : v.role == "entrance" ? BaseCollider::ENTRANCE_TAG
                                                 : BaseCollider::ENDING_TAG;
        // The index keeps the names distinct. A path id of "lift" sends balls back to the lift, as
        // trackPath resolves it.
        children.push_back(Volume("Volume " + std::to_string(i), tag, v.center, v.size, trackPath(v.path),
                                  v.randomizePaths ? trackPath(v.path2) : ""));
    }
    return {{"name", "Base"}, {"children", children}};
}

// Parts are children of their prop, so their offsets and scales are local to it: with a prop scale
// of 2, a part offset of 1 upwards ends up 2 above the prop's position.
Json PropsNode(const BuildLayout& layout) {
    Json props = Json::array();
    for (std::size_t i = 0; i < layout.props.size(); ++i) {
        const LayoutProp& prop = layout.props[i];
        Json parts = Json::array();
        const std::vector<PropPart>& list = PropParts(layout.theme, prop.kind);
        for (std::size_t k = 0; k < list.size(); ++k)
            parts.push_back({{"name", "Part " + std::to_string(k)},
                             {"position", Vec(list[k].offset)},
                             {"scale", Vec(list[k].scale)},
                             {"components", MeshComponents(list[k].mesh, list[k].material)}});
        // The number counts props of all kinds together, so two props of the same kind still get
        // different names. The turn is about the vertical axis only, and the single scale applies
        // equally to all three axes.
        props.push_back({{"name", prop.kind + " " + std::to_string(i)},
                         {"position", Vec(prop.position)},
                         {"rotation", Vec({0, prop.turn, 0})},
                         {"scale", Vec(glm::vec3(prop.scale))},
                         {"children", parts}});
    }
    return {{"name", "Props"}, {"children", props}};
}

}  // namespace rollworks
