/*
 * Keeps the results of the canvas layout and reflects the authored placement; the computed boxes
 * and scales are not reflected.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Reflect.h"

namespace rollworks {

void UiRect::StoreLayout(const UiBox& canvasBox, float scaleFactor, glm::vec2 worldScale, glm::vec2 rectSize) {
    canvasBox_ = canvasBox;
    // At a scale factor of 2, a corner at (10, 20) lands at (20, 40).
    screenBox_ = {canvasBox.min * scaleFactor, canvasBox.max * scaleFactor};
    worldScale_ = worldScale;
    rectSize_ = rectSize;
}

void UiRect::Reflect(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

}  // namespace rollworks
