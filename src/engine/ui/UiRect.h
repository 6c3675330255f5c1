// The placement of an interface widget inside its parent's rectangle: anchors, pivot, size
// delta and anchored position. The canvas lays every rectangle out once per frame and stores
// the result here, in canvas units and in screen pixels, for hit-testing and drawing.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBox.h"

namespace rollworks {

class UiRect : public Component {
public:
    // Fractions (0..1) of the parent's rectangle where this one's corners are anchored; equal
    // anchors give a fixed-size widget, different ones stretch with the parent.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point of the rectangle (fractions of its own size) that anchoredPosition places and
    // that scaling keeps in place.
    glm::vec2 pivot{0.5f, 0.5f};
    // Offset of the pivot from its anchor point, in canvas units.
    glm::vec2 anchoredPosition{0, 0};
    // Size minus the anchored span of the parent, in canvas units: the plain size for equal
    // anchors, a margin for stretched ones.
    glm::vec2 sizeDelta{100, 100};
    // The node's local scale (x, y) and local position (x, y, canvas units) also apply around
    // the pivot, so scale and move animations of the node act on the widget.

    // Laid-out rectangle in canvas units, scale included.
    const UiBox& canvasBox() const { return canvasBox_; }
    // Laid-out rectangle in screen pixels, scale included; what is drawn and hit-tested.
    const UiBox& screenBox() const { return screenBox_; }
    // The accumulated scale of this node and its interface ancestors (x, y).
    glm::vec2 worldScale() const { return worldScale_; }
    // Size of the rectangle before scale, in canvas units.
    glm::vec2 rectSize() const { return rectSize_; }

    // Written by the canvas layout.
    void StoreLayout(const UiBox& canvasBox, float scaleFactor, glm::vec2 worldScale, glm::vec2 rectSize);

    void Reflect(Fields& f) override;

private:
    UiBox canvasBox_;
    UiBox screenBox_;
    glm::vec2 worldScale_{1, 1};
    glm::vec2 rectSize_{0, 0};
};

}  // namespace rollworks
