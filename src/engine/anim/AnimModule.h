// Registers the animation components with the component registry.
#pragma once

namespace rollworks {

void RegisterAnimComponents();

}  // namespace rollworks
