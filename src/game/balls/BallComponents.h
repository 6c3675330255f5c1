// The ball components by the names scene and template files use.
#pragma once

namespace rollworks {

void RegisterBallComponents();

}  // namespace rollworks
