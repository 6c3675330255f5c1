// The tap control of the play area and its countdown: every tap restarts the countdown and
// raises onTimerStarted; once no tap has come for speedUpTimerMax seconds of scaled time it
// raises onTimerDone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace rollworks {

class Button;

class ScreenTapManager : public Behaviour {
public:
    Ref<Button> screenTapPanel;  // each click is one tap
    float speedUpTimerMax = 1;   // seconds without a tap until the countdown is done
    int maxSpeedTapCount = 5;    // taps that fill the speed bar from empty to full
    Signal<> onTimerDone;
    Signal<> onTimerStarted;
    float speedUpTimer = 0;   // seconds since the last tap
    bool startTimer = false;  // the countdown runs

    int GetMaxSpeedTapCount() const { return maxSpeedTapCount; }
    // A tap: the countdown starts over.
    void StartTime();
    // The countdown is done.
    void StopTime();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    Connection tapConnection_;
};

}  // namespace rollworks
