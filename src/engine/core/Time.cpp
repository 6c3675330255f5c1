/*
 * Keeps the clock in one file-wide state that the getters read and that BeginFrame and the
 * fixed-step pair advance.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace rollworks {
namespace {

struct TimeState {
    float delta = 0;
    float realDelta = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1;
    double now = 0;
    double realNow = 0;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = 0;
};

TimeState state;

}  // namespace

float Time::Delta() {
    // BeginFixedStep and EndFixedStep switch this answer, so the same code can call Delta in
    // either phase.
    return state.inFixedStep ? state.fixedDelta : state.delta;
}
float Time::RealDelta() {
    return state.realDelta;
}
float Time::FixedDelta() {
    return state.fixedDelta;
}
void Time::SetFixedDelta(float seconds) {
    // The floor keeps the step above zero.
    state.fixedDelta = std::max(seconds, 1e-4f);
}
float Time::TimeScale() {
    return state.timeScale;
}
void Time::SetTimeScale(float scale) {
    state.timeScale = std::max(scale, 0.0f);
}
double Time::Now() {
    return state.now;
}
double Time::RealNow() {
    return state.realNow;
}
std::uint64_t Time::FrameCount() {
    return state.frameCount;
}
std::uint64_t Time::FixedStepCount() {
    return state.fixedStepCount;
}
bool Time::InFixedStep() {
    return state.inFixedStep;
}
int Time::TargetFrameRate() {
    return state.targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    state.targetFrameRate = std::max(framesPerSecond, 0);
}

void Time::BeginFrame(float realDelta) {
    state.realDelta = std::max(realDelta, 0.0f);
    // The cap comes before the scale: a 0.5 s stall at scale 0.5 gives 1/3 * 0.5, about 0.167 s of
    // game time, while realNow gains the full 0.5 s.
    state.delta = std::min(state.realDelta, kMaximumDelta) * state.timeScale;
    state.now += state.delta;
    state.realNow += state.realDelta;
    ++state.frameCount;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
    ++state.fixedStepCount;
}

void Time::EndFixedStep() {
    state.inFixedStep = false;
}

void Time::Reset() {
    // Settings go back to their defaults too: time scale, fixed delta and target frame rate.
    state = TimeState{};
}

}  // namespace rollworks
