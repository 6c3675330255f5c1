// Registers the interface components with the component registry.
#pragma once

namespace rollworks {

void RegisterUiComponents();

}  // namespace rollworks
