// A player's first run, played through the screen only: the first unboxing with its hints, the
// guided first minutes of play (tap hint, each purchase's pulse with the game standing still,
// the first brick dragged onto its place, the swipe hint and a camera turn), and a relaunch
// that goes straight to play with nothing guided any more.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "first_run/FirstRunFixture.h"
#include "game/balls/Ball.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/feedback/TutorialManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

const std::vector<std::string> kPurchaseButtons = {"AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton"};
// The purchases that pulse in a first run, in name order. The first ball is free, so its button
// can be pressed before the guide starts to watch the buttons, and it never pulses.
const std::vector<std::string> kPulsing = {"AddBrickButton", "MergeButton", "NewBuildButton"};
constexpr glm::vec2 kPlayArea{540, 1100};

class FirstRun : public FirstRunTest {
protected:
    TutorialManager& Tutorial() { return *Game().FindFirst<TutorialManager>(true); }
    DragAndDropPad& Pad() { return *Game().FindFirst<DragAndDropPad>(true); }
    UnboxingStateManager& Sequence() { return On<UnboxingStateManager>("Sequence"); }
    bool ReachState(UnboxingStates state, float seconds) {
        return WaitUntil([&] { return Sequence().currentUnboxingState == state; }, seconds);
    }
    Node& CameraPivot() { return Must(GameplayInputPanel::CAMERA_PARENT_NAME); }
    LevelSetManager& Sets() { return *Game().FindFirst<LevelSetManager>(true); }
    Build& CurrentBuild() { return *Sets().GetCurrentItem()->GetCurrentItem(); }
    bool Affordable(const std::string& button) {
        const Button* control = On<InteractableButton>(button).GetInternalButton();
        return control && control->IsInteractable() && Shown(button);
    }
    std::vector<glm::vec3> BallPositions() {
        std::vector<glm::vec3> positions;
        for (Ball* ball : Game().FindAll<Ball>())
            if (ball->node().tag() != "MeasurePathBall") positions.push_back(ball->node().worldPosition());
        return positions;
    }
    std::string PulsingButton() {
        for (const std::string& name : kPurchaseButtons)
            if (Tutorial().IsPulsing(On<InteractableButton>(name))) return name;
        return "";
    }
    // The turn of the camera's pivot about the vertical, in degrees.
    float CameraTurn() { return glm::degrees(glm::angle(CameraPivot().worldRotation())); }
    // A quick horizontal swipe across the play area: four drag steps, the first of which
    // already turns the camera.
    void Swipe() {
        DragTo(kPlayArea - glm::vec2(250, 0), kPlayArea + glm::vec2(250, 0), 4);
        LiftFinger();
    }

    // The unboxing of a launch with an unboxing due, from the buy-box button to tap-to-play,
    // every state heard in order; the hints show exactly when `hints`.
    void PlayUnboxing(bool hints) {
        std::vector<UnboxingStates> heard;
        const Connection listening =
            Sequence().onUnboxingStateChanged.Subscribe([&](Object*, const UnboxingStates& s) { heard.push_back(s); });
        ASSERT_TRUE(ReachState(UnboxingStates::BuyBox, 1));
        EXPECT_TRUE(Shown("Unboxing"));
        EXPECT_FALSE(Shown("Gameplay")) << "no play behind the unboxing";

        Tap("BuyBoxButton");
        ASSERT_TRUE(ReachState(UnboxingStates::ShowBox, 1));
        EXPECT_FALSE(Shown("BuyBoxButton"));
        EXPECT_EQ(WaitUntil([&] { return Shown("TapToShowKnifeHint"); }, 3), hints) << "the knife hint";

        Tap("TapToShowKnifePanel");
        ASSERT_TRUE(ReachState(UnboxingStates::OpenBox, 3));
        EXPECT_FALSE(Shown("TapToShowKnifeHint"));
        EXPECT_EQ(Shown("TapToCutHint"), hints) << "the cutting hint";
        for (int tap = 0; tap < 80 && Sequence().currentUnboxingState == UnboxingStates::OpenBox; ++tap) {
            Tap("TapToCutPanel");
            Wait(0.2f);
        }
        ASSERT_TRUE(ReachState(UnboxingStates::RemoveBox, 5));
        EXPECT_FALSE(Shown("TapToCutHint"));
        ASSERT_TRUE(WaitUntil([&] { return Shown("TapToPlayButton"); }, 2));
        Tap("TapToPlayButton");
        Sequence().onUnboxingStateChanged.Unsubscribe(listening);
        EXPECT_EQ(heard, (std::vector<UnboxingStates>{UnboxingStates::ShowBox, UnboxingStates::ShowKnife,
                                                      UnboxingStates::OpenBox, UnboxingStates::DropSetPieces,
                                                      UnboxingStates::RemoveBox}));
        EXPECT_TRUE(Shown("Gameplay"));
        EXPECT_FALSE(Shown("Unboxing Canvas")) << "the unboxing's controls go at once";
    }

