// The game flow, unboxing and set-piece components by the names scene and template files use.
#pragma once

namespace rollworks {

void RegisterFlowComponents();

}  // namespace rollworks
