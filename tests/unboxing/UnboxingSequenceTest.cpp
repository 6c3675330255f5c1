// The unboxing sequence from the buy-box press to the tap-to-play button: states, hints of the
// first unboxing, the knife that cuts only while the player taps, the cameras' widening and
// the box's material.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "unboxing/UnboxingFixture.h"

namespace rollworks::testing {
namespace {

TEST_F(UnboxingTest, TapsLeadThroughEveryStateInOrder) {
    Build();
    Frames(1);
    EXPECT_EQ(State(), UnboxingStates::BuyBox);
    EXPECT_TRUE(u.buyBox->node().activeSelf());
    // The knife's model is hidden while the box is being bought and appears with ShowBox, before
    // the knife itself is called.
    EXPECT_FALSE(u.knifeModel->activeSelf());

    TapScreen();
    ASSERT_TRUE(RunUntil(UnboxingStates::ShowBox));
    EXPECT_FALSE(u.buyBox->node().activeSelf());
    EXPECT_TRUE(u.knifeModel->activeSelf());
    EXPECT_EQ(u.box->currentState(), "box_in");
    EXPECT_TRUE(u.knifePanel->activeSelf());
    Wait(0.6f);  // the box lands
    // The landing sound is played by the box's clip, not by the change of state, hence the wait.
    // The 10 s clip is still sounding now, so a count of 1 also shows that it was started just
    // once.
    EXPECT_EQ(Sound("DropBox").OneShotsPlaying(), 1);

    TapScreen();
    ASSERT_TRUE(RunUntil(UnboxingStates::ShowKnife, 0.1f));
    EXPECT_FALSE(u.knifePanel->activeSelf());
    EXPECT_EQ(u.knife->currentState(), "cuter_in");
    Frames(1);
    EXPECT_EQ(Sound("BringKnife").OneShotsPlaying(), 1);
    // The limit is the configured 0.3 s plus 0.05 s of slack, so a delay that is much too long
    // fails here.
    ASSERT_TRUE(RunUntil(UnboxingStates::OpenBox, kKnifeDelay + 0.05f));
    EXPECT_EQ(u.knife->currentState(), "cuter_cut");
    EXPECT_TRUE(u.cutPanel->activeSelf());

    CutOpen();
    // CutOpen also returns when it runs out of rounds, so the state has to be checked before
    // anything that follows from it.
    ASSERT_EQ(State(), UnboxingStates::DropSetPieces);
    EXPECT_FALSE(u.cutPanel->activeSelf());
    EXPECT_EQ(u.box->currentState(), "box_open");
    EXPECT_EQ(u.knife->currentState(), "cuter_out");
    Frames(1);  // the knife's way out begins by stopping the cutting sound for good
    EXPECT_FALSE(Sound("KnifeCutting").IsPlaying());
    // The limit of 0.75 s is made up of 0.5 s for the box to open, the 0.2 s its event container
    // waits before moving on, and some slack.
    ASSERT_TRUE(RunUntil(UnboxingStates::RemoveBox, 0.5f + kMoveOnDelay + 0.05f));
    EXPECT_EQ(u.box->currentState(), "box_out");

    const std::vector<UnboxingStates> all{UnboxingStates::BuyBox,        UnboxingStates::ShowBox,
                                          UnboxingStates::ShowKnife,     UnboxingStates::OpenBox,
                                          UnboxingStates::DropSetPieces, UnboxingStates::RemoveBox};
    // Comparing the whole list also catches a state that was skipped or announced twice, which the
    // checks along the way could miss.
    EXPECT_EQ(heard, all);
}

TEST_F(UnboxingTest, HintsShowOnTheFirstUnboxingOnly) {
    // Both runs share one fixture, so the end of the loop has to undo by hand what the fixture
    // would do between two tests.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first unboxing" : "later unboxing");
        SeedTutorialFlag(first);
        Build();
        std::map<UnboxingStates, bool> cutHintAt;  // the hint as each state's frame ends
        auto note = [&] { cutHintAt[State()] = u.cutHint->activeSelf(); };

        Frames(1);
        note();
        TapScreen();
        ASSERT_TRUE(RunUntil(UnboxingStates::ShowBox));
        note();
        // The two waits, 0.45 s and then 0.1 s, lie on either side of the 0.5 s delay: the hint
        // must still be off after the first and, on a first unboxing, on after the second.
        Wait(kHintDelay - 0.05f);
        EXPECT_FALSE(u.knifeHint->activeSelf());
        Wait(0.1f);
        EXPECT_EQ(u.knifeHint->activeSelf(), first);

        TapScreen();
        ASSERT_TRUE(RunUntil(UnboxingStates::OpenBox));
        note();
        CutOpen();
        ASSERT_EQ(State(), UnboxingStates::DropSetPieces);
        note();
        // Holds in both runs: the cut clears the flag the first time, and later it was false from
        // the start.
        EXPECT_FALSE(SaveAndLoadManager::LoadCurrentUnboxingTutorialState());
        if (first) {  // the flag turned false: written at once
            // Reads the save back from its file, so a flag changed only in memory would not pass.
            const std::shared_ptr<PlayerData> saved = SaveFolder::ReadBack();
            ASSERT_NE(saved, nullptr);
            EXPECT_FALSE(saved->showUnboxingTutorial);
        }
        ASSERT_TRUE(RunUntil(UnboxingStates::RemoveBox));
        note();

        // The cut hint follows the tutorial flag and not the cut panel: on a first unboxing it is
        // on from the first frame and goes off only with RemoveBox. ShowKnife is missing because
        // the run to OpenBox passes through it without a note.
        const std::map<UnboxingStates, bool> expected{{UnboxingStates::BuyBox, first},
                                                      {UnboxingStates::ShowBox, first},
                                                      {UnboxingStates::OpenBox, first},
                                                      {UnboxingStates::DropSetPieces, first},
                                                      {UnboxingStates::RemoveBox, false}};
        EXPECT_EQ(cutHintAt, expected);

        scene->Unload();
        heard.clear();
        // The unloaded scene took the nodes with it, so the old pointers are dropped before the
        // next Build fills them again.
        u = {};
        SaveFolder::ResetSaveState();
    }
}

TEST_F(UnboxingTest, WithoutTapsTheKnifeStandsStillAndOneTapCutsForTimerMax) {
    Build();
    ReachOpenBox();
    Wait(2);
    EXPECT_EQ(State(), UnboxingStates::OpenBox);
    // Exactly 0, as the cutting clip is current but has not advanced at all without a tap.
    EXPECT_EQ(u.knife->time(), 0);

    TapScreen();
    EXPECT_TRUE(Sound("KnifeCutting").IsPlaying());
    Wait(1);
    EXPECT_GE(u.knife->time(), kTimerMax);
    // The cutting time is counted in whole frames, so the knife may run over by up to two of them:
    // 0.25 s to about 0.283 s. After that it stands still for the rest of the second.
    EXPECT_LE(u.knife->time(), kTimerMax + 2.0f / 60.0f);
    EXPECT_EQ(u.knife->speed, 0);
    EXPECT_FALSE(u.cut->isCutting);
    EXPECT_FALSE(Sound("KnifeCutting").IsPlaying());
    EXPECT_EQ(State(), UnboxingStates::OpenBox);
}

TEST_F(UnboxingTest, TapsFasterThanTimerMaxKeepTheKnifeMovingAtSpeedOne) {
    Build();
    ReachOpenBox();
    std::set<float> speeds;
    // Each round is the tap's frame plus 11 more, 12 frames or 0.2 s against a timerMax of 0.25 s.
    // Five rounds make 60 frames, the one second checked below.
    for (int i = 0; i < 5; ++i) {
        TapScreen();
        for (int f = 0; f < 11; ++f) {  // a little under timerMax between taps
            speeds.insert(u.knife->speed);
            Frames(1);
        }
    }
    // A single 1 in the set means that the speed neither dropped to 0 between taps nor added up
    // over several of them.
    EXPECT_EQ(speeds, std::set<float>{1});
    EXPECT_NEAR(u.knife->time(), 60.0f / 60.0f, 0.05f);  // one second of taps: the whole cut
}

TEST_F(UnboxingTest, TheKnifeLeavesEvenIfItStoodStillWhenTheCutEnded) {
    Build();
    ReachOpenBox();
    u.knifeEvents->KEYFRAME_CuttingKnifeFinished();  // an early end, with the knife stopped
    ASSERT_TRUE(RunUntil(UnboxingStates::DropSetPieces, 0.1f));
    Wait(0.1f);
    EXPECT_EQ(u.knife->currentState(), "cuter_out");
    // No tap was made, so the speed was still 0 when the cut ended. Time moving on in the new clip
    // shows that the speed was set back.
    EXPECT_GT(u.knife->time(), 0);
}

TEST_F(UnboxingTest, TapToPlayAppearsOneSecondIntoTheLastStateAndEndsThePhase) {
    Build();
    int finished = 0;
    u.manager->onUnboxingPhaseFinished.Subscribe([&](Object*, const std::monostate&) { ++finished; });
    ReachOpenBox();
    CutOpen();
    ASSERT_TRUE(RunUntil(UnboxingStates::RemoveBox));
    // The limit of 3 s keeps the loop from running forever if the button does not appear; the
    // check below then fails.
    const double entered = Time::Now();
    while (!u.tapToPlay->node().activeSelf() && Time::Now() - entered < 3) Frames(1);
    EXPECT_NEAR(Time::Now() - entered, 1.0, 1.5 / 60.0);

    TapScreen();
    EXPECT_EQ(finished, 1);
}

TEST_F(UnboxingTest, NoMoveGoesPastTheLastState) {
    Build();
    Frames(1);
    u.manager->SetUnboxingState(UnboxingStates::RemoveBox);
    // Drops the jump made above, so that anything in the list afterwards comes from the two moves,
    // one immediate and one delayed by 0.1 s.
    heard.clear();
    u.manager->MoveOn(0);
    u.manager->MoveOn(0.1f);
    Wait(0.5f);
    EXPECT_EQ(State(), UnboxingStates::RemoveBox);
    EXPECT_TRUE(heard.empty());
}

TEST_F(UnboxingTest, TheViewCameraTakesOverInTheLastStateAndWidensUntilBothMarkersShow) {
    Build();
    Frames(1);
    EXPECT_TRUE(u.dropCamera->node().activeSelf());
    EXPECT_FALSE(u.viewCamera->node().activeSelf());
    EXPECT_FLOAT_EQ(u.viewCamera->lens.fieldOfView, 40);

    u.manager->SetUnboxingState(UnboxingStates::RemoveBox);
    // Checked before any frame runs: the cameras are switched while the state change is being
    // announced.
    EXPECT_FALSE(u.dropCamera->node().activeSelf());
    EXPECT_TRUE(u.viewCamera->node().activeSelf());
    Wait(0.2f);
    const float early = u.viewCamera->lens.fieldOfView;
    EXPECT_GT(early, 40);
    Wait(1.5f);
    const float settled = u.viewCamera->lens.fieldOfView;
    // In the portrait view the width is 1080/1920 of the height. An angle of 23 degrees to the
    // side therefore needs tan 23 x 1920/1080 = 0.75, or about 37 degrees upwards, which makes a
    // full field of view near 74.
    EXPECT_GT(settled, 70);  // the markers' inner edges are 23 degrees off the view's axis
    EXPECT_LT(settled, 90);
    // Once both markers have been seen the handler ends its work: it clears fixFov and hides the
    // markers.
    EXPECT_FALSE(u.cams->fixFov);
    EXPECT_FALSE(u.markers[0]->node().activeSelf());
    EXPECT_FALSE(u.markers[1]->node().activeSelf());

    u.markers[0]->node().SetActive(true);  // out of view once more: the widening is over for good
    u.markers[0]->node().SetWorldPosition({0, 0, 100});
    Wait(1);
    EXPECT_FLOAT_EQ(u.viewCamera->lens.fieldOfView, settled);
}

TEST_F(UnboxingTest, WhileOneMarkerIsOnScreenTheFieldOfViewHolds) {
    Build();
    // This marker now lies on the view camera's axis and is visible at any angle, while the other
    // stays outside the starting view.
    u.markers[0]->node().SetWorldPosition({0, 0, -10});
    Frames(1);
    u.manager->SetUnboxingState(UnboxingStates::RemoveBox);
    Frames(2);  // the main camera still looks through the drop camera until the brain cuts over
    const float held = u.viewCamera->lens.fieldOfView;
    Wait(1);
    EXPECT_FLOAT_EQ(u.viewCamera->lens.fieldOfView, held);
    // Still set, because one visible marker only pauses the widening; it takes both to finish it.
    EXPECT_TRUE(u.cams->fixFov);
}

TEST_F(UnboxingTest, AMarkerThatNeverComesIntoViewStopsTheWideningBeforeHalfATurn) {
    Build();
    u.markers[0]->node().SetWorldPosition({0, 0, 10});  // behind the view camera
    u.markers[1]->node().SetWorldPosition({0, 0, 20});
    Frames(1);
    u.manager->SetUnboxingState(UnboxingStates::RemoveBox);
    Wait(3);
    // A perspective view breaks down as its angle nears 180 degrees, so with nothing to find the
    // widening has to end at the handler's limit.
    EXPECT_FLOAT_EQ(u.viewCamera->lens.fieldOfView, UnboxingCamsHandler::MAX_FIELD_OF_VIEW);
}

TEST_F(UnboxingTest, TheBoxWearsTheMaterialOfTheSavedSet) {
    struct Case {
        int set;
        const char* material;
    };
    // Three materials are given below, so 0 to 2 are valid. The indices 9 and -1 lie outside the
    // list and fall back to the first one.
    for (const Case& c : {Case{0, "Box Red"}, Case{2, "Box Blue"}, Case{9, "Box Red"}, Case{-1, "Box Red"}}) {
        SCOPED_TRACE(c.set);
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveCurrentSetIndex(c.set);
        Node& mesh = scene->CreateNode("Box Mesh");
        // Kept inactive until the renderer and the material list are filled in, because the
        // changer picks its material on activation; the check follows without a frame.
        mesh.SetActive(false);
        MeshRenderer& renderer = mesh.AddComponent<MeshRenderer>();
        renderer.materials = {"Cardboard", "Tape"};
        mesh.AddComponent<BoxTextureChanger>().boxMaterials = {"Box Red", "Box Green", "Box Blue"};
        mesh.SetActive(true);
        // Only the first slot is replaced, and the tape in the second one stays.
        EXPECT_EQ(renderer.materials, (std::vector<std::string>{c.material, "Tape"}));
        Destroy(mesh);
    }
}

}  // namespace
}  // namespace rollworks::testing
