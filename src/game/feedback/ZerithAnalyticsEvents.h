// Reports each build on show to the analytics service as a level start, with a level number
// made of the set index followed by the build index in decimal.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rollworks {

class LevelSetManager;

class ZerithAnalyticsEvents : public Behaviour {
public:
    Ref<LevelSetManager> levelManager;  // found at creation

    int ExecutionOrder() const override { return -15; }
    void OnCreate() override;

    // The decimal digits of the set index followed by those of the build index, read as one
    // number (set 2, build 5: 25). Joined digits beyond a 32-bit integer clamp to its maximum,
    // which the analytics record shows as the out-of-range marker; negative indices count as 0.
    static std::int32_t LevelNumber(int setIndex, int buildIndex);
};

}  // namespace rollworks
