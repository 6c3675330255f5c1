// Value animations: end values and timings by kind, time mode and loop, what ends them, and
// the easing curves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Frames of 1/8 s: every duration below is a whole number of frames, exactly.
constexpr float kFrame = 0.125f;

// Members are built in the order they are declared, so systems has to stay ahead of physics and
// tweens, which refer into it. The loop and the scene come from the base class and exist before
// any of them.
class TweenTest : public LoopFixture {
protected:
    TweenTest() {
        loop.AddSystem(systems);
        node.SetLocalScale({1, 1, 1});
        body.node().SetWorldPosition({0, 10, 0});
        // Kinematic, so gravity leaves the body alone and a change of its position comes from the
        // animation.
        body.SetKinematic(true);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        // The systems object belongs to this class and is destroyed before the inherited loop, so
        // it has to be taken out of the loop here.
        loop.RemoveSystem(systems);
    }

    StandardSystems systems{kPhysics | kTweens};
    PhysicsWorld& physics = systems.physics();
    TweenSystem& tweens = systems.tweens();
    Node& node = scene->CreateNode("node");
    RigidBody& body = scene->CreateNode("body").AddComponent<RigidBody>();
};

// One row of the table: start makes the animation, probe reads the value it drives. A negative
// framesToComplete means that it must not complete; the test then watches it for 40 frames.
struct Case {
    const char* name;
    std::function<Tween(Node&, RigidBody&)> start;
    std::function<glm::vec3(Node&, RigidBody&)> probe;
    int framesToComplete;  // made between frames, it counts from the next one
    glm::vec3 end;
    float timeScale = 1;
};

