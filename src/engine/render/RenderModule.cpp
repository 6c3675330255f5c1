/*
 * Ties each drawing component's type to the string name it has in the shared component registry.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"

namespace rollworks {

// A new drawing component needs its own line here. The name is a separate string, so renaming a
// class leaves its registered name as it was.
void RegisterRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshHolder>("MeshHolder");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<TrailRenderer>("TrailRenderer");
}

}  // namespace rollworks
