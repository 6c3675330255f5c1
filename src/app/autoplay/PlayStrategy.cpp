#include "app/autoplay/PlayStrategy.h"

#include <array>

#include "app/autoplay/ShownAmount.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/input/DragAndDropPad.h"
#include "game/track/BuildPiece.h"

namespace rollworks {
namespace {

// Later steps of the unboxing first: each one hides the one before it.
constexpr std::array<const char*, 4> kUnboxingControls = {"TapToPlayButton", "TapToCutPanel", "TapToShowKnifePanel",
                                                          "BuyBoxButton"};
constexpr std::array<const char*, 5> kPurchases = {"MergeButton", "NewBuildButton", "NewBoxButton", "AddBrickButton",
                                                   "AddBallButton"};
constexpr const char* kPlayArea = "ScreenTapPanel";
// A press on a control is answered within this time; the next look sees its outcome.
constexpr float kAfterPress = 0.2f;
// A drag's frames: long enough for the dragged copy to follow, short for a quick finger.
constexpr int kDragMoveFrames = 12;
constexpr int kDragHoldFrames = 6;
constexpr float kAfterDrag = 0.5f;
constexpr int kTriesBeforeBackingOff = 4;
constexpr int kDecisionsPerTryWhenMissing = 8;
constexpr int kFruitlessPresses = 2;
constexpr double kIgnoreSeconds = 3;
// An offer is bought while saving for a dearer one only when it costs at most this part of it.
constexpr double kSavingFactor = 4;
// A control drawn this much larger than at rest is pulsing.
constexpr float kPulseGrowth = 1.03f;
// Decisions between searches for a drag pad the scene does not have (yet).
constexpr int kDecisionsBetweenPadSearches = 30;

}  // namespace

void PlayStrategy::Decide(const Scene& scene, ScreenReader& screen, Finger& finger, double now) {
    now_ = now;
    if (FinishUnboxing(screen, finger)) return;
    if (PlaceBrick(scene, screen, finger)) return;
    if (screen.IsShown("SwipeHint") && Swipe(screen, finger)) return;
    if (Buy(screen, finger)) return;
    if (TapPlayArea(screen, finger)) return;
    finger.Rest(0.1f);
}

bool PlayStrategy::FinishUnboxing(ScreenReader& screen, Finger& finger) {
    for (const char* control : kUnboxingControls) {
        if (!screen.IsPressable(control)) continue;
        finger.Tap(*screen.PressPoint(control));
        finger.Rest(kAfterPress);
        return true;
    }
    return false;
}

const DragAndDropPad* PlayStrategy::Pad(const Scene& scene) {
    if (!pad_ && padSearch_++ % kDecisionsBetweenPadSearches == 0) pad_ = scene.FindFirst<DragAndDropPad>(true);
    return pad_.get();
}

std::optional<glm::vec2> BrickPlaceOnScreen(const DragAndDropPad& pad, int attempt) {
    if (!pad.currentPiece || pad.isHoldingPiece) return std::nullopt;
    const BuildPiece* place = pad.highlightedPiece.get();
    if (!place) return std::nullopt;
    // The frags of the place that are on the screen, a different one on each try.
    std::vector<glm::vec2> onScreen;
    for (const Ref<Node>& frag : place->GetTRS())
        if (frag)
            if (const auto point = ScreenReader::Project(frag->worldPosition())) onScreen.push_back(*point);
    if (onScreen.empty()) {
        if (const auto point = ScreenReader::Project(place->node().worldPosition())) onScreen.push_back(*point);
    }
    if (onScreen.empty()) return std::nullopt;
    return onScreen[static_cast<std::size_t>(attempt) % onScreen.size()];
}

bool PlayStrategy::PlaceBrick(const Scene& scene, ScreenReader& screen, Finger& finger) {
    const DragAndDropPad* pad = Pad(scene);
    if (!pad || !pad->node().activeInHierarchy() || !pad->currentPiece) {
        placeTries_ = 0;
        return false;
    }
    // A brick that keeps missing its place must not stop the rest of the play: after a few
    // misses it is tried only every few decisions.
    if (placeTries_ >= kTriesBeforeBackingOff && ++skipped_ % kDecisionsPerTryWhenMissing != 0) return false;
    const auto from = screen.PressPoint("DragPad");
    if (!from) return false;
    const auto to = BrickPlaceOnScreen(*pad, placeTries_);
    if (!to) {
        // The place is off the screen: turn the camera and look again.
        return pad->highlightedPiece && Swipe(screen, finger);
    }
    finger.Drag(*from, *to, kDragMoveFrames, kDragHoldFrames);
    finger.Rest(kAfterDrag);
    ++placeTries_;
    return true;
}

bool PlayStrategy::Swipe(ScreenReader& screen, Finger& finger) {
    const auto from = screen.PressPoint(kPlayArea);
    if (!from) return false;
    const float width = screen.ScreenSize(kPlayArea).x;
    finger.Drag(*from, *from + glm::vec2{swipeDirection_ * 0.3f * width, 0}, 20, 2);
    swipeDirection_ = -swipeDirection_;
    finger.Rest(kAfterDrag);
    return true;
}

bool PlayStrategy::IsIgnored(const std::string& control, ScreenReader& screen) {
    Presses& presses = presses_[control];
    if (presses.pending) {
        presses.pending = false;
        const bool changed = screen.TextOf(control) != presses.price || screen.TextOf("MoneyText") != presses.money;
        presses.fruitless = changed ? 0 : presses.fruitless + 1;
        if (presses.fruitless >= kFruitlessPresses) {
            presses.fruitless = 0;
            presses.ignoredUntil = now_ + kIgnoreSeconds;
        }
    }
    return now_ < presses.ignoredUntil;
}

void PlayStrategy::Remember(const std::string& control, ScreenReader& screen) {
    Presses& presses = presses_[control];
    presses.pending = true;
    presses.price = screen.TextOf(control);
    presses.money = screen.TextOf("MoneyText");
}

bool PlayStrategy::PressPulsing(ScreenReader& screen, Finger& finger) {
    for (const char* control : kPurchases) {
        if (!screen.IsShown(control)) continue;
        // The smallest size seen is the size at rest; a pulse only ever grows the control.
        const float scale = screen.ScaleOf(control);
        auto [rest, fresh] = restingScale_.try_emplace(control, scale);
        if (!fresh && scale < rest->second) rest->second = scale;
        if (scale <= rest->second * kPulseGrowth || !screen.IsPressable(control)) continue;
        Remember(control, screen);
        finger.Tap(*screen.PressPoint(control));
        finger.Rest(kAfterPress);
        return true;
    }
    return false;
}

bool PlayStrategy::Buy(ScreenReader& screen, Finger& finger) {
    // The tutorial pulses the one button it wants pressed and holds the game still meanwhile:
    // saving up would wait forever.
    if (PressPulsing(screen, finger)) return true;
    const std::optional<double> money = ReadShownAmount(screen.TextOf("MoneyText"));
    // The first offer on show that the money does not cover yet: cheaper offers after it wait
    // unless they cost only a small part of it, so the money can grow to it.
    std::optional<double> savingFor;
    for (const char* control : kPurchases) {
        if (!screen.IsShown(control)) continue;
        const std::optional<double> price = ReadShownAmount(screen.TextOf(control));
        if (screen.IsPressable(control) && !IsIgnored(control, screen)) {
            if (savingFor && price && *price * kSavingFactor > *savingFor) continue;
            Remember(control, screen);
            finger.Tap(*screen.PressPoint(control));
            finger.Rest(kAfterPress);
            return true;
        }
        // Greyed out although the money covers it: locked for another reason, nothing to save for.
        if (!savingFor && money && price && *price > *money) savingFor = price;
    }
    return false;
}

bool PlayStrategy::TapPlayArea(ScreenReader& screen, Finger& finger) {
    // A full bar gains nothing from a tap; a bar the game does not show is tapped anyway.
    if (screen.IsShown("SpeedBar") && screen.FillOf("SpeedBar") >= 0.98f) {
        finger.Rest(0.2f);
        return true;
    }
    const auto at = screen.PressPoint(kPlayArea, &random_);
    if (!at) return false;
    finger.Tap(*at);
    finger.Rest(random_.Range(0.06f, 0.14f));
    return true;
}

}  // namespace rollworks
