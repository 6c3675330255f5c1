// Registers the camera components with the component registry.
#pragma once

namespace rollworks {

void RegisterCameraComponents();

}  // namespace rollworks
