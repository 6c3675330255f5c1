/*
 * Binds interface component classes to name strings in the shared registry. The strings are
 * literals, so renaming a class leaves its registered name as it was until the literal is edited
 * too.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace rollworks {

void RegisterUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<PointerEventTrigger>("PointerEventTrigger");
}

}  // namespace rollworks
