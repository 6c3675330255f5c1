// The speed bar: a fill between 0 and 1, shown on a filled image, that is the game's
// normalised speed. Each tap adds one step of 1 / maxTapCount over increaseDuration seconds;
// once the tap countdown is done the fill drains at decreaseSpeed per second. Balls hear the
// speed through onSpeedChanged; the gain estimate reads it directly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace rollworks {

class Image;
class ScreenTapManager;

class SpeedBarHandler : public Behaviour {
public:
    Ref<ScreenTapManager> screenTapManager;
    bool instant = false;  // a tap fills at once, the end of the countdown empties at once
    Ref<Image> speedBarImage;
    float decreaseSpeed = 0.5f;     // fill units per second of scaled time
    float increaseDuration = 0.2f;  // seconds of scaled time over which one step is added
    bool decreaseFill = false;      // draining
    int maxTapCount = 1;            // copied from the tap manager at creation
    Signal<float> onSpeedChanged;
    TaskHandle increaseTask;

    float GetCurrentSpeedNormalized() const { return fill_; }

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void Reflect(Fields& f) override;

private:
    void IncreaseFill();
    void DecreaseFill();
    Task COR_IncreaseFill();
    // Holds the fill within [0, 1] and shows it.
    void SetFill(float fill);

    float fill_ = 0;
    Connection startedConnection_;
    Connection doneConnection_;
};

}  // namespace rollworks
