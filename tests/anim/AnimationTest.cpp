// Clip files, key-framed poses and the once-only firing of animation events.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Plays clips parsed from inline JSON in a loop stepped by fixed frame times, and checks which
// events fire, how a child node is posed and how bad clips are refused. The fixture puts a
// controller and a receiver on one node; the clips name the receiver's methods, and these append
// to a log that the tests compare in order. Tests that need other clips add states to the same
// controller before playing them. The parse helper reports a failure to the test but still returns
// the null clip.
std::shared_ptr<const AnimationClip> Clip(const std::string& json) {
    std::string error;
    auto clip = AnimationClip::Parse(json, "test.json", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Receives the events of the clips as a box's event container would.
struct Receiver : Behaviour {
    // Both pointers are used without a check, so the fixture sets them before any clip plays.
    std::vector<std::string>* log = nullptr;
    AnimationController* controller = nullptr;
    void KEYFRAME_Start() { log->push_back("start"); }
    void KEYFRAME_Middle() { log->push_back("middle"); }
    void KEYFRAME_End() { log->push_back("end"); }
    void KEYFRAME_Count(int n) { log->push_back("count " + std::to_string(n)); }
    void KEYFRAME_SwitchToOther() {
        // Logged before Play, so "switch" stands ahead of whatever the new state fires.
        log->push_back("switch");
        controller->Play("other");
    }
    // Clips name their methods by these strings, so a handler that is not listed here cannot be
    // reached from the JSON. KEYFRAME_Count takes the event's "argument" as its int.
    void Reflect(Fields& f) override {
        f.Method("KEYFRAME_Start", &Receiver::KEYFRAME_Start);
        f.Method("KEYFRAME_Middle", &Receiver::KEYFRAME_Middle);
        f.Method("KEYFRAME_End", &Receiver::KEYFRAME_End);
        f.Method("KEYFRAME_Count", &Receiver::KEYFRAME_Count);
        f.Method("KEYFRAME_SwitchToOther", &Receiver::KEYFRAME_SwitchToOther);
    }
};

class AnimationTest : public LoopFixture {
protected:
    AnimationTest() {
        loop.AddSystem(systems);
        Node& box = scene->CreateNode("Box");
        // Curve paths start at the node that holds the controller, so this child is "Lid" and not
        // "Box/Lid".
        lid = &box.CreateChild("Lid");
        controller = &box.AddComponent<AnimationController>();
        receiver = &box.AddComponent<Receiver>();
        receiver->log = &log;
        receiver->controller = controller;
        // The events sit at the very start, the middle and the very end of the clip, so both
        // boundaries are covered.
        controller->AddState("open", Clip(R"({"length": 1, "events": [
            {"time": 0, "method": "KEYFRAME_Start"}, {"time": 0.5, "method": "KEYFRAME_Middle"},
            {"time": 1, "method": "KEYFRAME_End"}]})"));
    }
    void TearDown() override {
        LoopFixture::TearDown();
        // The loop was given a member of this fixture, so it has to let go of it before the
        // fixture is destroyed.
        loop.RemoveSystem(systems);
    }
    void Tenths(int count) { Frames(count, 0.1f); }

    StandardSystems systems{kAnimations};
    // A reference into systems, so it must be declared after it.
    AnimationSystem& animations = systems.animations();
    Node* lid = nullptr;
    AnimationController* controller = nullptr;
    Receiver* receiver = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationTest, EventsFireExactlyOnceAtSpeedOne) {
    controller->Play("open");
    // 0.4 seconds, short of the middle event at 0.5.
    Tenths(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // Runs to 3.4 seconds, far past the end at 1, to show that a finished clip does not fire its
    // events again.
    Tenths(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_TRUE(controller->IsFinished());

    // Playing again starts over and fires each event once more.
    log.clear();
    controller->Play("open");
    // Eleven steps rather than ten, so that rounding in the summed 0.1f steps cannot leave the
    // clip just short of its last event.
    Tenths(11);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "end"}));
}

TEST_F(AnimationTest, SpeedZeroHoldsAndFiresNothing) {
    controller->SetSpeed(0);
    controller->Play("open");
    Tenths(30);
    // Even the event at time 0 waits until the clip really moves.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller->time(), 0);

    // Each tap lets it run for a while, as the knife cuts.
    controller->SetSpeed(1);
    // From 0 to 0.6, which passes the events at 0 and 0.5.
    Tenths(6);
    controller->SetSpeed(0);
    Tenths(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle"}));
    controller->SetSpeed(-2);
    Tenths(30);
    EXPECT_EQ(log.size(), 2u) << "negative speeds hold too";
    controller->SetSpeed(1);
    // The time was held at 0.6, so five more steps reach 1.1 and pass the last event. Had the
    // negative speed rewound the clip, "end" would not fire here.
    Tenths(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "end"}));
}

TEST_F(AnimationTest, LoopingClipFiresOncePerPassAndAStallIsBounded) {
    controller->AddState("spin", Clip(R"({"length": 1, "loop": true, "events": [
        {"time": 0.25, "method": "KEYFRAME_Count", "argument": 7}]})"));
    controller->Play("spin");
    // 2.5 seconds of a one-second loop: the event is passed at 0.25, 1.25 and 2.25, and the time
    // wraps round to 0.5.
    Tenths(25);
    EXPECT_EQ(log, (std::vector<std::string>{"count 7", "count 7", "count 7"}));
    EXPECT_NEAR(controller->time(), 0.5f, 1e-4f);
    EXPECT_FALSE(controller->IsFinished());

    log.clear();
    // One event per pass would mean about 1e30 calls for this single step, so the controller has
    // to cap the passes it makes up. The test sets an upper limit and leaves the exact number
    // open.
    controller->Advance(1e30f);
    EXPECT_LE(log.size(), 8u);
}

