// Taps named controls at chosen game times, one after another, through a scripted finger as
// the window would feed a real one: the way a screenshot run reaches a menu or an unboxing
// step. A press waits past its time for as long as its control is hidden, greyed out or
// covered, so it lands once the game is ready for it.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/ScreenReader.h"

namespace rollworks {

class ScheduledPresses : public FrameDriver {
public:
    // A press that never lands is told on `err` when the run ends.
    explicit ScheduledPresses(std::vector<Options::Press> presses, std::ostream& err = std::cerr)
        : presses_(std::move(presses)), err_(err) {}

    InputSource& source() override { return finger_.source(); }
    void BeforeFrame(FrameLoop& loop, float realDelta) override;
    bool AfterFrame(FrameLoop&) override { return true; }
    // 1 when a press never landed, each named on the error stream.
    int Finish() override;

    // The presses that never landed, as "NAME@S" each; empty when every one did.
    std::vector<std::string> Missed() const;

private:
    std::vector<Options::Press> presses_;
    std::ostream& err_;
    std::size_t next_ = 0;
    ScreenReader screen_;
    Finger finger_;
};

}  // namespace rollworks
