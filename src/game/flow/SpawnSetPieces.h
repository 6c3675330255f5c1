// Drops the pieces of the set being introduced out of the opened box: one copy of each of the
// set's templates at the box grid's points, under the pieces' parent, each showing its number
// label a moment later.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace rollworks {

class GridCreator;
class SetPiece;

class SpawnSetPieces : public Behaviour {
public:
    // The piece templates of one set.
    struct SetPieceTemplatesArray {
        std::vector<Ref<SetPiece>> setPieceTemplates;
        void Reflect(Fields& f);
    };

    std::vector<SetPieceTemplatesArray> pieceTemplates;  // one entry per set, by set index
    std::vector<Ref<SetPiece>> setPieceTemplates;        // the current set's, chosen at creation
    float scaleOfPiecesAfterInstantiation = 1;
    Ref<Node> piecesParent;
    Ref<Node> rotationParent;  // its up direction becomes each piece's up direction
    Ref<GridCreator> boxGrid;
    float delayBeforDisplayingPieceValue = 0;       // seconds before a label grows in
    std::vector<Ref<SetPiece>> levelSetPiecesList;  // the spawned pieces, in spawn order
    std::vector<glm::vec3> boxGridCoordinates;      // the box grid of the last spawn

    // One piece per template of the current set, template k at box grid point k. Templates
    // beyond the grid's points are not spawned.
    void SpawnPieces();

    // Picks the saved set's templates; a set index without an entry (a save from other
    // content) falls back to the first set's, as the progression does with such an index.
    void OnCreate() override;
    void Reflect(Fields& f) override;
};

}  // namespace rollworks
