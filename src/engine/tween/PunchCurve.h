// A punch: the value swings out by the punch vector and back, `vibrato` times over the
// animation, each swing smaller than the last, and ends exactly where it started. Elasticity
// (0 to 1) is how far the swings go past the start on the way back.
#pragma once

namespace rollworks {

class PunchCurve {
public:
    PunchCurve(int vibrato, float elasticity);
    // The share of the punch vector at progress p in [0, 1]: 0 at both ends.
    float At(float p) const;

private:
    float vibrato_;
    float elasticity_;
};

}  // namespace rollworks
