// The input components by the names scene files use.
#pragma once

namespace rollworks {

void RegisterInputComponents();

}  // namespace rollworks
