/*
 * Turns the JSON text of one layout file into a BuildLayout, checking fields as it goes and
 * stopping at the first bad one. A reader reports it as a LayoutError, which ParseBuildLayout
 * turns into the returned line of text. The order of reading matters: the theme comes before the
 * props, and the paths before the pieces, the lift and the volumes, since those are checked
 * against or built from what the layout already holds. Points pass through two forms, first as
 * authored with optional handles, then as smoothed anchors with a drop-in point in front.
 */
#include "content/BuildLayoutParser.h"

#include <glm/geometric.hpp>

#include "content/BuildThemes.h"
#include "content/LayoutFields.h"

namespace rollworks {
namespace {

// The footprint every build keeps to, in its own space.
constexpr float kHalfWidth = 12;
// The error text in InFootprint spells out both limits as digits, so a change here has to be made
// there too.
constexpr float kTop = 18;

// Bounds are inclusive: x = 12 or y = 18 still passes. Handles are offsets and are read without
// this check, so a curve may bulge past the box between two points inside it.
glm::vec3 InFootprint(const LayoutFields& field) {
    const glm::vec3 p = field.Vector();
    if (p.x < -kHalfWidth || p.x > kHalfWidth || p.z < -kHalfWidth || p.z > kHalfWidth || p.y < 0 || p.y > kTop)
        field.Fail("outside the build's footprint (x and z within 12 of the middle, y from 0 to 18)");
    return p;
}

// An authored point. `in` and `out` are offsets from `at`, and the flags tell a handle written as
// zero from one left out, which Smooth has to work out.
struct Point {
    glm::vec3 at{0};
    bool hasIn = false, hasOut = false;
    glm::vec3 in{0}, out{0};
};

Point ReadPoint(const LayoutFields& field) {
    Point point;
    if (field.value().is_array()) {
        point.at = InFootprint(field);
        return point;
    }
    field.OnlyKeys({"at", "in", "out"});
    point.at = InFootprint(field.Field("at"));
    if ((point.hasIn = field.Has("in"))) point.in = field.Field("in").Vector();
    if ((point.hasOut = field.Has("out"))) point.out = field.Field("out").Vector();
    // A single given handle is mirrored so the curve passes through the point without a kink:
    // `out` of (1, 0, 2) gives `in` of (-1, 0, -2). This line sets hasOut as well, so the next one
    // acts just when `out` alone was given.
    if (point.hasIn && !point.hasOut) point.out = -point.in, point.hasOut = true;
    if (point.hasOut && !point.hasIn) point.in = -point.out, point.hasIn = true;
    return point;
}

// Smooth handles where the author gave none: along the line through the neighbours, a third
// of the distance to each neighbour long.
std::vector<BezierAnchor> Smooth(const std::vector<Point>& points) {
    std::vector<BezierAnchor> anchors(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 at = points[i].at;
        // At either end the missing neighbour is the point itself, so the direction comes from the
        // one real neighbour and the outward handle gets length zero. A middle point with
        // neighbours 3 and 6 away gets handles 1 and 2 long, both along the line from the previous
        // point to the next.
        const glm::vec3 prev = i > 0 ? points[i - 1].at : at;
        const glm::vec3 next = i + 1 < points.size() ? points[i + 1].at : at;
        glm::vec3 dir = next - prev;
        // Neighbours at one and the same position give no direction, and normalizing a zero length
        // would put NaN into the handles, so the x axis is used.
        dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
        anchors[i].position = at;
        anchors[i].handleIn = points[i].hasIn ? points[i].in : -dir * glm::distance(at, prev) / 3.0f;
        anchors[i].handleOut = points[i].hasOut ? points[i].out : dir * glm::distance(at, next) / 3.0f;
    }
    return anchors;
}

// The lift from its foot up to the main path's first authored point, arriving along the
// track so that a ball rolls straight on.
std::vector<BezierAnchor> LiftAnchors(std::vector<Point> points, const BezierAnchor& start) {
    const glm::vec3 along = glm::normalize(start.handleOut);
    Point top;
    top.at = start.position;
    top.hasIn = top.hasOut = true;
    // Both flags are set so that Smooth keeps these handles. The incoming one points back against
    // the track's direction, which makes the lift's last curve arrive along it.
    top.in = -along * glm::distance(points.back().at, start.position) / 3.0f;
    top.out = along * 0.5f;
    points.push_back(top);
    return Smooth(points);
}

std::vector<Point> ReadPoints(const LayoutFields& list) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < list.Size(); ++i) points.push_back(ReadPoint(list.Item(i)));
    return points;
}

