/*
 * Turns the window size into a scale factor and a canvas size, then walks the nodes below, working
 * out each UiRect's box from its parent's. A second walk in the same order gathers the drawable
 * graphics. LayoutAndCollect runs both for each root canvas, layout first, so the boxes are
 * current when the list is used.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace rollworks {

namespace {

// Where a node's local interface space lies on the canvas: canvas = offset + scale * local.
struct Frame {
    UiBox local;  // the parent rectangle children anchor to, in local space
    glm::vec2 offset{0, 0};
    glm::vec2 scale{1, 1};
};

// A negative scale swaps a box's corners; this puts the smaller coordinates back in min.
UiBox Ordered(glm::vec2 a, glm::vec2 b) {
    return {glm::min(a, b), glm::max(a, b)};
}

void LayoutChildren(const Node& node, const Frame& frame, float scaleFactor);

void LayoutNode(Node& node, const Frame& parent, float scaleFactor) {
    if (node.IsDestroyed() || !node.activeInHierarchy()) return;
    UiRect* rect = node.GetComponent<UiRect>();
    // Without a UiRect the node is transparent to layout: its children anchor to the parent's
    // frame, and its own position and scale are ignored.
    if (!rect) {
        LayoutChildren(node, parent, scaleFactor);
        return;
    }
    const glm::vec2 span = parent.local.size();
    const glm::vec2 anchorLow = parent.local.min + rect->anchorMin * span;
    const glm::vec2 anchorHigh = parent.local.min + rect->anchorMax * span;
    // In a parent spanning 0 to 1000, anchors 0.25 and 0.75 with sizeDelta -100 give 750 - 250 -
    // 100 = 400; with equal anchors the size is just sizeDelta.
    const glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta;
    const glm::vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * rect->pivot;
    const glm::vec2 pivotAt = anchorPoint + rect->anchoredPosition + glm::vec2(node.localPosition());

    Frame own;
    // The local origin is the pivot, so scaling leaves it in place: size 400 with pivot 0.5 spans
    // -200 to 200.
    own.local = {-size * rect->pivot, size * (1.0f - rect->pivot)};
    own.offset = parent.offset + parent.scale * pivotAt;
    own.scale = parent.scale * glm::vec2(node.localScale());

    rect->StoreLayout(Ordered(own.offset + own.scale * own.local.min, own.offset + own.scale * own.local.max),
                      scaleFactor, own.scale, size);
    LayoutChildren(node, own, scaleFactor);
}

void LayoutChildren(const Node& node, const Frame& frame, float scaleFactor) {
    for (const auto& child : node.children()) LayoutNode(*child, frame, scaleFactor);
}

void Collect(const Node& node, std::vector<Graphic*>& out) {
    if (node.IsDestroyed() || !node.activeInHierarchy()) return;
    std::vector<Graphic*> own;
    node.GetComponents(own);
    // A disabled graphic drops out alone; the node's children are still visited.
    for (Graphic* graphic : own)
        if (graphic->enabled() && graphic->rect()) out.push_back(graphic);
    for (const auto& child : node.children()) Collect(*child, out);
}

}  // namespace

void Canvas::UpdateLayout(glm::vec2 screenSize) {
    const bool usable = screenSize.x > 0 && screenSize.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0;
    if (usable) {
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        // With logarithms, doubling and halving cancel: a 2160 x 960 window against 1080 x 1920
        // gives 1 and -1, so a match of 0.5 yields factor 1, where averaging the ratios 2 and 0.5
        // would give 1.25.
        scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * match);
        size_ = screenSize / scaleFactor_;
    } else {
        // No window size yet (or a broken authored resolution): lay out at the reference size.
        scaleFactor_ = 1;
        size_ = glm::max(referenceResolution, glm::vec2(0));
    }

    Frame root;
    root.local = {{0, 0}, size_};
    Node& own = node();
    // The canvas's own rectangle is set to the full canvas; its anchors and offsets are not read.
    if (UiRect* rect = own.GetComponent<UiRect>()) {
        rect->StoreLayout(root.local, scaleFactor_, {1, 1}, size_);
    }
    LayoutChildren(own, root, scaleFactor_);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    Collect(node(), out);
}

// A disabled outer canvas does not count, so a canvas nested in it can be a root with its own
// scaling.
bool Canvas::IsRoot() const {
    for (const Node* up = node().parent(); up; up = up->parent())
        if (const Canvas* outer = up->GetComponent<Canvas>(); outer && outer->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindAllTracked<Canvas>())
        if (canvas->enabled() && canvas->IsRoot()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

std::vector<Graphic*> Canvas::LayoutAndCollect(const Scene& scene) {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : InDrawOrder(scene)) {
        canvas->UpdateLayout(Input::ScreenSize());
        canvas->CollectGraphics(graphics);
    }
    return graphics;
}

void Canvas::Reflect(Fields& f) {
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortOrder", sortOrder);
}

}  // namespace rollworks
