// The tutorial: the runs without it, the tap hint's timing, the button pulse that stops scaled
// time while real-time animation goes on, the chained pulse of a button released by the
// first press (and the merge button it leaves locked while nothing can be merged), the
// finger's way to the target place, and the end one second after the first camera turn with
// the flag saved.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "engine/core/Task.h"
#include "game/balls/BallMergeManager.h"
#include "game/economy/MergeButtonHandler.h"

namespace rollworks::testing {
namespace {

// Stands for everything on scaled time: a timed task that counts its waits and a scaled
// move of its node.
class ScaledProbe : public Behaviour {
public:
    int ticks = 0;
    void OnEnable() override {
        StartTask(Count());
        Tween::Move(node(), {100, 0, 0}, 10);
    }

private:
    Task Count() {
        for (;;) {
            co_await Seconds(0.1f);
            ++ticks;
        }
    }
};

TEST_F(TutorialTest, SwitchedOffOrAlreadyDoneTheTutorialLeavesTheGameAlone) {
    for (const bool alreadyDone : {false, true}) {
        SCOPED_TRACE(alreadyDone ? "flag saved by an earlier run" : "activateTuto false");
        scene->Unload();
        buttons.clear();
        cameraTurns = 0;
        if (alreadyDone) SeedTutorialDone();
        MakeScene(/*activateTuto=*/alreadyDone);
        EXPECT_FLOAT_EQ(wallet->GetScore(), kStartingMoney);
        EXPECT_TRUE(panel->canDrag);

        BeginGameplay();
        taps->StartTime();
        Wait(2);
        SetMoney(kStartingMoney + 1);  // every button's first change to interactable
        Wait(0.5f);
        EXPECT_FALSE(Shown(tutorial->tapToSpeedUp));
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
        for (InteractableButton* b : buttons) EXPECT_FALSE(tutorial->IsPulsing(*b));
        EXPECT_EQ(Scale(*buttons[0]), glm::vec3(2));

        TurnCamera();
        EXPECT_EQ(cameraTurns, 1);
        EXPECT_EQ(SaveAndLoadManager::LoadTutoDone(), alreadyDone);
    }
}

TEST_F(TutorialTest, FirstStartEmptiesTheWalletHoldsTheCameraAndTimesTheTapHint) {
    MakeScene();
    EXPECT_EQ(wallet->scoreText->text, "$0");
    EXPECT_FLOAT_EQ(SaveAndLoadManager::LoadScore(), 0);
    EXPECT_FALSE(panel->canDrag);
    TurnCamera();
    EXPECT_EQ(cameraTurns, 0);

    BeginGameplay();
    Wait(0.45f);
    EXPECT_FALSE(Shown(tutorial->tapToSpeedUp));
    Wait(0.1f);
    EXPECT_TRUE(Shown(tutorial->tapToSpeedUp));

    taps->StartTime();
    Wait(0.95f);
    taps->StartTime();  // later taps change nothing: only the first one is heard
    EXPECT_TRUE(Shown(tutorial->tapToSpeedUp));
    Wait(0.1f);
    EXPECT_FALSE(Shown(tutorial->tapToSpeedUp));
    Wait(2);
    EXPECT_FALSE(Shown(tutorial->tapToSpeedUp));
}

// A free purchase is affordable from the first frame and never becomes so: it still pulses,
// first of all, once the speed-up hint has gone, and a second free one follows it.
TEST_F(TutorialTest, AFreePurchaseIsTheFirstPulseAfterTheSpeedUpStep) {
    MakeScene(true, {0, 0, 1000});
    BeginGameplay();
    Wait(0.6f);
    taps->StartTime();
    Wait(0.5f);
    EXPECT_FALSE(tutorial->IsPulsing(*buttons[0])) << "not during the speed-up step";
    Wait(0.6f);
    ASSERT_FALSE(Shown(tutorial->tapToSpeedUp));
    EXPECT_TRUE(tutorial->IsPulsing(*buttons[0]));
    EXPECT_FALSE(tutorial->IsPulsing(*buttons[1])) << "one pulse at a time";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    buttons[0]->Click();
    EXPECT_TRUE(tutorial->IsPulsing(*buttons[1])) << "the next free purchase follows";
    buttons[1]->Click();
    EXPECT_FALSE(tutorial->IsPulsing(*buttons[1]));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialTest, PulseFreezesScaledTimeWhileItsRealTimeScaleMovesUntilPressed) {
    MakeScene();
    Node& probeNode = scene->CreateNode("Probe");
    auto& probe = probeNode.AddComponent<ScaledProbe>();
    InteractableButton& first = *buttons[0];

    // Affordable within the first second: the buttons are not listened to yet.
    SetMoney(50);
    Wait(0.5f);
    SetMoney(0);
    Wait(0.6f);
    EXPECT_FALSE(tutorial->IsPulsing(first));

    SetMoney(10);
    ASSERT_TRUE(tutorial->IsPulsing(first));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    for (InteractableButton* other : {buttons[1], buttons[2]}) {
        EXPECT_FALSE(Interactable(*other));
        EXPECT_TRUE(other->updateInteractabilityManually);
    }

    const int ticks = probe.ticks;
    const glm::vec3 probeAt = probeNode.worldPosition();
    const auto fixedSteps = Time::FixedStepCount();
    Wait(0.4f);
    EXPECT_EQ(probe.ticks, ticks);
    EXPECT_EQ(probeNode.worldPosition(), probeAt);
    EXPECT_EQ(Time::FixedStepCount(), fixedSteps);  // no ball moves
    const glm::vec3 grown = Scale(first);
    EXPECT_GT(grown.x, 2.05f);
    EXPECT_LT(grown.x, 2.2f);
    Wait(0.4f);
    EXPECT_NEAR(Scale(first).x, 2.2f, 1e-3);
    Wait(0.8f);
    EXPECT_NEAR(Scale(first).y, 2.0f, 1e-3);  // back and forth
    Wait(0.3f);

    first.Click();
    EXPECT_FALSE(tutorial->IsPulsing(first));
    EXPECT_EQ(Scale(first), glm::vec3(2));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    for (InteractableButton* other : {buttons[1], buttons[2]}) EXPECT_FALSE(other->updateInteractabilityManually);
    Wait(0.5f);
    EXPECT_EQ(Scale(first), glm::vec3(2));
    EXPECT_GT(probe.ticks, ticks);
    EXPECT_NE(probeNode.worldPosition(), probeAt);
    EXPECT_GT(Time::FixedStepCount(), fixedSteps);

    // Each button pulses once only.
    SetMoney(0);
    SetMoney(10);
    EXPECT_FALSE(tutorial->IsPulsing(first));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialTest, PressReleasingAnAffordableButtonChainsItsPulseAtTimeScaleOne) {
    MakeScene(true, {10, 20, 30});
    InteractableButton& a = *buttons[0];
    InteractableButton& b = *buttons[1];
    InteractableButton& c = *buttons[2];
    Wait(1.1f);
    SetMoney(15);
    ASSERT_TRUE(tutorial->IsPulsing(a));
    SetMoney(100);  // the locked buttons stay locked, however much money comes in
    EXPECT_FALSE(Interactable(b));
    EXPECT_FALSE(Interactable(c));

    a.Click();
    EXPECT_FALSE(tutorial->IsPulsing(a));
    EXPECT_TRUE(tutorial->IsPulsing(b));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // The first button is locked with the others, also those after the chained one.
    EXPECT_FALSE(Interactable(a));
    EXPECT_TRUE(a.updateInteractabilityManually);
    EXPECT_FALSE(Interactable(c));
    EXPECT_TRUE(c.updateInteractabilityManually);
    EXPECT_EQ(Scale(a), glm::vec3(2));
    Wait(0.4f);
    EXPECT_GT(Scale(b).x, 2.05f);

    // The last button still has its first pulse to come, released by this press.
    b.Click();
    EXPECT_FALSE(tutorial->IsPulsing(b));
    EXPECT_TRUE(tutorial->IsPulsing(c));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Scale(b), glm::vec3(2));
    EXPECT_FALSE(Interactable(a));

