/*
 * Paces frames against a deadline that advances by one period, so time spent working shortens the
 * sleep.
 */
#include "app/FramePacer.h"

#include <thread>

namespace rollworks {

void FramePacer::Wait(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    if (framesPerSecond <= 0) {
        next_ = now;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    // At 50 frames per second, a call up to 20 ms past the last deadline keeps the schedule.
    if (next_ == Clock::time_point{} || now > next_ + period) next_ = now;
    next_ += period;
    std::this_thread::sleep_until(next_);
}

float FramePacer::TakeDelta() {
    const Clock::time_point now = Clock::now();
    const float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return delta;
}

}  // namespace rollworks
