/*
 * Turns a layout into one JSON node tree and the meshes and collision surfaces that tree names.
 * WriteBuildTemplate bakes the track paths into vertices, places the pieces as stretches of those
 * vertices, then writes the piece nodes, which may need each other's stretches for jumps. The
 * writing helpers share one TemplateContext, which gathers meshes and surfaces and holds the first
 * error. Fields point at other nodes by full path from the root, so a node's name and the paths
 * that spell it must change together. ApplySurfaces and ClearSurfaces work later, on loaded nodes.
 */
#include "content/BuildTemplateWriter.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>

#include "content/BuildBaseWriter.h"
#include "content/BuildThemes.h"
#include "content/TemplateJson.h"
#include "content/TrackMeshes.h"
#include "engine/core/Node.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/MeshCollider.h"
#include "game/track/BuildPiece.h"

namespace rollworks {
namespace {

// Channel rings at most this far apart (the baked path is finer).
constexpr float kRingSpacing = 0.25f;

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
    // The clamp lets `at` name the last anchor: with 4 anchors there are 3 curves, so 3 gives
    // segment 2 at its far end (1.0) instead of a segment that does not exist, while 2.5 gives
    // segment 2 at 0.5.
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

// Takes every step-th baked vertex and then `to` itself, so a stretch ends exactly on its end
// vertex and only the last gap may be shorter. With a step of 5, vertices 10 to 22 give 10, 15, 20
// and 22. `points` and `along` match index for index.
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
    // The numbers are compared exactly: a piece ending at 2.5 joins one starting at 2.5, but one
    // starting at 2.6 counts as reached through the air.
    for (const LayoutPiece& other : layout.pieces)
        if (other.path == piece.path && other.to == piece.from) return true;
    return false;
}

// A piece's stretch of its path, and the baked vertex it starts at.
struct PlacedStretch {
    int from = 0;
    Stretch points;
};

// For a piece that a ball reaches through the air: the piece it takes off from, the one whose
// end lies on this piece's path last before its start (on a forked path that may be a piece of
// the main path, before the fork), and the ball's way between them.
std::optional<JumpShape> JumpInto(const BuildLayout& layout, const std::vector<PlacedStretch>& placed,
                                  const std::vector<VertexPath>& baked, std::size_t index) {
    if (StartsWhereAnotherEnds(layout, index)) return std::nullopt;
    const LayoutPiece& piece = layout.pieces[index];
    const VertexPath& path = baked[static_cast<std::size_t>(piece.path)];
    // Two paths baked apart may place their vertices a little differently along a shared curve.
    constexpr float kOnPath = VertexPath::kDefaultSpacing * 0.6f;
    std::optional<std::size_t> takeOff;
    int leaves = -1;
    // Tries the end of every piece, whatever its path, against this path's vertices before the
    // start, and keeps the furthest match. If one piece ends at vertex 40, another at 75 and this
    // one starts at 120, the second is the take-off and the flight runs from 75 to 120. When two
    // match the same vertex, the earlier in the list stays.
    for (std::size_t other = 0; other < placed.size(); ++other) {
        const glm::vec3 end = placed[other].points.points.back();
        for (int v = 0; v < placed[index].from; ++v)
            if (v > leaves && glm::distance(path.localPoints()[static_cast<std::size_t>(v)], end) < kOnPath)
                leaves = v, takeOff = other;
    }
    // With no piece end on the path there are no jump marks, though PieceNode still gives the
    // piece its entry lip.
    if (!takeOff) return std::nullopt;
    return JumpShape{.takeOff = placed[*takeOff].points,
                     .takeOffStyle = StyleOf(layout.pieces[*takeOff].style),
                     .flight = Resample(path, leaves, placed[index].from),
                     .landing = placed[index].points,
                     .landingStyle = StyleOf(piece.style)};
}

// Writes one piece: the BuildPiece node with its frags, gate and end marker as children. `stretch`
// is the true path, and `jump` comes by value because its landing is replaced here. The mesh
// makers capture locals by reference, so the context must not keep them beyond this call.
Json PieceNode(TemplateContext& context, std::size_t index, const Stretch& stretch, std::optional<JumpShape> jump,
               const std::string& root) {
    const LayoutPiece& piece = context.layout.pieces[index];
    // The geometry; the frags, the gate and the end marker keep to the path itself.
    const Stretch shape = StartsWhereAnotherEnds(context.layout, index) ? stretch : WithEntryLip(stretch, 0.18f, 0.9f);
    // JumpInto filled the landing with the plain stretch; the marks have to follow the geometry
    // that is really built, with its lip.
    if (jump) jump->landing = shape;
    const PieceStyle& style = StyleOf(piece.style);
    const std::string name = "Piece " + std::to_string(index);
    const std::string nodePath = root + "/Pieces/" + name;
    // Every frag sits at the piece's middle point on the path, so a copy whose frags are put
    // at its origin shows the whole piece around it, and the gate lands on the piece's path.
    const glm::vec3 middle = stretch.points[stretch.points.size() / 2];
    const ThemeMaterials& m = MaterialsOf(context.layout.theme);
    Json children = Json::array();
    Json channel = MeshComponents(
        context.AddMesh(nodePath + "/Channel", [&] { return ChannelMesh(shape, style, middle); }), m.channel);
    channel.push_back(context.Collider(nodePath + "/Channel", [&] { return ChannelCollision(shape, style, middle); }));
    Json channelNode = Frag("Channel", middle, channel);
    // The marks of a jump into this piece go with its channel, so the jump shows once both its
    // ends are placed; not a frag, and only on the placed piece: the dragged piece and the place
    // it is dropped on stay the piece itself.
    if (jump)
        channelNode["children"] = Json::array(
            {{{"name", "Jump"},
              {"tag", BuildPiece::PLACED_ONLY_TAG},
              {"components",
               MeshComponents(context.AddMesh(nodePath + "/Channel/Jump", [&] { return JumpMarksMesh(*jump, middle); }),
                              kJumpMaterial)}}});
    // push_back copies the node, so the Jump child has to be in it by now.
    children.push_back(channelNode);
    if (style.rails)
        children.push_back(
            Frag("Rails", middle,
                 MeshComponents(context.AddMesh(nodePath + "/Rails", [&] { return RailsMesh(shape, style, middle); }),
                                m.rail)));
    children.push_back(Frag(
        "Supports", middle,
        MeshComponents(context.AddMesh(nodePath + "/Supports",
                                       [&] { return SupportsMesh(shape, style.supportSpacing, kBaseFloor, middle); }),
                       m.support)));
    // Goes with the Special node below, whose SpecialEffect names this Ornament; both hang on the
    // same flag, so neither is written without the other.
    if (piece.special)
        children.push_back(
            Frag("Ornament", middle,
                 MeshComponents(context.AddMesh(nodePath + "/Ornament", [&] { return ArchMesh(shape, middle); }),
                                m.ornament)));
    // The paths in these fields spell out the names Gate, Texts and PopUp given to the nodes here;
    // a renamed node needs its path changed as well.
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

}  // namespace

std::string WriteBuildTemplate(const BuildLayout& layout, const std::string& templateName, BuildTemplate& made,
                               bool geometry) {
    // `made` is emptied first and filled only after the last check, so a failed call leaves it
    // empty rather than half written.
    made = BuildTemplate{};
    TemplateContext context{.layout = layout, .templateName = templateName, .geometry = geometry};
    const std::string root = kBuildRootName;
    Json paths = Json::array(), ends = Json::array(), records = Json::array();
    std::vector<BezierPath> beziers;
    std::vector<VertexPath> baked;
    // Each round adds one entry to paths, beziers, baked, ends and records, so index p means the
    // same path in all of them.
    for (std::size_t p = 0; p < layout.paths.size(); ++p) {
        const std::string id = std::to_string(p);
        paths.push_back(PathNode("Path " + id, layout.paths[p].anchors));
        beziers.push_back(MakePath(layout.paths[p].anchors));
        baked.emplace_back(beziers.back(), VertexPath::kDefaultSpacing, PathPlacement::Identity());
        // The volume sits on the first anchor, the drop-in point, so a path without anchors must
        // not get this far.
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
    // The lift joins the path nodes but not `baked` or `records`, which pieces index by track path
    // number.
    paths.push_back(PathNode("Lift", layout.lift));
    const VertexPath liftBaked(MakePath(layout.lift), VertexPath::kDefaultSpacing, PathPlacement::Identity());

    std::vector<PlacedStretch> placed;
    // A pass of its own: JumpInto compares a piece with all the others, later ones included, so
    // every stretch must be known before the first piece node is written.
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const LayoutPiece& piece = layout.pieces[i];
        const auto p = static_cast<std::size_t>(piece.path);
        // Authored point indices count from the first authored point, after the drop-in.
        const int from = VertexAt(beziers[p], baked[p], piece.from + 1);
        const int to = VertexAt(beziers[p], baked[p], piece.to + 1);
        // Refuses a piece shorter than two baked steps, and with it one whose end comes before its
        // start: vertices 10 to 12 pass, 10 to 11 or 12 to 10 do not.
        if (to - from < 2) return layout.file + ": field 'pieces[" + std::to_string(i) + "]': the stretch is too short";
        placed.push_back({from, Resample(baked[p], from, to)});
    }
    Json pieces = Json::array(), order = Json::array();
    // Placement order is kept both for the whole build and within each path: pieces on paths 0, 1,
    // 0 give the build all three in turn, path 0 its Piece 0 and Piece 2, and path 1 its Piece 1.
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const auto p = static_cast<std::size_t>(layout.pieces[i].path);
        pieces.push_back(PieceNode(context, i, placed[i].points, JumpInto(layout, placed, baked, i), root));
        const std::string piecePath = root + "/Pieces/Piece " + std::to_string(i);
        order.push_back(piecePath);
        records[p]["piecesArray"].push_back(piecePath);
    }
    const Stretch lift = Resample(liftBaked, 0, liftBaked.NumPoints() - 1);
    Json base = BaseNode(context, lift, root);
    // Looked at once, after the pieces and the base are written; Keep holds on to the first fault,
    // so the message names that one.
    if (!context.error.empty()) return context.error;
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
    made.text = Json{{"nodes", Json::array({node})}}.dump();
    made.meshes = std::move(context.meshes);
    made.surfaces = std::move(context.surfaces);
    made.meshNames = std::move(context.meshNames);
    made.colliderPaths = std::move(context.colliderPaths);
    return "";
}

// Surface paths are looked up from `root`, without the root's own name. The first one that finds
// no node or no MeshCollider ends the call, and colliders before it keep the surfaces they already
// got.
std::string ApplySurfaces(Node& root, std::vector<Surface> surfaces) {
    for (Surface& surface : surfaces) {
        Node* node = root.Find(surface.nodePath);
        MeshCollider* collider = node ? node->GetComponent<MeshCollider>() : nullptr;
        if (!collider) return surface.nodePath;
        collider->SetMesh(std::move(surface.mesh.vertices), std::move(surface.mesh.indices));
    }
    return "";
}

// A path that finds no node or collider is passed over, so the rest are still emptied.
void ClearSurfaces(Node& root, const std::vector<std::string>& colliderPaths) {
    for (const std::string& path : colliderPaths)
        if (Node* node = root.Find(path))
            if (MeshCollider* collider = node->GetComponent<MeshCollider>()) collider->SetMesh({}, {});
}

}  // namespace rollworks
