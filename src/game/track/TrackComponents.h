// The track's components by the names scene files use.
#pragma once

namespace rollworks {

void RegisterTrackComponents();

}  // namespace rollworks