void ReadPaths(const LayoutFields& list, BuildLayout& layout) {
    if (list.Size() == 0) list.Fail("a build needs at least one path");
    std::vector<std::vector<Point>> authored;
    std::vector<BezierAnchor> mainAnchors;  // the main path's, before its drop-in
    for (std::size_t p = 0; p < list.Size(); ++p) {
        const LayoutFields field = list.Item(p);
        field.OnlyKeys({"points", "swirlEnd", "shares"});
        std::vector<Point> points;
        std::size_t shared = 0;
        if (field.Has("shares")) {
            const LayoutFields shares = field.Field("shares");
            const int count = shares.Integer();
            // This test has to come before the next one: while path 0 is being read, `authored` is
            // still empty and authored[0] does not exist.
            if (p == 0) shares.Fail("the main path shares nothing");
            if (count < 1 || count > static_cast<int>(authored[0].size()))
                shares.Fail("expected 1 to " + std::to_string(authored[0].size()) + " points of the main path");
            points.assign(authored[0].begin(), authored[0].begin() + count);
            shared = static_cast<std::size_t>(count);
        }
        const std::vector<Point> own = ReadPoints(field.Field("points"));
        points.insert(points.end(), own.begin(), own.end());
        // Shared points count, so a fork that shares one point needs just one of its own.
        if (points.size() < 2) field.Field("points").Fail("a path needs at least two points");
        authored.push_back(points);
        LayoutPath path;
        path.swirlEnd = field.Flag("swirlEnd", false);
        path.anchors = Smooth(points);
        // The shared stretch is the main path's own curve; only the fork's way out is this
        // path's.
        for (std::size_t i = 0; i < shared; ++i) {
            // Smoothing took the fork's next point as a neighbour of the last shared one, which
            // can turn that anchor's incoming handle and bend the curve before the fork. With
            // three shared points, anchors 0 to 2 come from the main path and anchor 2 keeps this
            // path's outgoing handle.
            const glm::vec3 out = path.anchors[i].handleOut;
            path.anchors[i] = mainAnchors[i];
            if (i + 1 == shared) path.anchors[i].handleOut = out;
        }
        // Kept before the drop-in is inserted, so that index i is still authored point i for the
        // forks that copy from it.
        if (p == 0) mainAnchors = path.anchors;
        // The drop-in point above the start, curving down into the start's own direction.
        const BezierAnchor& start = path.anchors.front();
        const glm::vec3 dir =
            glm::length(start.handleOut) > 1e-6f ? glm::normalize(start.handleOut) : glm::vec3(1, 0, 0);
        BezierAnchor drop;
        drop.position = start.position + glm::vec3(0, kDropInHeight, 0);
        drop.handleIn = glm::vec3(0, 0.6f, 0);
        drop.handleOut = glm::vec3(0, -0.6f, 0);
        // The incoming handle reaches back against the start direction, so the fall from the
        // drop-in bends into the track's line. It replaces an authored `in` handle on the first
        // point.
        path.anchors.front().handleIn = -dir * 0.6f;
        // From here on authored point k is anchor k + 1. The insertion also makes `start`
        // unusable, so it has to stay after the last use of it.
        path.anchors.insert(path.anchors.begin(), drop);
        layout.paths.push_back(std::move(path));
    }
}

void ReadPieces(const LayoutFields& list, BuildLayout& layout) {
    if (list.Size() == 0) list.Fail("a build needs at least one piece");
    std::vector<bool> used(layout.paths.size(), false);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const LayoutFields field = list.Item(i);
        field.OnlyKeys(
            {"path", "from", "to", "style", "scoreMultiplier", "noSlowDownOnEndCollider", "isVibrating", "special"});
        LayoutPiece piece;
        piece.path = field.Has("path") ? field.Field("path").Integer() : 0;
        if (piece.path < 0 || piece.path >= static_cast<int>(layout.paths.size()))
            field.Field("path").Fail("no path " + std::to_string(piece.path) + " in this build");
        // Piece positions count authored points, without the drop-in: four authored points make
        // five anchors, and the last valid position is 3.
        const float last = static_cast<float>(layout.paths[static_cast<std::size_t>(piece.path)].anchors.size() - 2);
        piece.from = field.Field("from").Number();
        piece.to = field.Field("to").Number();
        if (piece.from < 0 || piece.from > last)
            field.Field("from").Fail("expected a point index from 0 to " + std::to_string(static_cast<int>(last)));
        // A `from` equal to `last` gets past its own check but is refused here, since no `to` can
        // be above that number and also at most that number.
        if (piece.to <= piece.from || piece.to > last)
            field.Field("to").Fail("expected a point index after 'from' and at most " +
                                   std::to_string(static_cast<int>(last)));
        piece.style = field.Text("style", piece.style);
        if (!IsPieceStyle(piece.style)) field.Field("style").Fail("unknown style '" + piece.style + "'");
        piece.scoreMultiplier = field.Number("scoreMultiplier", 1);
        if (piece.scoreMultiplier < 1 || piece.scoreMultiplier > 100)
            field.Field("scoreMultiplier").Fail("expected 1 to 100");
        piece.noSlowDownOnEndCollider = field.Flag("noSlowDownOnEndCollider", false);
        piece.isVibrating = field.Flag("isVibrating", false);
        piece.special = field.Flag("special", false);
        used[static_cast<std::size_t>(piece.path)] = true;
        layout.pieces.push_back(piece);
    }
    for (std::size_t p = 0; p < used.size(); ++p)
        if (!used[p]) list.Fail("path " + std::to_string(p) + " has no piece");
}

