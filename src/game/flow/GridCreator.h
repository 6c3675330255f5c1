// A grid of world points laid out from a start node: columns grow to the node's left, rows
// along its forward direction. The unboxing uses one inside the box and one on the floor.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace rollworks {

class GridCreator : public Behaviour {
public:
    // x columns and y rows.
    struct Coordinates {
        int x = 0;
        int y = 0;
        void Reflect(Fields& f);
    };

    struct SpawnPositionsGridData {
        Coordinates gridConrdinates;
        Ref<Node> startPosition;  // the first point; its right and forward axes orient the grid
        float xoffset = 0;        // between columns, world units
        float yoffset = 0;        // between rows, world units
        void Reflect(Fields& f);
    };

    // A grid larger than this (a slip in the authored counts) is cut to whole rows that fit.
    static constexpr int MAX_GRID_POINTS = 10000;

    float gizmoRadius = 0.1f;  // marks the points in editing views only
    SpawnPositionsGridData gridBoxData;
    std::vector<glm::vec3> gridPositions;  // the points of the last CreateGridPoints

    // rows x columns points, row by row, each row from the start column leftwards; stored as
    // gridPositions. Without a start node, or with no rows or no columns, the grid is empty.
    std::vector<glm::vec3> CreateGridPoints();

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
