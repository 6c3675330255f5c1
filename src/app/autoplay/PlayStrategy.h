// How the auto-player plays, one gesture at a time: it finishes an unboxing that is on show,
// brings a bought brick from the pad to its highlighted place, turns the camera when the game
// asks for a swipe, buys what it can (a merge first, then the next build or the next box,
// then bricks, then balls: a greyed-out button is one it cannot afford or use), and between
// purchases taps the play area to keep the speed bar up. During the tutorial only the pulsing
// button can be pressed, so pressing what can be pressed follows the tutorial.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "app/autoplay/Finger.h"
#include "app/autoplay/PlayerRandom.h"
#include "app/autoplay/ScreenReader.h"

namespace rollworks {

class Scene;

class PlayStrategy {
public:
    explicit PlayStrategy(std::uint64_t seed) : random_(seed) {}

    // Queues the next gesture on an idle finger.
    void Decide(const Scene& scene, ScreenReader& screen, Finger& finger);

private:
    bool FinishUnboxing(ScreenReader& screen, Finger& finger);
    bool PlaceBrick(const Scene& scene, ScreenReader& screen, Finger& finger);
    bool Swipe(ScreenReader& screen, Finger& finger);
    bool Buy(ScreenReader& screen, Finger& finger);
    bool TapPlayArea(ScreenReader& screen, Finger& finger);
    std::optional<glm::vec2> HighlightedPlace(const Scene& scene);

    PlayerRandom random_;
    // Tries of the current brick: each one aims at another part of its place.
    int placeTries_ = 0;
    int skipped_ = 0;
    float swipeDirection_ = 1;
};

}  // namespace rollworks
