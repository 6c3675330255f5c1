// The node component that holds an authored Bezier path and hands out its baked vertex path.
// The path is baked once, on first use, with the node's placement at that moment; callers keep
// the shared baked path, so it outlives the owner if they still hold it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathPlacement.h"
#include "engine/path/VertexPath.h"

namespace rollworks {

class PathOwner : public Component {
public:
    BezierPath path;
    float vertexSpacing = VertexPath::kDefaultSpacing;

    // The space the path is drawn in (LockToSpace keeps the node to its plane).
    PathSpace space() const { return path.space; }
    std::shared_ptr<const VertexPath> GetVertexPath();
    // Bakes again at the next GetVertexPath, after the anchors or the spacing changed. Holders
    // of the earlier baked path keep it unchanged.
    void Rebake() { baked_.reset(); }
    // The node's world placement now.
    PathPlacement GetPlacement() const { return PathPlacement::Of(node()); }

    void Reflect(Fields& f) override;

private:
    std::shared_ptr<const VertexPath> baked_;
};

}  // namespace rollworks
