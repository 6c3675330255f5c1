/*
 * Maps time progress to value progress, one formula per curve. EaseValue clamps the time, then
 * picks the curve in a switch. Most families are written once, as an in-curve or an out-curve; the
 * other is the same curve reversed in time and value, 1 - f(1 - t), and InOut joins the two
 * halves.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rollworks {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kBack = 1.70158f;

// Four parabolas with their turning points at 1, 0.75, 0.9375 and 0.984375. Because n is d
// squared, the first reaches exactly 1 at t = 1 / d. In the later branches the comma operator
// shifts t first and then returns the right-hand value: t = 0.5 becomes about -0.045, giving
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // At t = 1 the formula below would give about 1.0005, so the ends are returned as they are.
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// Runs an in-curve for the first half and its mirrored out-curve for the second.
template <class In>
float InOut(float t, In in) {
    // For a square in-curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875;
    // the halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
    float result = 1;
    for (int i = 0; i < n; ++i) result *= t;
    return result;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto in = [](int n) { return [n](float x) { return Power(x, n); }; };
    auto out = [](int n) { return [n](float x) { return 1 - Power(1 - x, n); }; };
    // The power alone would start at 2^-10, about 0.001, so 0 is handled apart.
    auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Dips below 0 before rising: x = 0.5 gives about -0.088, and OutBack therefore about 1.088.
    auto inBack = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto inElastic = [](float x) { return 1 - OutElastic(1 - x); };
    auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return in(2)(t);
        case Ease::OutQuad:
            return out(2)(t);
        case Ease::InOutQuad:
            return InOut(t, in(2));
        case Ease::InCubic:
            return in(3)(t);
        case Ease::OutCubic:
            return out(3)(t);
        case Ease::InOutCubic:
            return InOut(t, in(3));
        case Ease::InQuart:
            return in(4)(t);
        case Ease::OutQuart:
            return out(4)(t);
        case Ease::InOutQuart:
            return InOut(t, in(4));
        case Ease::InQuint:
            return in(5)(t);
        case Ease::OutQuint:
            return out(5)(t);
        case Ease::InOutQuint:
            return InOut(t, in(5));
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            // At t = 1 the power still leaves about 0.001, so the end is set outright.
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, inExpo);
        case Ease::InCirc:
            return inCirc(t);
        case Ease::OutCirc:
            return 1 - inCirc(1 - t);
        case Ease::InOutCirc:
            return InOut(t, inCirc);
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack:
            return 1 - inBack(1 - t);
        case Ease::InOutBack:
            return InOut(t, inBack);
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(t, inElastic);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, inBounce);
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace rollworks
