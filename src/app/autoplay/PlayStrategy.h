// How the auto-player plays, one gesture at a time: it finishes an unboxing that is on show,
// brings a bought brick from the pad to its highlighted place, turns the camera when the game
// asks for a swipe, buys what it can (a merge first, then the next build or the next box,
// then bricks, then balls: a greyed-out button is one it cannot afford or use), and between
// purchases taps the play area to keep the speed bar up. It saves up for the first offer it
// cannot afford yet rather than spend on much cheaper ones behind it. During the tutorial
// only the pulsing button can be pressed, so pressing what can be pressed follows it.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/autoplay/Finger.h"
#include "app/autoplay/PlayerRandom.h"
#include "app/autoplay/ScreenReader.h"
#include "engine/core/Ref.h"

namespace rollworks {

class DragAndDropPad;
class Scene;

// Where on the screen the pad's bought brick goes: a point of its highlighted place (one of its
// frags on the screen, picked by `attempt`), or nothing while there is no brick to place or the
// place is off the screen.
std::optional<glm::vec2> BrickPlaceOnScreen(const DragAndDropPad& pad, int attempt);

class PlayStrategy {
public:
    explicit PlayStrategy(std::uint64_t seed) : random_(seed) {}

    // Queues the next gesture on an idle finger; `now` is the time played so far.
    void Decide(const Scene& scene, ScreenReader& screen, Finger& finger, double now);

private:
    bool FinishUnboxing(ScreenReader& screen, Finger& finger);
    bool PlaceBrick(const Scene& scene, ScreenReader& screen, Finger& finger);
    bool Swipe(ScreenReader& screen, Finger& finger);
    bool Buy(ScreenReader& screen, Finger& finger);
    bool PressPulsing(ScreenReader& screen, Finger& finger);
    bool TapPlayArea(ScreenReader& screen, Finger& finger);
    // The drag pad, which shows the bought brick and where its place is.
    const DragAndDropPad* Pad(const Scene& scene);

    // Whether the last press of `control` changed nothing a player sees (its price, the money),
    // as when the game takes no press yet; such a control is left alone for a while.
    bool IsIgnored(const std::string& control, ScreenReader& screen);
    void Remember(const std::string& control, ScreenReader& screen);

    struct Presses {
        bool pending = false;  // pressed, its outcome not looked at yet
        std::string price;     // what the control and the money showed before the press
        std::string money;
        int fruitless = 0;  // presses in a row that changed nothing
        double ignoredUntil = 0;
    };
    std::unordered_map<std::string, Presses> presses_;
    std::unordered_map<std::string, float> restingScale_;
    double now_ = 0;

    PlayerRandom random_;
    Ref<DragAndDropPad> pad_;
    unsigned padSearch_ = 0;
    // Tries of the current brick: each one aims at another part of its place.
    int placeTries_ = 0;
    int skipped_ = 0;
    float swipeDirection_ = 1;
};

}  // namespace rollworks
