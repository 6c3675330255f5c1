// Feeds arbitrary text to the animation clip reader. Beyond not crashing: a failed read names
// why, and a clip that reads has curves of sorted keys that sample to finite values before,
// inside and after their keys.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rollworks;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto clip = AnimationClip::Parse(text, "fuzz.json", error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const AnimationClip::Curve& curve : clip->curves) {
        if (curve.keys.empty()) std::abort();
        for (std::size_t i = 1; i < curve.keys.size(); ++i)
            if (curve.keys[i].time < curve.keys[i - 1].time) std::abort();
        for (const float t : {-1.0f, 0.0f, clip->length * 0.5f, clip->length, clip->length + 1}) {
            const AnimationClip::Key key = AnimationClip::Sample(curve, t);
            const glm::quat q = key.rotation;
            if (!Finite(key.vector) || !std::isfinite(q.x + q.y + q.z + q.w)) std::abort();
        }
    }
    for (std::size_t i = 1; i < clip->events.size(); ++i)
        if (clip->events[i].time < clip->events[i - 1].time) std::abort();
    return 0;
}