    // A purchase button pulses: the game stands still, the other purchases are locked and the
    // button swells and shrinks in real time; pressing it lets the game run again.
    void PressPulsing(const std::string& name) {
        SCOPED_TRACE(name + " pulses");
        for (const std::string& other : kPurchaseButtons) {
            if (other == name) continue;
            EXPECT_FALSE(Affordable(other)) << other << " is locked beside the pulse";
        }
        Node& visual = On<InteractableButton>(name).GetInternalButton()->node();
        const std::vector<glm::vec3> balls = BallPositions();
        const glm::vec3 scale = visual.localScale();
        Wait(0.4f);
        EXPECT_EQ(BallPositions(), balls) << "the balls stand still";
        EXPECT_NE(visual.localScale(), scale) << "the pulse runs on real time";
        Tap(name);
        const std::string next = PulsingButton();
        if (next.empty()) {
            EXPECT_EQ(Time::TimeScale(), 1);
            EXPECT_EQ(visual.localScale(), glm::vec3(1)) << "back to its own size";
        }
    }

    // The brick on the pad dragged onto its highlighted place; true when the build took it.
    bool PlaceBrick() {
        const int placed = CurrentBuild().GetBuildPieceIndex();
        const std::optional<glm::vec2> target = ScreenPointOn(*Pad().highlightedPiece);
        if (!target) return false;
        DragTo(CentreOf("DragPad"), *target, 8);
        EXPECT_TRUE(Pad().isInCorrectPosition) << "over its place the brick shows it fits";
        LiftFinger();
        Wait(0.2f);
        return CurrentBuild().GetBuildPieceIndex() == placed + 1;
    }
};

