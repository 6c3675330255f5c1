// A build as its layout file describes it: the track paths with their pieces, the lift that
// carries balls from the base back up to the start, the theme and the camera values. Plain
// data, read by ParseBuildLayout and turned into a template by WriteBuildTemplate.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/path/BezierAnchor.h"

namespace rollworks {

// A track path: its anchors in the build's space, in riding order, starting with the drop-in
// point above the first authored point. Paths are open: the lap closes through the base and
// the lift.
struct LayoutPath {
    std::vector<BezierAnchor> anchors;
    bool swirlEnd = false;  // its path-end volume starts a swirl
};

// One brick: a stretch of one path between two anchor positions (a fraction such as 2.5 is
// halfway through the curve from anchor 2 to anchor 3).
struct LayoutPiece {
    int path = 0;
    float from = 0;
    float to = 1;
    std::string style = "chute";
    float scoreMultiplier = 1;
    bool noSlowDownOnEndCollider = false;
    bool isVibrating = false;
    bool special = false;
};

// A base volume beyond the standard ones: its role, box, and the path(s) it puts balls on.
struct LayoutVolume {
    std::string role;  // "ground", "entrance" or "ending"
    glm::vec3 center{0, 0, 0};
    glm::vec3 size{1, 1, 1};
    std::string path = "lift";  // "lift" or a track path number as text
    std::string path2;
    bool randomizePaths = false;
};

// A simple decoration made of primitives, placed on the base.
struct LayoutProp {
    std::string kind;  // a prop kind of the theme ("tree", "rock", ...)
    glm::vec3 position{0, 0, 0};
    float scale = 1;
    float turn = 0;  // degrees about the vertical axis
};

struct BuildLayout {
    std::string file;  // for messages
    std::string theme;
    float ownFov = 0;
    float firstGainLapTime = 0;
    glm::vec3 center{0, 0, 0};
    std::vector<LayoutPath> paths;    // id = position in the list
    std::vector<LayoutPiece> pieces;  // placement order
    std::vector<BezierAnchor> lift;   // from its foot on the base up to the main path's start
    bool randomizePaths = false;      // the top of the lift sends balls onto path 0 or path 1
    std::vector<LayoutVolume> volumes;
    std::vector<LayoutProp> props;
};

}  // namespace rollworks
