#include "app/AppComponents.h"

#include "app/ShowcaseOrbit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "game/core/SaveAndLoadManager.h"

namespace rollworks {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterCoreComponents();
    ComponentRegistry::Instance().Register<ShowcaseOrbit>("ShowcaseOrbit");
}

}  // namespace rollworks