// A new save: the unboxing with its hints, then the guided start of play, all by taps and
// drags; a relaunch afterwards skips both.
TEST_F(FirstRun, UnboxingThenTheGuidedStartThenARelaunchStraightIntoPlay) {
    Launch();
    Frames(1);
    PlayUnboxing(/*hints=*/true);
    ASSERT_FALSE(HasFatalFailure());

    // The tap hint, half a second after the set is set up, gone a second after the first tap.
    EXPECT_EQ(ScoreManager::Instance->GetScore(), 0);
    EXPECT_EQ(On<Text>("MoneyText").text, "$0");
    Wait(0.4f);
    EXPECT_FALSE(Shown("TapHint"));
    Wait(0.2f);
    EXPECT_TRUE(Shown("TapHint"));
    TapAt(kPlayArea);
    Wait(0.85f);
    EXPECT_TRUE(Shown("TapHint"));
    Wait(0.2f);
    EXPECT_FALSE(Shown("TapHint"));

    // Until a brick is placed the camera does not turn.
    const float turnBefore = CameraTurn();
    Swipe();
    EXPECT_NEAR(CameraTurn(), turnBefore, 1e-3f) << "the guide holds the camera";

    // Play as a player would: free balls, every pulse pressed, bought bricks dragged onto their
    // places, merges and the next build when they come; the guide leads through the first
    // brick to the swipe.
    std::vector<std::string> pulses;
    bool placedOne = false;
    bool turned = false;
    for (int step = 0; step < 6000 && !(turned && pulses.size() == kPulsing.size()); ++step) {
        if (Time::TimeScale() == 0) {
            const std::string name = PulsingButton();
            ASSERT_FALSE(name.empty()) << "the game stands still only while a purchase pulses";
            ASSERT_TRUE(std::find(pulses.begin(), pulses.end(), name) == pulses.end()) << name << " pulses once";
            pulses.push_back(name);
            PressPulsing(name);
        } else if (Pad().currentPiece && !placedOne) {
            // The first brick: its way is shown until it is picked up.
            EXPECT_TRUE(Shown("DragHint"));
            ASSERT_TRUE(Shown("PointerFinger"));
            const glm::vec3 finger = Must("PointerFinger").worldPosition();
            Wait(0.3f);
            EXPECT_NE(Must("PointerFinger").worldPosition(), finger) << "the finger travels to the place";
            input.PointerDown(CentreOf("DragPad"));
            Frames(1);
            EXPECT_FALSE(Shown("PointerFinger")) << "picking the brick up ends the finger's travel";
            input.PointerUp(CentreOf("DragPad"));
            Wait(0.5f);
            ASSERT_TRUE(PlaceBrick());
            placedOne = true;
            EXPECT_FALSE(Shown("DragHint"));
            EXPECT_TRUE(Shown("SwipeHint"));
        } else if (Pad().currentPiece) {
            ASSERT_TRUE(PlaceBrick());
        } else if (placedOne && !turned) {
            // The swipe turns the camera; a second later the guide is over and saved.
            const float before = CameraTurn();
            Swipe();
            EXPECT_GT(std::abs(CameraTurn() - before), 1.0f) << "the camera turns";
            turned = true;
            ASSERT_EQ(Time::TimeScale(), 1);
            Wait(0.8f);
            EXPECT_TRUE(Shown("SwipeHint"));
            EXPECT_FALSE(SaveAndLoadManager::LoadTutoDone());
            Wait(0.25f);
            EXPECT_FALSE(Shown("SwipeHint"));
            EXPECT_TRUE(SaveAndLoadManager::LoadTutoDone());
        } else if (Affordable("NewBuildButton")) {
            Tap("NewBuildButton");
        } else if (Affordable("AddBallButton") && BallPositions().size() < 4) {
            Tap("AddBallButton");
        } else if (Affordable("MergeButton")) {
            Tap("MergeButton");
        } else if (Affordable("AddBrickButton")) {
            Tap("AddBrickButton");
        } else {
            TapAt(kPlayArea);
            Wait(0.2f);
        }
    }
    EXPECT_TRUE(turned) << "the guide reached its end";
    std::sort(pulses.begin(), pulses.end());
    EXPECT_EQ(pulses, kPulsing) << "each purchase pulses the first time it can be bought";
    const int bricks = CurrentBuild().GetBuildPieceIndex();

    // A relaunch: straight into play, nothing guided, the camera free, the bricks still there.
    Quit();
    RelaunchAfterQuit();
    Frames(2);
    EXPECT_TRUE(Shown("Gameplay"));
    EXPECT_FALSE(Shown("Unboxing"));
    EXPECT_EQ(CurrentBuild().GetBuildPieceIndex(), bricks);
    // The view settles on the build first; after that a swipe turns it.
    Wait(1);
    const float before = CameraTurn();
    Swipe();
    EXPECT_GT(std::abs(CameraTurn() - before), 1.0f) << "the camera is free";
    for (int second = 0; second < 60; ++second) {
        TapAt(kPlayArea);
        Wait(0.5f);
        ASSERT_EQ(Time::TimeScale(), 1) << "nothing pulses";
        for (const char* hint : {"TapHint", "DragHint", "SwipeHint"}) ASSERT_FALSE(Shown(hint)) << hint;
    }
}

}  // namespace
}  // namespace rollworks::testing
