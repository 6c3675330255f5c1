/*
 * Chooses one set's templates at creation, then copies them onto the points of the box grid when
 * SpawnPieces is called. Each copy is parented, turned, scaled and recorded, and its label is
 * hidden until a delayed call shows it. OnCreate has to run before SpawnPieces for the saved set
 * to be the one used.
 */
#include "game/flow/SpawnSetPieces.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clone.h"
#include "engine/core/Reflect.h"
#include "game/core/KorvaneUtils.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SetPiece.h"

namespace rollworks {

namespace {

// The shortest turn that takes direction `from` onto `to`; half a turn about an axis across
// `from` when they are opposite, none when either has no length.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    // A direction without length cannot be normalized, so the identity is returned before the
    // division.
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return {1, 0, 0, 0};
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    if (d > 1 - 1e-6f) return {1, 0, 0, 0};
    // For opposite directions the cross product below vanishes and gives no axis, so one is built
    // here. The x axis serves unless `from` lies along it, in which case z does.
    if (d < -1 + 1e-6f) {
        glm::vec3 axis = glm::cross(from, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 1e-3f) axis = glm::cross(from, glm::vec3(0, 0, 1));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // Adding 1 to the cosine yields the half angle after normalizing: for a right angle d is 0 and
    // the axis has length 1, so w becomes about 0.707, the cosine of 45 degrees.
    return glm::normalize(glm::quat(1 + d, axis.x, axis.y, axis.z));
}

}  // namespace

void SpawnSetPieces::SetPieceTemplatesArray::Reflect(Fields& f) {
    f("setPieceTemplates", setPieceTemplates);
}

void SpawnSetPieces::OnCreate() {
    if (pieceTemplates.empty()) return;
    const int setIndex = SaveAndLoadManager::LoadCurrentSetIndex();
    // With two sets, index 1 is known, while 2 and -1 fall back to entry 0.
    const bool known = setIndex >= 0 && setIndex < static_cast<int>(pieceTemplates.size());
    setPieceTemplates = pieceTemplates[known ? static_cast<std::size_t>(setIndex) : 0].setPieceTemplates;
}

void SpawnSetPieces::SpawnPieces() {
    boxGridCoordinates = boxGrid ? boxGrid->CreateGridPoints() : std::vector<glm::vec3>{};
    const std::size_t count = std::min(setPieceTemplates.size(), boxGridCoordinates.size());
    for (std::size_t k = 0; k < count; ++k) {
        const SetPiece* templ = setPieceTemplates[k].get();
        // A missing template leaves its grid point empty; later templates keep their own points.
        if (!templ) continue;
        Node* copy = Instantiate(templ->node(), boxGridCoordinates[k], glm::quat(1, 0, 0, 0));
        if (!copy) continue;
        copy->SetParent(piecesParent.get(), true);
        if (rotationParent) copy->SetWorldRotation(FromToRotation(glm::vec3(0, 1, 0), rotationParent->up()));
        // Set after parenting, so the scale is relative to piecesParent.
        copy->SetLocalScale(glm::vec3(scaleOfPiecesAfterInstantiation));
        SetPiece* piece = copy->GetComponent<SetPiece>();
        // A copy without a SetPiece stays in the scene but is neither recorded nor given a label
        // delay.
        if (!piece) continue;
        levelSetPiecesList.emplace_back(piece);
        // Hiding sets the label's scale to 0, which is where the later grow starts from.
        piece->SetNumberTextActivation(false);
        // The capture is a Ref tested when the delay ends, because the piece may be gone by then.
        KorvaneUtils::Delay(*this, delayBeforDisplayingPieceValue, [shown = Ref<SetPiece>(piece)] {
            if (shown) shown->SetNumberTextActivation(true);
        });
    }
}

void SpawnSetPieces::Reflect(Fields& f) {
    f("pieceTemplates", pieceTemplates);
    f("setPieceTemplates", setPieceTemplates);
    f("scaleOfPiecesAfterInstantiation", scaleOfPiecesAfterInstantiation);
    f("piecesParent", piecesParent);
    f("rotationParent", rotationParent);
    f("boxGrid", boxGrid);
    f("delayBeforDisplayingPieceValue", delayBeforDisplayingPieceValue);
    f.Method("SpawnPieces", &SpawnSetPieces::SpawnPieces);
}

}  // namespace rollworks
