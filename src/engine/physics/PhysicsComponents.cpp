/*
 * Binds each concrete physics component type to a name in the shared registry. Collider is left
 * out because its pure virtual MakeShape makes it abstract. The names are plain strings,
 * independent of the class names.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace rollworks {

void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<RigidBody>("RigidBody");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<PhysicsSettings>("PhysicsSettings");
}

}  // namespace rollworks
