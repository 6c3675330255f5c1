// A player's first run, played through the screen only: the first unboxing with its hints, the
// guided first minutes of play (tap hint, each purchase's pulse with the game standing still,
// the first brick dragged onto its place, the swipe hint and a camera turn), and a relaunch
// that goes straight to play with nothing guided any more.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "first_run/FirstRunFixture.h"
#include "game/balls/Ball.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/feedback/TutorialManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

const std::vector<std::string> kPurchaseButtons = {"AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton"};

class FirstRun : public FirstRunTest {
protected:
    TutorialManager& Tutorial() { return *Game().FindFirst<TutorialManager>(true); }
    DragAndDropPad& Pad() { return *Game().FindFirst<DragAndDropPad>(true); }
    Node& CameraPivot() { return Must(GameplayInputPanel::CAMERA_PARENT_NAME); }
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
    // The material the first frag of `piece` shows.
    static std::string Look(const BuildPiece& piece) {
        for (const Ref<MeshRenderer>& renderer : piece.meshRenderers)
            if (renderer && !renderer->materials.empty()) return renderer->materials.front();
        return "";
    }
    std::string PulsingButton() {
        for (const std::string& name : kPurchaseButtons)
            if (Tutorial().IsPulsing(On<InteractableButton>(name))) return name;
        return "";
    }
    // The middle of the play area, where taps speed the balls up and drags turn the camera.
    glm::vec2 PlayArea() { return CentreOf("ScreenTapPanel"); }
    // The turn of the camera's pivot about the vertical, in degrees.
    float CameraTurn() { return glm::degrees(glm::angle(CameraPivot().worldRotation())); }
    // A quick horizontal swipe across the play area: four drag steps, the first of which
    // already turns the camera.
    void Swipe() {
        DragTo(PlayArea() - glm::vec2(250, 0), PlayArea() + glm::vec2(250, 0), 4);
        LiftFinger();
    }