TEST_F(AnimationTest, EventThatStartsAnotherStateEndsTheOldOnesEvents) {
    // The second event lies 0.05 seconds after the switch. Three steps reach 0.3, so "end" would
    // be in the log if the old state's events were still being fired.
    controller->AddState("cut", Clip(R"({"length": 1, "events": [
        {"time": 0.1, "method": "KEYFRAME_SwitchToOther"}, {"time": 0.15, "method": "KEYFRAME_End"}]})"));
    controller->AddState("other", Clip(R"({"length": 1, "events": [{"time": 0, "method": "KEYFRAME_Start"}]})"));
    controller->Play("cut");
    Tenths(3);
    EXPECT_EQ(log, (std::vector<std::string>{"switch", "start"}));
    EXPECT_EQ(controller->currentState(), "other");
}

TEST_F(AnimationTest, PoseFollowsKeysOfChildNodesAndHoldsAtTheEnd) {
    // The last curve names a node that does not exist; the other curves must still be applied.
    // Position, scale and rotation have their last key at 1, well before the length of 2.
    controller->AddState("lift", Clip(R"({"length": 2, "curves": [
        {"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
        {"path": "Lid", "property": "scale", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
        {"path": "Lid", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Lid", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 1.5, "value": false}]},
        {"path": "Missing/Node", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})"));
    controller->Play("lift");
    // A quarter of the way between the keys: linear gives 2 * 0.25 = 0.5 and 90 * 0.25 = 22.5,
    // smooth gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
    Frames(1, 0.25f);
    EXPECT_NEAR(lid->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lid->localScale().x, 1 + 2 * 0.15625f, 1e-5f) << "smooth: eased in";
    EXPECT_NEAR(lid->localEulerAngles().y, 22.5f, 1e-3f);
    Frames(1, 0.25f);
    // At the midpoint the smooth curve meets the linear one: 1 + 2 * 0.5 = 2.
    EXPECT_NEAR(lid->localScale().x, 2, 1e-5f);
    // Eight steps in all reach 2.0. The position keeps the value of its key at 1, and the active
    // key at 1.5 has switched the lid off.
    Frames(6, 0.25f);
    EXPECT_NEAR(lid->localPosition().y, 2, 1e-5f);
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_TRUE(controller->IsFinished());
}

TEST(AnimationClipTest, BadClipsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message is the file name, the path to the field with indexes from 0, and the reason. The
    // "colour" and "cubic" rows have empty keys as well, which fixes the order of the checks:
    // property and interpolation are reported before keys.
    for (const Case& c : {
             Case{"{", "box.json: not valid JSON"},
             Case{"[]", "box.json: (top level): expected an object"},
             Case{R"({"curves": {}})", "box.json: curves: expected an array"},
             Case{R"({"curves": [{"path": "Lid", "property": "colour", "keys": []}]})",
                  "box.json: curves[0].property: expected position, rotation, scale or active"},
             Case{R"({"curves": [{"property": "position", "keys": []}]})",
                  "box.json: curves[0].keys: expected a non-empty array"},
             Case{R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]})",
                  "box.json: curves[0].keys[0].value: expected an array of three numbers"},
             Case{R"({"curves": [{"property": "scale", "keys": [{"time": -1, "value": [1, 1, 1]}]}]})",
                  "box.json: curves[0].keys[0].time: a time cannot be negative"},
             Case{R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
                  "box.json: curves[0].keys[0].value: expected true or false"},
             Case{R"({"curves": [{"property": "position", "interpolation": "cubic", "keys": []}]})",
                  "box.json: curves[0].interpolation: expected linear or smooth"},
             Case{R"({"events": [{"time": 1}]})", "box.json: events[0].method: missing"},
             Case{R"({"events": [{"time": "soon", "method": "KEYFRAME_End"}]})",
                  "box.json: events[0].time: expected a number"},
             Case{R"({"events": [{"time": 1, "method": "KEYFRAME_End", "argument": [1]}]})",
                  "box.json: events[0].argument: expected a bool, number or text"},
             Case{R"({"length": -2})", "box.json: length: a time cannot be negative"},
         }) {
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse(c.json, "box.json", error)) << c.json;
        EXPECT_EQ(error, c.message) << c.json;
    }
}

TEST(AnimationClipTest, LengthDefaultsToTheLastKeyOrEventAndKeysAreSorted) {
    // No length is given, so the event at 3 decides it over the last key at 2. The keys are listed
    // backwards; once sorted, time 1 is halfway from 0 to 2 and gives x = 1.
    auto clip = Clip(R"({"curves": [{"property": "position",
        "keys": [{"time": 2, "value": [2, 0, 0]}, {"time": 0, "value": [0, 0, 0]}]}],
        "events": [{"time": 3, "method": "KEYFRAME_End"}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 3);
    EXPECT_EQ(AnimationClip::Sample(clip->curves[0], 1).vector, glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace rollworks::testing
