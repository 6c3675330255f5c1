#include "content/BuildTemplateWriter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <nlohmann/json.hpp>

#include "content/BuildThemes.h"
#include "content/TrackMeshes.h"
#include "engine/path/VertexPath.h"
#include "engine/render/MeshLibrary.h"
#include "game/track/BaseCollider.h"
#include "game/track/BuildPiece.h"

namespace rollworks {
namespace {

using Json = nlohmann::json;

// The base floor: as wide as the footprint, its far edge raised so that balls roll to the gutter.
constexpr FloorShape kFloor{12, 2.5f};
// Channel rings at most this far apart (the baked path is finer).
constexpr float kRingSpacing = 0.25f;

Json Vec(glm::vec3 v) {
    auto round = [](float x) { return std::round(static_cast<double>(x) * 10000.0) / 10000.0; };
    return Json::array({round(v.x), round(v.y), round(v.z)});
}

Json ComponentJson(const char* type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

Json MeshComponents(const std::string& mesh, const std::string& material) {
    return Json::array({ComponentJson("MeshHolder", {{"mesh", mesh}}),
                        ComponentJson("MeshRenderer", {{"materials", Json::array({material})}})});
}

Json ColliderComponent(const CollisionMesh& mesh) {
    Json vertices = Json::array();
    for (const glm::vec3& v : mesh.vertices) vertices.push_back(Vec(v));
    return ComponentJson("MeshCollider", {{"vertices", vertices}, {"indices", mesh.indices}});
}

Json TriggerBox(glm::vec3 size) {
    return ComponentJson("BoxCollider", {{"isTrigger", true}, {"size", Vec(size)}});
}

struct Context {
    const BuildLayout& layout;
    std::string templateName;
    const ThemeMaterials& materials;
    std::string error;

    // Registers `mesh` under the template's name; remembers the first failure.
    std::string AddMesh(const std::string& nodePath, Mesh mesh) {
        const std::string name = templateName + "/" + nodePath;
        mesh.name = name;
        const std::string why = MeshLibrary::Add(name, std::move(mesh));
        if (!why.empty() && error.empty()) error = layout.file + ": mesh '" + name + "': " + why;
        return name;
    }
};

Json PathNode(const std::string& name, const std::vector<BezierAnchor>& anchors) {
    Json list = Json::array();
    for (const BezierAnchor& a : anchors)
        list.push_back({{"position", Vec(a.position)}, {"handleIn", Vec(a.handleIn)}, {"handleOut", Vec(a.handleOut)}});
    return {{"name", name}, {"components", Json::array({ComponentJson("PathOwner", {{"path", {{"anchors", list}}}})})}};
}

BezierPath MakePath(const std::vector<BezierAnchor>& anchors) {
    BezierPath path;
    path.anchors = anchors;
    return path;
}

// The baked vertex nearest the point at anchor position `at` (2.5: halfway from anchor 2 to 3).
int VertexAt(const BezierPath& path, const VertexPath& baked, float at) {
    const int segment = std::min(static_cast<int>(at), path.NumSegments() - 1);
    const glm::vec3 point = BezierPath::Evaluate(path.GetSegment(segment), at - static_cast<float>(segment));
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < baked.NumPoints(); ++i) {
        const float d = glm::distance(baked.localPoints()[static_cast<std::size_t>(i)], point);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

Stretch Resample(const VertexPath& baked, int from, int to) {
    Stretch stretch;
    const int step = std::max(1, static_cast<int>(kRingSpacing / VertexPath::kDefaultSpacing));
    auto take = [&](int i) {
        stretch.points.push_back(baked.localPoints()[static_cast<std::size_t>(i)]);
        stretch.along.push_back(glm::normalize(baked.localTangents()[static_cast<std::size_t>(i)]));
    };
    for (int i = from; i < to; i += step) take(i);
    take(to);
    return stretch;
}

Json Frag(const std::string& name, glm::vec3 at, Json components) {
    return {
        {"name", name}, {"tag", BuildPiece::FRAG_TAG}, {"position", Vec(at)}, {"components", std::move(components)}};
}

// Whether another piece of the same path ends where this one starts: otherwise (after a fork)
// the ball reaches it through the air.
bool StartsWhereAnotherEnds(const BuildLayout& layout, std::size_t index) {
    const LayoutPiece& piece = layout.pieces[index];
    if (piece.from == 0) return true;  // the lift's end
    for (const LayoutPiece& other : layout.pieces)
        if (other.path == piece.path && other.to == piece.from) return true;
    return false;
}

Json PieceNode(Context& context, std::size_t index, const Stretch& stretch, const std::string& root) {
    const LayoutPiece& piece = context.layout.pieces[index];
    // The geometry; the frags, the gate and the end marker keep to the path itself.
    const Stretch shape = StartsWhereAnotherEnds(context.layout, index) ? stretch : WithEntryLip(stretch, 0.18f, 0.9f);
    const PieceStyle& style = StyleOf(piece.style);
    const std::string name = "Piece " + std::to_string(index);
    const std::string nodePath = root + "/Pieces/" + name;
    // Every frag sits at the piece's middle point on the path, so a copy whose frags are put
    // at its origin shows the whole piece around it, and the gate lands on the piece's path.
    const glm::vec3 middle = stretch.points[stretch.points.size() / 2];
    const ThemeMaterials& m = context.materials;
    Json children = Json::array();
    Json channel = MeshComponents(context.AddMesh(nodePath + "/Channel", ChannelMesh(shape, style, middle)), m.channel);
    channel.push_back(ColliderComponent(ChannelCollision(shape, style, middle)));
    children.push_back(Frag("Channel", middle, channel));
    if (style.rails)
        children.push_back(
            Frag("Rails", middle,
                 MeshComponents(context.AddMesh(nodePath + "/Rails", RailsMesh(shape, style, middle)), m.rail)));
    children.push_back(Frag("Supports", middle,
                            MeshComponents(context.AddMesh(nodePath + "/Supports",
                                                           SupportsMesh(shape, style.supportSpacing, kFloor, middle)),
                                           m.support)));
    if (piece.special)
        children.push_back(
            Frag("Ornament", middle,
                 MeshComponents(context.AddMesh(nodePath + "/Ornament", ArchMesh(shape, middle)), m.ornament)));
    Json gate = {
        {"name", "Gate"},
        {"position", Vec(middle)},
        {"components", Json::array({TriggerBox(glm::vec3(kGateSize)),
                                    ComponentJson("GainCollider", {{"textsHandler", nodePath + "/Gate/Texts"}})})},
        {"children",
         Json::array({{{"name", "Texts"},
                       {"components",
                        Json::array({ComponentJson("GainTextsHandler", {{"popUpText", nodePath + "/Gate/Texts/PopUp"},
                                                                        {"textsCount", kGainTextsPerGate}})})},
                       {"children", Json::array({{{"instance", "track/GainText"},
                                                  {"name", "PopUp"},
                                                  {"position", Vec({0, 0.4f, 0})}}})}}})}};
    children.push_back(gate);
    children.push_back({{"name", "End"}, {"position", Vec(stretch.points.back())}});
    if (piece.special)
        children.push_back(
            {{"name", "Special"},
             {"position", Vec(middle)},
             {"components", Json::array({TriggerBox(glm::vec3(1.0f)),
                                         ComponentJson("SpecialEffect", {{"piece", nodePath + "/Ornament"},
                                                                         {"buildPiece", nodePath},
                                                                         {"shakeStrenght", 0.35},
                                                                         {"shakeDuration", 0.5},
                                                                         {"shakeVibration", 12}})})}});
    Json fields = {{"scoreMultiplier", piece.scoreMultiplier},
                   {"flashingInterval", 0.35},
                   {"gainCollider", nodePath + "/Gate"},
                   {"highlightMaterial", kHighlightMaterial},
                   {"correctPositionMaterial", kCorrectMaterial},
                   {"incorrectPositionMaterial", kIncorrectMaterial},
                   {"pieceEndPosition", nodePath + "/End"},
                   {"noSlowDownOnEndCollider", piece.noSlowDownOnEndCollider},
                   {"isVibrating", piece.isVibrating}};
    return {{"name", name}, {"components", Json::array({ComponentJson("BuildPiece", fields)})}, {"children", children}};
}

Json Volume(const std::string& name, const char* tag, glm::vec3 center, glm::vec3 size, const std::string& path,
            const std::string& path2) {
    Json fields = {{"pathOwner", path.empty() ? Json(nullptr) : Json(path)}};
    if (!path2.empty()) fields["pathOwner2"] = path2, fields["randomizePaths"] = true;
    return {{"name", name},
            {"tag", tag},
            {"position", Vec(center)},
            {"components", Json::array({TriggerBox(size), ComponentJson("BaseCollider", fields)})}};
}

Json BaseNode(Context& context, const Stretch& lift, const std::string& root) {
    const BuildLayout& layout = context.layout;
    const ThemeMaterials& m = context.materials;
    const std::string liftPath = root + "/Paths/Lift";
    auto trackPath = [&](const std::string& id) { return id == "lift" ? liftPath : root + "/Paths/Path " + id; };
    const glm::vec3 foot = layout.lift.front().position;
    Json children = Json::array();
    Json floor = MeshComponents(context.AddMesh(root + "/Base/Floor", FloorMesh(kFloor)), m.floor);
    floor.push_back(ColliderComponent(FloorCollision(kFloor)));
    children.push_back({{"name", "Floor"}, {"components", floor}});
    const PieceStyle& liftStyle = StyleOf("trough");
    Json liftTrack =
        MeshComponents(context.AddMesh(root + "/Base/Lift Track", ChannelMesh(lift, liftStyle, glm::vec3(0))), m.lift);
    liftTrack.push_back(ColliderComponent(ChannelCollision(lift, liftStyle, glm::vec3(0))));
    children.push_back({{"name", "Lift Track"}, {"components", liftTrack}});
    children.push_back({{"name", "Lift Posts"},
                        {"components", MeshComponents(context.AddMesh(root + "/Base/Lift Posts",
                                                                      SupportsMesh(lift, 3, kFloor, glm::vec3(0))),
                                                      m.support)}});
    // The ground ends every fall; the floor drains into the gutter along its low edge, where
    // the lift starts; the gutter, the rims and the lift's foot take balls onto the lift; the
    // top of the lift hands them to the track (to either path where two start together).
    const float h = kFloor.halfWidth;
    children.push_back(Volume("Ground", BaseCollider::GROUND_TAG, {0, 1.35f, 0}, {2 * h, 3.3f, 2 * h}, "", ""));
    children.push_back(
        Volume("Foot", BaseCollider::ENTRANCE_TAG, foot + glm::vec3(0, 0.35f, 0), {2, 1.4f, 2}, liftPath, ""));
    // The rims reach as high as a build may, so a ball thrown off the track at full speed is
    // caught wherever it crosses the edge.
    const float top = 18;
    const std::vector<std::pair<std::string, std::pair<glm::vec3, glm::vec3>>> rims{
        {"Rim West", {{-h + 0.25f, top / 2, 0}, {0.5f, top, 2 * h}}},
        {"Rim East", {{h - 0.25f, top / 2, 0}, {0.5f, top, 2 * h}}},
        {"Rim North", {{0, top / 2, -h + 0.25f}, {2 * h, top, 0.5f}}},
        {"Gutter", {{0, top / 2, h - 1.25f}, {2 * h, top, 2.5f}}}};
    for (const auto& [name, box] : rims)
        children.push_back(Volume(name, BaseCollider::ENTRANCE_TAG, box.first, box.second, liftPath, ""));
    const glm::vec3 start = layout.paths[0].anchors[1].position;
    children.push_back(Volume("Top", BaseCollider::ENDING_TAG, start + glm::vec3(0, 0.45f, 0), {0.9f, 1.4f, 0.9f},
                              trackPath("0"), layout.randomizePaths ? trackPath("1") : ""));
    for (std::size_t i = 0; i < layout.volumes.size(); ++i) {
        const LayoutVolume& v = layout.volumes[i];
        const char* tag = v.role == "ground"     ? BaseCollider::GROUND_TAG
                          : v.role == "entrance" ? BaseCollider::ENTRANCE_TAG
                                                 : BaseCollider::ENDING_TAG;
        children.push_back(Volume("Volume " + std::to_string(i), tag, v.center, v.size, trackPath(v.path),
                                  v.randomizePaths ? trackPath(v.path2) : ""));
    }
    return {{"name", "Base"}, {"children", children}};
}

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
        props.push_back({{"name", prop.kind + " " + std::to_string(i)},
                         {"position", Vec(prop.position)},
                         {"rotation", Vec({0, prop.turn, 0})},
                         {"scale", Vec(glm::vec3(prop.scale))},
                         {"children", parts}});
    }
    return {{"name", "Props"}, {"children", props}};
}

}  // namespace

std::string WriteBuildTemplate(const BuildLayout& layout, const std::string& templateName, std::string& text) {
    Context context{layout, templateName, MaterialsOf(layout.theme), ""};
    const std::string root = kBuildRootName;
    Json paths = Json::array(), ends = Json::array(), records = Json::array();
    std::vector<BezierPath> beziers;
    std::vector<VertexPath> baked;
    for (std::size_t p = 0; p < layout.paths.size(); ++p) {
        const std::string id = std::to_string(p);
        paths.push_back(PathNode("Path " + id, layout.paths[p].anchors));
        beziers.push_back(MakePath(layout.paths[p].anchors));
        baked.emplace_back(beziers.back(), VertexPath::kDefaultSpacing, PathPlacement::Identity());
        ends.push_back({{"name", "End " + id},
                        {"position", Vec(layout.paths[p].anchors.front().position)},
                        {"components", Json::array({TriggerBox(glm::vec3(kEndVolumeSize)),
                                                    ComponentJson("EndPathCollider",
                                                                  {{"outlooksSwirl", layout.paths[p].swirlEnd}})})}});
        records.push_back({{"id", static_cast<int>(p)},
                           {"pathOwner", root + "/Paths/Path " + id},
                           {"fallDownCollider", root + "/Ends/End " + id},
                           {"piecesArray", Json::array()}});
    }
    paths.push_back(PathNode("Lift", layout.lift));
    const VertexPath liftBaked(MakePath(layout.lift), VertexPath::kDefaultSpacing, PathPlacement::Identity());

    Json pieces = Json::array(), order = Json::array();
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const LayoutPiece& piece = layout.pieces[i];
        const auto p = static_cast<std::size_t>(piece.path);
        // Authored point indices count from the first authored point, after the drop-in.
        const int from = VertexAt(beziers[p], baked[p], piece.from + 1);
        const int to = VertexAt(beziers[p], baked[p], piece.to + 1);
        if (to - from < 2) {
            text.clear();
            return layout.file + ": field 'pieces[" + std::to_string(i) + "]': the stretch is too short";
        }
        pieces.push_back(PieceNode(context, i, Resample(baked[p], from, to), root));
        const std::string piecePath = root + "/Pieces/Piece " + std::to_string(i);
        order.push_back(piecePath);
        records[p]["piecesArray"].push_back(piecePath);
    }
    const Stretch lift = Resample(liftBaked, 0, liftBaked.NumPoints() - 1);
    Json base = BaseNode(context, lift, root);
    if (!context.error.empty()) {
        text.clear();
        return context.error;
    }
    const Json build = ComponentJson("Build", {{"ownFov", layout.ownFov},
                                               {"firstGainLapTime", layout.firstGainLapTime},
                                               {"buildCenterTransform", root + "/Center"},
                                               {"piecesArray", order},
                                               {"pathsAndPiecesList", records}});
    const Json node = {{"name", root},
                       {"components", Json::array({build})},
                       {"children", Json::array({{{"name", "Center"}, {"position", Vec(layout.center)}},
                                                 {{"name", "Paths"}, {"children", paths}},
                                                 {{"name", "Ends"}, {"children", ends}},
                                                 {{"name", "Pieces"}, {"children", pieces}},
                                                 base,
                                                 PropsNode(layout)})}};
    text = Json{{"nodes", Json::array({node})}}.dump();
    return "";
}

}  // namespace rollworks
