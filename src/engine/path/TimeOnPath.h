// The caller-owned record of where the last query on a path landed. Each query fills it and
// the closest-point queries start their search from it, so a caller that moves a little
// between queries (a ball, once per physics step) pays for a short local search only.
#pragma once

namespace rollworks {

struct TimeOnPath {
    int previousIndex = 0;            // vertex before the point
    int nextIndex = 0;                // vertex after it (0 after the last one on a closed path)
    float percentBetweenIndices = 0;  // 0 at previousIndex, 1 at nextIndex
};

}  // namespace rollworks