    c.Click();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(wallet->GetScore(), 40);
    EXPECT_TRUE(Interactable(a));
    EXPECT_TRUE(Interactable(b));
    EXPECT_FALSE(a.updateInteractabilityManually);
    EXPECT_FALSE(b.updateInteractabilityManually);
}

// The press of a pulsing button hands the others back to the money. The merge button, which the
// money would cover, stays locked while there is nothing to merge (a press would be paid for
// and merge nothing), and opens with its own pulse once a merge is possible.
TEST_F(TutorialTest, TheReleaseLeavesTheMergeButtonLockedWhileNothingCanBeMerged) {
    MakeScene(true, {10, 1000, 100000});
    Node& merging = scene->CreateNode("Merging");
    merging.SetActive(false);
    auto& merger = merging.AddComponent<BallMergeManager>();
    auto& handler = merging.AddComponent<MergeButtonHandler>();
    handler.ballMergeManager = &merger;
    handler.mergeButton = static_cast<IncreaseInteractableButton*>(buttons[1]);
    merging.SetActive(true);
    InteractableButton& first = *buttons[0];
    InteractableButton& merge = *buttons[1];
    Wait(1.1f);
    SetMoney(2000);
    ASSERT_TRUE(tutorial->IsPulsing(first));

    first.Click();
    EXPECT_FALSE(tutorial->IsPulsing(first));
    EXPECT_FALSE(merge.updateInteractabilityManually);
    EXPECT_FALSE(Interactable(merge));
    EXPECT_FALSE(tutorial->IsPulsing(merge));
    merge.Interact();
    EXPECT_FLOAT_EQ(wallet->GetScore(), 1990);

    merger.onCanMergeChanged.Invoke(true);
    EXPECT_TRUE(Interactable(merge));
    EXPECT_TRUE(tutorial->IsPulsing(merge));
}

TEST_F(TutorialTest, FingerShowsTheWayThenTheFirstCameraTurnEndsAndSavesTheTutorial) {
    MakeScene();
    BeginGameplay();
    Wait(0.2f);
    Node& fingerNode = finger->node();
    const glm::vec3 end = kTarget + kOffset;

    pad->onSpawnedPiece.Invoke(target);
    EXPECT_TRUE(Shown(tutorial->dragToHighlightedPiece));
    EXPECT_TRUE(target->flashingTask.IsRunning());
    EXPECT_EQ(fingerNode.worldPosition(), kPad);
    Wait(1);
    EXPECT_LT(glm::distance(fingerNode.worldPosition(), end), 1e-3f);
    Wait(0.5f);
    const glm::vec3 between = fingerNode.worldPosition();
    EXPECT_GT(glm::distance(between, kPad), 0.5f);
    EXPECT_GT(glm::distance(between, end), 0.5f);
    Wait(0.5f);
    EXPECT_LT(glm::distance(fingerNode.worldPosition(), kPad), 1e-3f);

    // Picking the piece up.
    pad->onIsDraggingPieceChanged.Invoke(true);
    EXPECT_FALSE(target->flashingTask.IsRunning());
    EXPECT_FALSE(fingerNode.activeSelf());
    EXPECT_FALSE(panel->canDrag);

    // Placing it: the pad reports the placement, then lets go.
    pad->onReachedCorrectPosition.Invoke();
    pad->onIsDraggingPieceChanged.Invoke(false);
    EXPECT_FALSE(Shown(tutorial->dragToHighlightedPiece));
    EXPECT_TRUE(Shown(tutorial->swipeHand));
    EXPECT_TRUE(panel->canDrag);
    Wait(3);
    EXPECT_TRUE(Shown(tutorial->swipeHand));
    EXPECT_FALSE(SaveAndLoadManager::LoadTutoDone());

    TurnCamera();
    EXPECT_EQ(cameraTurns, 1);
    Wait(0.95f);
    TurnCamera();
    EXPECT_TRUE(Shown(tutorial->swipeHand));
    EXPECT_FALSE(SaveAndLoadManager::LoadTutoDone());
    Wait(0.1f);
    EXPECT_FALSE(Shown(tutorial->swipeHand));
    EXPECT_TRUE(SaveAndLoadManager::LoadTutoDone());
    EXPECT_TRUE(SaveFolder::ReadBack()->tutoDone);

    // Ended, the tutorial no longer answers a new offer.
    pad->onSpawnedPiece.Invoke(target);
    EXPECT_FALSE(Shown(tutorial->dragToHighlightedPiece));
}

TEST_F(TutorialTest, APulsingButtonMadeUnpressableEndsItsPulse) {
    MakeScene();
    Wait(1.1f);
    SetMoney(10);
    InteractableButton& first = *buttons[0];
    ASSERT_TRUE(tutorial->IsPulsing(first));
    // The ball limit maxes the pulsing button out: nothing could press it any more.
    first.UpdateInteractablityManually(false, true);
    EXPECT_FALSE(tutorial->IsPulsing(first));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Scale(first), glm::vec3(2));
    for (InteractableButton* other : {buttons[1], buttons[2]}) EXPECT_FALSE(other->updateInteractabilityManually);

    // So does one that the money no longer pays for (the debug key R empties the wallet).
    SetMoney(2000);
    InteractableButton& second = *buttons[1];
    ASSERT_TRUE(tutorial->IsPulsing(second));
    SetMoney(0);
    EXPECT_FALSE(tutorial->IsPulsing(second));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(TutorialTest, LeavingWhileAButtonPulsesNeverLeavesTheGamePaused) {
    MakeScene();
    Wait(1.1f);
    SetMoney(10);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0);
    tutorial->node().SetActive(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Scale(*buttons[0]), glm::vec3(2));
    EXPECT_FALSE(buttons[1]->updateInteractabilityManually);

    // Back again, the tutorial starts over once, not once per activation.
    tutorial->node().SetActive(true);
    EXPECT_FLOAT_EQ(wallet->GetScore(), 0);
    EXPECT_EQ(pad->onSpawnedPiece.ListenerCount(), 1u);
}

}  // namespace
}  // namespace rollworks::testing