void ReadVolumes(const LayoutFields& list, BuildLayout& layout) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const LayoutFields field = list.Item(i);
        field.OnlyKeys({"role", "center", "size", "path", "path2", "randomizePaths"});
        LayoutVolume volume;
        volume.role = field.Field("role").Text();
        if (volume.role != "ground" && volume.role != "entrance" && volume.role != "ending")
            field.Field("role").Fail("expected \"ground\", \"entrance\" or \"ending\"");
        volume.center = field.Field("center").Vector();
        volume.size = field.Field("size").Vector();
        if (volume.size.x <= 0 || volume.size.y <= 0 || volume.size.z <= 0)
            field.Field("size").Fail("expected sizes above 0");
        // The name is compared as text: in a build with two paths "lift", "0" and "1" match, while
        // "01" does not.
        auto readPath = [&](const char* key) {
            const std::string name = field.Field(key).Text();
            if (name == "lift") return name;
            for (std::size_t p = 0; p < layout.paths.size(); ++p)
                if (name == std::to_string(p)) return name;
            field.Field(key).Fail("expected \"lift\" or a path number of this build");
        };
        volume.path = field.Has("path") ? readPath("path") : "lift";
        volume.randomizePaths = field.Flag("randomizePaths", false);
        // path2 is read just for a randomizing volume; otherwise it may stand in the file but is
        // neither checked nor stored.
        if (volume.randomizePaths) volume.path2 = readPath("path2");
        layout.volumes.push_back(volume);
    }
}

void ReadProps(const LayoutFields& list, BuildLayout& layout) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const LayoutFields field = list.Item(i);
        field.OnlyKeys({"kind", "at", "scale", "turn"});
        LayoutProp prop;
        prop.kind = field.Field("kind").Text();
        if (!IsPropKind(layout.theme, prop.kind))
            field.Field("kind").Fail("theme '" + layout.theme + "' has no prop '" + prop.kind + "'");
        prop.position = InFootprint(field.Field("at"));
        prop.scale = field.Number("scale", 1);
        if (prop.scale <= 0 || prop.scale > 10) field.Field("scale").Fail("expected above 0 and at most 10");
        prop.turn = field.Number("turn", 0);
        layout.props.push_back(prop);
    }
}

}  // namespace

// `layout` is reset first, so nothing survives from an earlier call; after an error it may be
// partly filled.
std::string ParseBuildLayout(const std::string& file, const std::string& text, BuildLayout& layout) {
    layout = BuildLayout{};
    layout.file = file;
    // Exceptions are switched off for the parse, so bad JSON comes back as a discarded value and
    // not as a throw.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return file + ": not valid JSON";
    try {
        const LayoutFields root(document, "");
        root.OnlyKeys({"theme", "ownFov", "firstGainLapTime", "center", "paths", "pieces", "lift", "randomizePaths",
                       "volumes", "props"});
        layout.theme = root.Field("theme").Text();
        if (!IsTheme(layout.theme)) root.Field("theme").Fail("unknown theme '" + layout.theme + "'");
        layout.ownFov = root.Number("ownFov", 0);
        layout.firstGainLapTime = root.Number("firstGainLapTime", 0);
        if (layout.firstGainLapTime < 0) root.Field("firstGainLapTime").Fail("expected 0 or more");
        layout.center = InFootprint(root.Field("center"));
        ReadPaths(root.Field("paths"), layout);
        ReadPieces(root.Field("pieces"), layout);
        const LayoutFields lift = root.Field("lift");
        std::vector<Point> liftPoints;
        for (std::size_t i = 0; i < lift.Size(); ++i) liftPoints.push_back(ReadPoint(lift.Item(i)));
        if (liftPoints.empty()) lift.Fail("the lift needs at least its foot");
        // Anchor 1 is the first authored point, because ReadPaths has put the drop-in at 0.
        // LiftAnchors also measures from the last lift point, hence the check for an empty list
        // before it.
        layout.lift = LiftAnchors(liftPoints, layout.paths[0].anchors[1]);
        layout.randomizePaths = root.Flag("randomizePaths", false);
        if (layout.randomizePaths && layout.paths.size() < 2) root.Field("randomizePaths").Fail("needs a second path");
        if (root.Has("volumes")) ReadVolumes(root.Field("volumes"), layout);
        if (root.Has("props")) ReadProps(root.Field("props"), layout);
    } catch (const LayoutError& error) {
        return file + ": " + error.what();
    }
    return "";
}

}  // namespace rollworks
