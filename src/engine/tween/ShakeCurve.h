// A shake: the value jumps between `vibrato` random offsets of up to `strength` on each axis
// and back to zero at the end. Each offset points roughly away from the last one, turned by at
// most `randomness` degrees; with fade-out each is smaller than the last. The offsets are drawn
// from the engine's random generator when the shake starts, so a seeded run repeats.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace rollworks {

class ShakeCurve {
public:
    ShakeCurve() = default;
    ShakeCurve(glm::vec3 strength, int vibrato, float randomness, bool fadeOut);
    // The offset at progress p in [0, 1]: zero at both ends.
    glm::vec3 At(float p) const;

private:
    std::vector<glm::vec3> offsets_;  // the points visited, zero at both ends
};

}  // namespace rollworks
