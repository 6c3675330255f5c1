// The track's trigger volumes: gates pay value times multiplier with a pop-up (the measuring
// ball only reports), path ends let balls fall, swirl or roll on, and the base volumes end a
// fall or put balls back onto a path.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/services/Haptics.h"
#include "game/feedback/VibrationsManager.h"
#include "game/track/BaseCollider.h"

namespace rollworks::testing {
namespace {

// Hands a ball's collider straight to OnTriggerEntry of gates, path ends and base volumes, so no
// physics step takes part and each result can be read right after the call. Gate() builds a gate
// that is ready to pay, Sphere() supplies the collider that stands for the ball, and Shown() reads
// back the pop-ups on display. The tests then compare the wallet score or the ball's public state
// with worked values. The ball's state has to be set before the entry, as nothing runs between the
// call and the checks.
class TriggerTest : public TrackTest {
protected:
    GainCollider& Gate(float multiplier) {
        GainCollider* gate = nullptr;
        // MakeGate runs between BeginLoad and EndLoad, so the pop-up count and template are in
        // place before the creation and enable hooks run. The lambda returns nothing, hence the
        // pointer that carries the gate out.
        Load([&] { gate = &MakeGate(scene->CreateNode("Piece")); });
        gate->valueMultiplier = multiplier;
        // MakeGate leaves the pop-ups still to be made, so the pool is set up here, before a test
        // sends the first ball through.
        gate->InitializeTextHandler();
        return *gate;
    }
    Collider& Sphere(Ball& ball) { return *ball.node().GetComponent<Collider>(); }
    // The list also holds pop-ups that are not on display, so only those whose label is active in
    // the hierarchy count. An empty result means that nothing is shown.
    static std::vector<std::string> Shown(const GainCollider& gate) {
        std::vector<std::string> texts;
        for (const Ref<GainTextPopUp>& popUp : gate.textsHandler->popUpTextsInstantiatedList)
            if (popUp->popUpText->node().activeInHierarchy()) texts.push_back(popUp->popUpText->text);
        return texts;
    }
};

TEST_F(TriggerTest, AGatePaysValueTimesMultiplierShowsItAndMayVibrate) {
    auto haptics = std::make_unique<RecordingHapticsBackend>();
    // The reference is taken before the move: the pointer is handed over, but the backend object
    // stays where it is and can still be read through it.
    RecordingHapticsBackend& played = *haptics;
    Haptics::SetBackend(std::move(haptics));
    Node& vibrations = scene->CreateNode("Vibrations");
    VibrationsManager& manager = vibrations.AddComponent<VibrationsManager>();
    manager.vibrationsArray = {{"BallPass", HapticType::LightImpact}};
    manager.active = true;

    GainCollider& gate = Gate(1.5f);
    Ball& ball = MakeBall(*scene, {0, 0, 0}, 4);
    gate.OnTriggerEntry(Sphere(ball));
    // The ball is worth 4 and the gate multiplies by 1.5, so the wallet goes from 0 to 6 and the
    // label reads "6$".
    EXPECT_EQ(wallet->GetScore(), 6);
    EXPECT_EQ(Shown(gate), std::vector<std::string>{"6$"});
    // The manager is active and has an entry, so silence here shows that the gate's own vibrate
    // flag decides.
    EXPECT_TRUE(played.calls.empty());
    gate.vibrate = true;
    gate.OnTriggerEntry(Sphere(ball));  // every entry pays again
    EXPECT_EQ(wallet->GetScore(), 12);
    EXPECT_EQ(played.calls.size(), 1u);
    // The backend is set through a static call and would outlast this test, so it is taken out
    // again. `played` must not be read after this.
    Haptics::SetBackend(nullptr);
}

TEST_F(TriggerTest, TheMeasuringBallOnlyReportsWhatItWouldHaveEarned) {
    GainCollider& gate = Gate(1.5f);
    Ball& ball = MakeBall(*scene, {0, 0, 0}, 4);
    // The tag alone turns the same ball and gate into a measurement: 4 * 1.5 = 6 goes to the
    // event, while the wallet stays at 0 and no pop-up appears.
    ball.node().SetTag(GainCollider::MEASURE_PATH_BALL_TAG);
    std::vector<float> heard;
    gate.onMeasurePathBallCrossed.AddListener([&](float amount) { heard.push_back(amount); });
    gate.OnTriggerEntry(Sphere(ball));
    EXPECT_EQ(heard, std::vector<float>{6});
    EXPECT_EQ(wallet->GetScore(), 0);
    EXPECT_TRUE(Shown(gate).empty());
    gate.node().SetActive(false);  // a disabled gate drops the listeners code added
    EXPECT_EQ(gate.onMeasurePathBallCrossed.ListenerCount(), 0u);
}

TEST_F(TriggerTest, CollidersWithoutABodyOrWithoutABallAreIgnored) {
    GainCollider& gate = Gate(1);
    Node& rock = scene->CreateNode("Rock");
    Collider& bare = rock.AddComponent<SphereCollider>();
    Node& crate = scene->CreateNode("Crate");
    crate.AddComponent<RigidBody>();
    Collider& bodyOnly = crate.AddComponent<SphereCollider>();
    Node& endNode = scene->CreateNode("End");
    EndPathCollider& end = endNode.AddComponent<EndPathCollider>();
    // The two colliders stop at different steps: `bare` has no rigid body to ask, while `bodyOnly`
    // has a body whose node carries no Ball.
    for (Collider* other : {&bare, &bodyOnly}) {
        gate.OnTriggerEntry(*other);
        end.OnTriggerEntry(*other);
    }
    EXPECT_EQ(wallet->GetScore(), 0);
}

// The flags are tried in order of precedence: a swirl comes first, then no slowdown, then the
// plain drop. Every case takes the ball off its path, but only no slowdown keeps it from falling.
TEST_F(TriggerTest, APathEndSwirlsRollsOnOrDrops) {
    struct Case {
        const char* what;
        bool outlooksSwirl;
        bool noSlowdown;
        bool swirling;
        bool falling;
    };
    for (const Case& c :
         {Case{"swirl", true, false, true, true}, Case{"swirl wins over no slowdown", true, true, true, true},
          Case{"no slowdown", false, true, false, false}, Case{"plain end", false, false, false, true}}) {
        Node& node = scene->CreateNode("End");
        EndPathCollider& end = node.AddComponent<EndPathCollider>();
        end.outlooksSwirl = c.outlooksSwirl;
        end.noSlowdown = c.noSlowdown;
        Ball& ball = MakeBall(*scene, {0, 0, 0});
        ball.followPath = true;
        ball.maxSwirlVelocity = 7;
        ball.maxFallVelocity = 2;
        // The speed of 4 lies above maxFallVelocity, so a falling ball is seen to come down to 2,
        // while the no-slowdown case keeps 4.
        ball.rb->SetVelocity({4, 0, 0});
        end.OnTriggerEntry(Sphere(ball));
        EXPECT_FALSE(ball.followPath) << c.what;
        EXPECT_EQ(ball.isSwirling, c.swirling) << c.what;
        EXPECT_EQ(ball.isFalling, c.falling) << c.what;
        // A swirl takes its speed from maxSwirlVelocity, here 7; without one it stays 0.
        EXPECT_EQ(ball.swirlVelocity, c.swirling ? 7 : 0) << c.what;
        EXPECT_EQ(ball.rb->velocity().x, c.falling ? 2 : 4) << c.what;
    }
}

TEST_F(TriggerTest, BaseVolumesEndFallsAndPutBallsBackOntoAPath) {
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    struct Case {
        const char* tag;
        bool onPath;
        bool snapping;
        bool canUpdateTimeScale;
        bool falling;
    };
    for (const Case& c :
         {Case{BaseCollider::GROUND_TAG, false, false, false, false},
          Case{BaseCollider::ENDING_TAG, true, false, true, true},
          Case{BaseCollider::ENTRANCE_TAG, true, true, false, true}, Case{"Untagged", false, false, false, true}}) {
        Node& node = scene->CreateNode("Base");
        node.SetTag(c.tag);
        BaseCollider& base = node.AddComponent<BaseCollider>();
        // Each case gets a path, so a ball left without one shows that the tag, not a missing
        // path, made the choice.
        base.pathOwner = path;
        Ball& ball = MakeBall(*scene, {5, 1, 0});
        ball.pathSwitchSpeed = 1;
        // The ball starts out falling, so that the ground's clearing of the flag is visible. The
        // other tags leave it set, even those that put the ball on a path.
        ball.isFalling = true;
        base.OnTriggerEntry(Sphere(ball));
        EXPECT_EQ(ball.currentPath.get(), c.onPath ? &path : nullptr) << c.tag;
        EXPECT_EQ(ball.followPath, c.onPath) << c.tag;
        // The ball is 1 unit above the path and no frame follows the entry, so a snap that has
        // begun is still under way. Only the entrance starts one; the ending attaches the ball
        // without it.
        EXPECT_EQ(ball.isSwitchingPaths, c.snapping) << c.tag;
        EXPECT_EQ(ball.canUpdateTimeScale, c.canUpdateTimeScale) << c.tag;
        EXPECT_EQ(ball.isFalling, c.falling) << c.tag;
    }
}

TEST_F(TriggerTest, AnEndingOfThePathTheBallFollowsOnlyLetsItFollowTheSpeedBar) {
    PathOwner& path = StraightPath(*scene, "Path", {0, 0, 0}, {10, 0, 0});
    Node& node = scene->CreateNode("Base");
    node.SetTag(BaseCollider::ENDING_TAG);
    BaseCollider& base = node.AddComponent<BaseCollider>();
    base.pathOwner = path;
    Ball& ball = MakeBall(*scene, {5, 1, 0});
    ball.SwitchPath(&path, false);
    // Velocity and swirl are set after SwitchPath, so whatever that call does to them cannot blur
    // the result. Both must come through the entry unchanged.
    ball.rb->SetVelocity({3, 0, 0});
    ball.SetIsSwirling(true);
    base.OnTriggerEntry(Sphere(ball));
    EXPECT_EQ(ball.rb->velocity(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(ball.isSwirling);
    EXPECT_TRUE(ball.canUpdateTimeScale);
}

TEST_F(TriggerTest, OnlyARandomizingVolumeUsesTheSecondPathAboutHalfTheTime) {
    PathOwner& first = StraightPath(*scene, "First", {0, 0, 0}, {10, 0, 0});
    PathOwner& second = StraightPath(*scene, "Second", {0, 0, 5}, {10, 0, 5});
    Node& node = scene->CreateNode("Base");
    node.SetTag(BaseCollider::ENDING_TAG);
    BaseCollider& base = node.AddComponent<BaseCollider>();
    base.pathOwner = first;
    base.pathOwner2 = second;
    // Both paths are assigned in either pass, so the flag alone decides whether the second one may
    // be picked.
    for (bool randomize : {false, true}) {
        base.randomizePaths = randomize;
        int seconds = 0;
        for (int i = 0; i < 200; ++i) {
            Ball& ball = MakeBall(*scene, {5, 1, 0});
            base.OnTriggerEntry(Sphere(ball));
            // The comparison adds 1 for the second path and 0 otherwise, and it is read before the
            // ball is destroyed.
            seconds += ball.currentPath.get() == &second;
            Destroy(ball.node());
        }
        if (randomize) {
            // With 200 even picks the mean is 100 and the standard deviation about 7, so the
            // limits lie some four deviations out and a fair choice very rarely misses them.
            EXPECT_GT(seconds, 70);
            EXPECT_LT(seconds, 130);
        } else {
            EXPECT_EQ(seconds, 0);
        }
    }
}

}  // namespace
}  // namespace rollworks::testing
