/*
 * Walks a start node's axes to turn column and row counts into world points, keeping a copy of the
 * result as a member.
 */
#include "game/flow/GridCreator.h"

#include <algorithm>

#include "engine/core/Reflect.h"

namespace rollworks {

void GridCreator::Coordinates::Reflect(Fields& f) {
    f("x", x);
    f("y", y);
}

void GridCreator::SpawnPositionsGridData::Reflect(Fields& f) {
    f("gridConrdinates", gridConrdinates);
    f("startPosition", startPosition);
    f("xoffset", xoffset);
    f("yoffset", yoffset);
}

std::vector<glm::vec3> GridCreator::CreateGridPoints() {
    std::vector<glm::vec3> points;
    const Node* start = gridBoxData.startPosition.get();
    const int columns = std::min(gridBoxData.gridConrdinates.x, MAX_GRID_POINTS);
    // Dividing the limit by the columns keeps the product within it: 300 columns allow 10000 / 300
    // = 33 rows, so 9900 points. The test for positive columns also prevents a division by zero.
    const int rows = columns > 0 ? std::min(gridBoxData.gridConrdinates.y, MAX_GRID_POINTS / columns) : 0;
    if (start && columns > 0 && rows > 0) {
        points.reserve(static_cast<std::size_t>(columns * rows));
        const glm::vec3 origin = start->worldPosition();
        const glm::vec3 right = start->right();
        const glm::vec3 forward = start->forward();
        glm::vec3 p = origin;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                points.push_back(p);
                if (j != columns - 1) p -= right * gridBoxData.xoffset;
            }
            // Each row restarts from origin, undoing the column steps: with yoffset 2, rows begin
            // 0, 2 and 4 units forward.
            p = origin + forward * (gridBoxData.yoffset * static_cast<float>(i + 1));
        }
    }
    // An empty result is stored too, replacing the points of an earlier call.
    gridPositions = points;
    return points;
}

void GridCreator::Reflect(Fields& f) {
    f("gizmoRadius", gizmoRadius);
    f("gridBoxData", gridBoxData);
    f("gridPositions", gridPositions);
}

}  // namespace rollworks