TEST_F(TweenTest, EndValuesAndTimings) {
    const glm::vec3 one(1, 1, 1);
    auto position = [](Node& n, RigidBody&) { return n.worldPosition(); };
    auto scale = [](Node& n, RigidBody&) { return n.localScale(); };
    auto bodyAt = [](Node&, RigidBody& b) { return b.node().worldPosition(); };
    const std::vector<Case> cases{
        {"move",
         [](Node& n, RigidBody&) {
             return Tween::Move(n, {8, 0, 0}, 1);
         },
         position,
         8,
         {8, 0, 0}},
        {"moveAfterADelay",
         [](Node& n, RigidBody&) {
             // The delay comes on top of the duration: 0.5 s is 4 frames, the move itself 8,
             // together 12.
             return Tween::Move(n, {8, 0, 0}, 1).SetDelay(0.5f);
         },
         position,
         12,
         {8, 0, 0}},
        {"scaledTimeStandsStillAtScaleZero",
         [](Node& n, RigidBody&) {
             return Tween::Scale(n, {2, 2, 2}, 1);
         },
         scale, -1, one, 0},
        {"realTimeRunsAtScaleZero",
         [](Node& n, RigidBody&) {
             return Tween::Scale(n, {2, 2, 2}, 1).SetRealTime();
         },
         scale,
         8,
         {2, 2, 2},
         0},
        {"yoyoTwiceEndsAtTheStart",
         [](Node& n, RigidBody&) {
             // The duration is that of one pass. Two passes of 4 frames lead out to 2 and back to
             // 1, so it completes after 8 frames where it began.
             return Tween::Scale(n, {2, 2, 2}, 0.5f).SetLoops(2, LoopType::Yoyo);
         },
         scale, 8, one},
        {"restartThriceEndsAtTheEnd",
         [](Node& n, RigidBody&) {
             // Three passes of 4 frames, each from 1 to 2, make 12 frames and leave the scale at
             // 2.
             return Tween::Scale(n, {2, 2, 2}, 0.5f).SetLoops(3, LoopType::Restart);
         },
         scale,
         12,
         {2, 2, 2}},
        {"endlessYoyoNeverEnds",
         [](Node& n, RigidBody&) {
             // A loop count of -1 repeats without end; the 40 frames watched are ten passes.
             return Tween::Scale(n, {2, 2, 2}, 0.5f).SetLoops(-1, LoopType::Yoyo);
         },
         scale, -1, one},
        {"punchReturnsToItsStart",
         [](Node& n, RigidBody&) {
             return Tween::PunchScale(n, {0.5f, 0.5f, 0.5f}, 1, 10, 1).SetEase(Ease::OutSine);
         },
         scale, 8, one},
        {"shakeReturnsToItsStart",
         [](Node& n, RigidBody&) {
             return Tween::ShakeScale(n, {0.3f, 0.3f, 0.3f}, 1);
         },
         scale, 8, one},
        {"bodyAtThreeUnitsPerSecondOverSix",
         [](Node&, RigidBody& b) {
             // With SetSpeedBased the last argument is a speed and not a duration: 6 units at 3
             // units per second take 2 s, which is 16 frames.
             return Tween::MoveBody(b, {6, 10, 0}, 3).SetSpeedBased();
         },
         bodyAt,
         16,
         {6, 10, 0}},
        {"bodyAtZeroSpeedArrivesAtOnce",
         [](Node&, RigidBody& b) {
             // Distance divided by a speed of zero has no finite result, so this case pins the
             // answer: arrival in the first frame.
             return Tween::MoveBody(b, {6, 10, 0}, 0).SetSpeedBased();
         },
         bodyAt,
         1,
         {6, 10, 0}},
        {"zeroDuration",
         [](Node& n, RigidBody&) {
             // Completes in the first frame and not while it is being made, as the count is still
             // expected to be zero before that frame runs.
             return Tween::Move(n, {1, 2, 3}, 0);
         },
         position,
         1,
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The cases share one node and one body, so each has to begin from the same place and
        // scale.
        node.SetWorldPosition({0, 0, 0});
        node.SetLocalScale(one);
        body.SetPosition({0, 10, 0});
        Time::SetTimeScale(c.timeScale);
        int completions = 0;
        Tween tween = c.start(node, body).OnComplete([&] { ++completions; });
        const int frames = c.framesToComplete < 0 ? 40 : c.framesToComplete;
        glm::vec3 furthest = c.probe(node, body);
        for (int f = 0; f < frames; ++f) {
            // Checked ahead of every frame, so together with the check after the loop the
            // completion has to fall in exactly the last frame, neither sooner nor later.
            EXPECT_EQ(completions, 0) << c.name << " frame " << f;
            Frames(1, kFrame);
            const glm::vec3 value = c.probe(node, body);
            // Keeps the sampled value that lies farthest from the end. Punch and shake end where
            // they start, so their final value alone would not tell a real animation from one that
            // never ran.
            if (glm::length(value - c.end) > glm::length(furthest - c.end)) furthest = value;
        }
        EXPECT_EQ(completions, c.framesToComplete < 0 ? 0 : 1) << c.name;
        EXPECT_EQ(tween.IsActive(), c.framesToComplete < 0) << c.name;
        if (c.framesToComplete >= 0) {
            const glm::vec3 value = c.probe(node, body);
            EXPECT_NEAR(glm::length(value - c.end), 0, 1e-5f) << c.name << " " << value.x;
        }
        // The check is chosen by the text in the case's name, so a new case that returns to its
        // start needs this ending to get it.
        if (std::string(c.name).find("ReturnsToItsStart") != std::string::npos) {
            EXPECT_GT(glm::length(furthest - c.end), 0.1f) << c.name << " never moved";
        }
        // Comes before the time scale is put back. The case that stood still would otherwise run
        // on during the next one, change the same scale and count into a variable that has gone
        // out of scope.
        tween.Kill();
        Time::SetTimeScale(1);
    }
}

TEST_F(TweenTest, DefaultEasingIsOutQuadAndFromSetsTheStartAtOnce) {
    // Read back with no frame in between, so From has to write the start to the node at once.
    Tween::Move(node, {4, 0, 0}, 1).From({-4, 0, 0});
    EXPECT_EQ(node.worldPosition(), glm::vec3(-4, 0, 0));
    Frames(4, kFrame);  // half the duration
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is -4 + 8 * 0.75 = 2; a linear curve
    // would be at 0.
    EXPECT_NEAR(node.worldPosition().x, -4 + 8 * 0.75f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    // From 350 to 10 degrees is 20 degrees through 360, with 0 as the halfway point. Interpolating
    // the plain numbers would pass through 180 instead.
    node.SetWorldEulerAngles({0, 350, 0});
    Tween::Rotate(node, glm::vec3(0, 10, 0), 1).SetEase(Ease::Linear);
    Frames(4, kFrame);
    const float yaw = node.worldEulerAngles().y;
    // Close to zero the yaw may read as 359.99 as well as 0.01, so angles above 180 are folded to
    // negative ones before comparing.
    EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, 0, 0.01f);
    Frames(4, kFrame);
    EXPECT_NEAR(node.worldEulerAngles().y, 10, 0.01f);
}

TEST_F(TweenTest, AVanishedTargetOrOwnerEndsTheAnimationUntouchedAndUntold) {
    struct Owner : Behaviour {};
    Node& ownerNode = scene->CreateNode("owner");
    Owner& owner = ownerNode.AddComponent<Owner>();
    Node& other = scene->CreateNode("other");
    int completions = 0;
    Tween destroyed = Tween::Move(node, {8, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween orphaned = Tween::Move(other, {8, 0, 0}, 1).SetOwner(owner).OnComplete([&] { ++completions; });
    float lens = 5;
    Node& camera = scene->CreateNode("camera");
    // The node only ties the animation to a lifetime; the value itself goes through the getter and
    // the setter.
    Tween::Float(
        camera, [&] { return lens; }, [&](float v) { lens = v; }, 10, 1);
    // Three of eight frames, so all three animations are under way when they are cut off.
    Frames(3, kFrame);
    Destroy(node);
    Destroy(camera);
    ownerNode.SetActive(false);
    // Taken after the targets and the owner are gone but before the next frame, so a single
    // further step would show as a difference.
    const glm::vec3 otherAt = other.worldPosition();
    const float lensAt = lens;
    Frames(10, kFrame);
    EXPECT_FALSE(destroyed.IsActive());
    EXPECT_FALSE(orphaned.IsActive());
    EXPECT_EQ(other.worldPosition(), otherAt);
    EXPECT_EQ(lens, lensAt);
    EXPECT_GT(lensAt, 5);
    EXPECT_EQ(completions, 0);
    // Also covers the lens animation, for which no handle was kept.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    destroyed.Kill(true);  // a handle of a finished animation does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillEndsAtOnceAndCompletingKillJumpsToTheEnd) {
    int completions = 0;
    Tween first = Tween::Move(node, {8, 0, 0}, 1).OnComplete([&] { ++completions; });
    Frames(3, kFrame);
    // Writes the end value and calls the completion callback before it returns; no frame runs
    // before the checks.
    first.Kill(true);
    EXPECT_EQ(node.worldPosition(), glm::vec3(8, 0, 0));
    EXPECT_EQ(completions, 1);
    Tween::Scale(node, {3, 3, 3}, 1);
    Frames(3, kFrame);
    const glm::vec3 at = node.localScale();
    // Ends the animation where it stands, without the jump to its end that Kill(true) makes.
    Tween::KillTweensOf(node);
    Frames(3, kFrame);
    EXPECT_EQ(node.localScale(), at);
}

TEST_F(TweenTest, AnAnimationMadeInACompletionCallbackRunsOnFromTheNextFrame) {
    Tween::Move(node, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([this] {
        // Made during the second frame, when the first animation ends. The node still stands at
        // exactly (1, 0, 0) after that frame, so the new one must not advance in it; one frame
        // later it is halfway, at y 0.5.
        Tween::Move(node, {1, 1, 0}, 0.25f).SetEase(Ease::Linear);
    });
    Frames(2, kFrame);
    EXPECT_EQ(node.worldPosition(), glm::vec3(1, 0, 0));
    Frames(1, kFrame);
    EXPECT_NEAR(node.worldPosition().y, 0.5f, 1e-5f);
    Frames(1, kFrame);
    EXPECT_EQ(node.worldPosition(), glm::vec3(1, 1, 0));
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndKnownPointsHold) {
    // Turns the index into an enum value, which needs the names to be listed in the order of the
    // enumerators, from zero up without gaps.
    for (std::size_t i = 0; i < EnumNames<Ease>::names.size(); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6f) << EnumNames<Ease>::names[i];
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << EnumNames<Ease>::names[i];
        // Time outside 0 to 1 is held at the nearer end, so a late frame cannot carry a value past
        // its target.
        EXPECT_EQ(EaseValue(ease, -3), EaseValue(ease, 0));
        EXPECT_EQ(EaseValue(ease, 7), EaseValue(ease, 1));
    }
    struct Point {
        Ease ease;
        float t;
        float value;
    };
    // The points can be worked out by hand: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InOutCubic at
    // 0.25 is 4 * 0.25^3 = 0.0625, and OutSine at 0.5 is the sine of 45 degrees. The In and Out
    // forms mirror each other, so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    for (const Point& p :
         {Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::OutQuad, 0.5f, 0.75f}, Point{Ease::InQuad, 0.5f, 0.25f},
          Point{Ease::InOutQuad, 0.25f, 0.125f}, Point{Ease::InCubic, 0.5f, 0.125f},
          Point{Ease::OutCubic, 0.5f, 0.875f}, Point{Ease::InOutCubic, 0.25f, 0.0625f},
          Point{Ease::InOutSine, 0.5f, 0.5f}, Point{Ease::OutSine, 0.5f, 0.70710678f},
          Point{Ease::InSine, 0.5f, 0.29289322f}, Point{Ease::OutBounce, 0.5f, 0.765625f},
          Point{Ease::InBounce, 0.5f, 0.234375f}, Point{Ease::InOutBounce, 0.5f, 0.5f}}) {
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-5f) << EnumNames<Ease>::names[static_cast<int>(p.ease)];
    }
}

}  // namespace
}  // namespace rollworks::testing
