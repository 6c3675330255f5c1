/*
 * Plays a list of presses in list order through a scripted finger. next_ is the first press not
 * yet tapped and moves on only when a tap begins, so one waiting control holds back those after
 * it. Whatever remains from next_ on counts as missed.
 */
#include "app/ScheduledPresses.h"

#include <ostream>
#include <sstream>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace rollworks {

void ScheduledPresses::BeforeFrame(FrameLoop& loop, float realDelta) {
    screen_.Look(loop.scene());
    // The slack forgives rounding in the clock: a press at 0.5 s is due at 0.4999995 s already.
    if (next_ < presses_.size() && finger_.Idle() && Time::Now() + 1e-6 >= presses_[next_].at) {
        const std::string& control = presses_[next_].control;
        if (screen_.IsPressable(control)) {
            if (const auto point = screen_.PressPoint(control)) {
                finger_.Tap(*point);
                ++next_;
            }
        }
    }
    // Stepped on frames without a new press too, so that a tap under way can finish.
    finger_.Step(realDelta);
}

std::vector<std::string> ScheduledPresses::Missed() const {
    std::vector<std::string> missed;
    for (std::size_t i = next_; i < presses_.size(); ++i) {
        std::ostringstream text;
        text << presses_[i].control << "@" << presses_[i].at;
        missed.push_back(text.str());
    }
    return missed;
}

int ScheduledPresses::Finish() {
    const std::vector<std::string> missed = Missed();
    for (const std::string& press : missed)
        err_ << "rollworks: --press " << press << " never found the control pressable\n";
    return missed.empty() ? 0 : 1;
}

}  // namespace rollworks
