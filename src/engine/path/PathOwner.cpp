/*
 * Bakes the owner's Bezier path on demand and shares the result until Rebake drops it.
 */
#include "engine/path/PathOwner.h"

#include "engine/core/Node.h"

namespace rollworks {

std::shared_ptr<const VertexPath> PathOwner::GetVertexPath() {
    if (!baked_) baked_ = std::make_shared<const VertexPath>(path, vertexSpacing, GetPlacement());
    return baked_;
}

void PathOwner::Reflect(Fields& f) {
    f("path", path);
    f("vertexSpacing", vertexSpacing);
}

}  // namespace rollworks
