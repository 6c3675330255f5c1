// Game time: scaled and real frame deltas, the fixed physics step, the global time scale and
// the frame count. The frame loop advances it; everything else reads it.
#pragma once

#include <cstdint>

namespace rollworks {

class Time {
public:
    // Scaled seconds of this frame; inside a physics step, the fixed step.
    static float Delta();
    // Real seconds of this frame, unaffected by the time scale.
    static float RealDelta();
    static float FixedDelta();
    static void SetFixedDelta(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled and real seconds since the loop started. Kept in double so hours of idle play
    // still resolve single frames.
    static double Now();
    static double RealNow();
    static std::uint64_t FrameCount();
    static std::uint64_t FixedStepCount();
    static bool InFixedStep();
    // The frame rate the app caps drawing at; 0 means uncapped.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // A frame longer than this (a stall, a debugger) counts as this long for game time.
    static constexpr float kMaximumDelta = 1.0f / 3.0f;

    // Driven by the frame loop.
    static void BeginFrame(float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace rollworks
