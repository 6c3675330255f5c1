// The path module's components, registered by name for scene files.
#pragma once

namespace rollworks {

void RegisterPathComponents();

}  // namespace rollworks
