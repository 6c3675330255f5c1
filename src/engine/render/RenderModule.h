// Registers the drawing components with the component registry.
#pragma once

namespace rollworks {

void RegisterRenderComponents();

}  // namespace rollworks
