/*
 * Finds the layout rectangle afresh on each call and reflects the authored fields; tint, being
 * run-time state, is not among them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiRect.h"

namespace rollworks {

UiRect* Graphic::rect() const {
    return node().GetComponent<UiRect>();
}

void Graphic::Reflect(Fields& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

}  // namespace rollworks