    // A purchase button pulses: the other purchases are locked and the button swells and
    // shrinks in real time; the game stands still unless this pulse was set off by the release
    // of the buttons at the end of another. Pressing it lets the game run again.
    void PressPulsing(const std::string& name) {
        SCOPED_TRACE(name + " pulses");
        for (const std::string& other : kPurchaseButtons) {
            if (other == name) continue;
            EXPECT_FALSE(Affordable(other)) << other << " is locked beside the pulse";
        }
        Node& visual = On<InteractableButton>(name).GetInternalButton()->node();
        const bool paused = Time::TimeScale() == 0;
        const std::vector<glm::vec3> balls = BallPositions();
        const glm::vec3 scale = visual.localScale();
        Wait(0.4f);
        if (paused) {
            EXPECT_EQ(BallPositions(), balls) << "the balls stand still";
        }
        EXPECT_NE(visual.localScale(), scale) << "the pulse runs on real time";
        Tap(name);
        EXPECT_EQ(Time::TimeScale(), 1) << "the game runs again";
        EXPECT_EQ(visual.localScale(), glm::vec3(1)) << "back to its own size";
        if (!PulsingButton().empty()) {
            EXPECT_FALSE(Affordable(name)) << "locked beside the next pulse";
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
    TapAt(PlayArea());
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
    for (int step = 0; step < 6000 && !(turned && pulses.size() == kPurchaseButtons.size()); ++step) {
        const std::string name = PulsingButton();
        ASSERT_TRUE(Time::TimeScale() == 1 || !name.empty()) << "the game stands still only while a purchase pulses";
        if (!name.empty()) {
            ASSERT_TRUE(std::find(pulses.begin(), pulses.end(), name) == pulses.end()) << name << " pulses once";
            pulses.push_back(name);
            PressPulsing(name);
        } else if (Pad().currentPiece && !placedOne) {
            // The first brick: its way is shown until it is picked up.
            EXPECT_TRUE(Shown("DragHint"));
            ASSERT_TRUE(Shown("PointerFinger"));
            const glm::vec3 finger = Must("PointerFinger").worldPosition();
            std::set<std::string> looks;
            // At the far end of its travel the fingertip is on the place: the pad's own ray from
            // there meets the highlighted copy, so a drop where the finger points is built.
            bool pointsAtThePlace = false;
            const auto* tip = Must("PointerFinger").GetComponent<UiRect>();
            for (int frame = 0; frame < 130; ++frame) {
                Frames(1);
                looks.insert(Look(*Pad().highlightedPiece));
                const glm::vec2 at = tip->screenBox().min + tip->screenBox().size() * tip->pivot;
                const Ray ray = Camera::Main()->ScreenPointToRay(at, Input::ScreenSize());
                const auto hit = PhysicsWorld::Current()->Raycast(ray, 1e6f, Layers::Mask("RaycastedBuildPiece"), true,
                                                                  PhysicsWorld::Current()->queriesHitBackFaces());
                if (hit && hit->collider &&
                    hit->collider->node().GetComponentInParent<BuildPiece>() == Pad().highlightedPiece.get())
                    pointsAtThePlace = true;
            }
            EXPECT_TRUE(pointsAtThePlace) << "the finger reaches the place it shows";
            EXPECT_NE(Must("PointerFinger").worldPosition(), finger) << "the finger travels to the place";
            EXPECT_GE(looks.size(), 2u) << "the place flashes";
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
            TapAt(PlayArea());
            Wait(0.2f);
        }
    }
    EXPECT_TRUE(turned) << "the guide reached its end";
    std::sort(pulses.begin(), pulses.end());
    std::vector<std::string> every = kPurchaseButtons;
    std::sort(every.begin(), every.end());
    EXPECT_EQ(pulses, every) << "each purchase pulses the first time it can be bought";
    const int bricks = CurrentBuild().GetBuildPieceIndex();
    const float money = ScoreManager::Instance->GetScore();

    // A relaunch: straight into play, nothing guided, the camera free, the bricks still there.
    Quit();
    RelaunchAfterQuit();
    Frames(2);
    EXPECT_TRUE(Shown("Gameplay"));
    EXPECT_FALSE(Shown("Unboxing"));
    EXPECT_EQ(CurrentBuild().GetBuildPieceIndex(), bricks);
    // Kept, not reset by a guide (what the builds earned meanwhile may come on top).
    EXPECT_GE(ScoreManager::Instance->GetScore(), money);
    EXPECT_GT(money, 0);
    // The view settles on the build first; after that a swipe turns it.
    Wait(1);
    const float before = CameraTurn();
    Swipe();
    EXPECT_GT(std::abs(CameraTurn() - before), 1.0f) << "the camera is free";
    for (int second = 0; second < 60; ++second) {
        TapAt(PlayArea());
        Wait(0.5f);
        ASSERT_EQ(PulsingButton(), "") << "nothing pulses";
        ASSERT_EQ(Time::TimeScale(), 1);
        for (const char* hint : {"TapHint", "DragHint", "SwipeHint"}) ASSERT_FALSE(Shown(hint)) << hint;
    }
}

// The last build of the first set complete and the box affordable: the new-box button changes
// the set, the game reloads into the second set's unboxing, which shows no hints, and play goes
// on at the second set's first build. The first unboxing is played for real, so the game itself
// clears its hints; the progress through the first set is then written with the game's own save
// operations, as a player who built it all would have left it.
TEST_F(FirstRun, TheNewBoxChangesTheSetThroughASecondUnboxingWithoutHints) {
    Launch();
    Frames(1);
    PlayUnboxing(/*hints=*/true);
    ASSERT_FALSE(HasFatalFailure());
    const int lastBuild = QuitWithTheFirstSetBuilt();
    ASSERT_GE(lastBuild, 1);
    SaveAndLoadManager::SaveBallsCount(3);
    SaveAndLoadManager::SaveMergeCount(2);
    SaveAndLoadManager::SaveTutoDone(true);
    SaveAndLoadManager::SaveCurrentScore(1e6f);
    PlayerData::Save();

    RelaunchAfterQuit();
    Frames(2);
    ASSERT_TRUE(Shown("Gameplay")) << "no unboxing is due";
    EXPECT_EQ(Sets().GetCurrentItemIndex(), 0);
    EXPECT_EQ(Sets().GetCurrentItem()->GetCurrentItemIndex(), lastBuild);
    ASSERT_TRUE(WaitUntil([&] { return Shown("NewBoxButton"); }, 1)) << "the complete set offers the next box";
    EXPECT_FALSE(Shown("NewBuildButton"));
    const int before = scenesBuilt;
    Tap("NewBoxButton");
    ASSERT_TRUE(WaitUntil([&] { return scenesBuilt == before + 1; }, 4)) << "the game reloads after the celebration";
    Frames(1);

    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 1);
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentBuildIndex(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadBallsCount(), 0);
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 0);
    EXPECT_FALSE(SaveAndLoadManager::LoadShowUnboxing()) << "cleared as the unboxing began";
    EXPECT_EQ(On<MeshRenderer>("Box Body").materials.front(), "UnboxingBoxSet2");
    PlayUnboxing(/*hints=*/false);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Sets().GetCurrentItemIndex(), 1);
    const Set& second = *Sets().GetCurrentItem();
    EXPECT_TRUE(second.node().activeInHierarchy());
    EXPECT_FALSE(Sets().itemsArray[0]->node().activeInHierarchy());
    EXPECT_EQ(second.GetCurrentItemIndex(), 0);
    EXPECT_TRUE(second.itemsArray[0]->node().activeInHierarchy());
    EXPECT_EQ(CurrentBuild().GetBuildPieceIndex(), 0) << "a fresh build";
    EXPECT_EQ(ScoreManager::Instance->GetScore(), 0) << "a new set starts from no money";
    Wait(2);
    EXPECT_FALSE(Shown("TapHint")) << "the guide is over for good";
    EXPECT_EQ(BallPositions().size(), 1u);
}

}  // namespace
}  // namespace rollworks::testing
