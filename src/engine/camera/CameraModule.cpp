/*
 * Makes the virtual camera and the brain known to the component registry under the names they are
 * registered with here.
 */
#include "engine/camera/CameraModule.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"

namespace rollworks {

void RegisterCameraComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace rollworks
