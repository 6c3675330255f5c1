// Trigger entries: one per continuous overlap, to both nodes, with the attached body found on
// the collider's node or an ancestor; colliders that leave do so cleanly.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace rollworks::testing {
namespace {

class TriggerEntryTest : public PhysicsFixture {
protected:
    // A ball whose body sits on its root node and whose sphere sits on a child node.
    RigidBody& SplitBall(glm::vec3 position) {
        Node& root = scene->CreateNode("ball");
        root.SetWorldPosition(position);
        RigidBody& body = root.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        Node& shell = root.CreateChild("shell");
        shell.AddComponent<SphereCollider>().SetRadius(0.3f);
        return body;
    }
};

TEST_F(TriggerEntryTest, ABallThroughThreeTriggerBoxesEntersEachExactlyOnce) {
    RigidBody& ball = SplitBall({0, 0, 0});
    EntryLog& ballLog = ball.node().child(0).AddComponent<EntryLog>();
    std::vector<EntryLog*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(
            &Box("box" + std::to_string(i), {2.0f + 2.0f * i, 0, 0}, {1, 1, 1}, true).node().AddComponent<EntryLog>());
    ball.SetVelocity({4, 0, 0});
    Seconds(2.5f);
    ASSERT_GT(ball.node().worldPosition().x, 8);
    for (EntryLog* box : boxes) {
        EXPECT_EQ(box->entries, std::vector<std::string>{"shell"});
        EXPECT_EQ(box->bodies, std::vector<RigidBody*>{&ball});
    }
    EXPECT_EQ(ballLog.entries, (std::vector<std::string>{"box0", "box1", "box2"}));
    EXPECT_EQ(ballLog.bodies, (std::vector<RigidBody*>{nullptr, nullptr, nullptr}));
}

TEST_F(TriggerEntryTest, ACollidersLeavingIsCleanAndComingBackIsANewEntry) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> leave;
        std::function<void(BoxCollider&)> comeBack;
        int entriesAfterReturn;
    };
    const std::vector<Case> cases{
        {"disabled", [](BoxCollider& box) { box.SetEnabled(false); }, [](BoxCollider& box) { box.SetEnabled(true); },
         2},
        {"deactivated", [](BoxCollider& box) { box.node().SetActive(false); },
         [](BoxCollider& box) { box.node().SetActive(true); }, 2},
        {"madeSolid", [](BoxCollider& box) { box.SetTrigger(false); }, [](BoxCollider& box) { box.SetTrigger(true); },
         2},
        {"destroyed", [](BoxCollider& box) { Destroy(box); }, [](BoxCollider&) {}, 1},
    };
    for (const Case& c : cases) {
        RigidBody& ball = SplitBall({0, 0, 0});
        BoxCollider& box = Box("box", {0, 0, 0}, {2, 2, 2}, true);
        const Ref<BoxCollider> boxRef(box);
        EntryLog& log = box.node().AddComponent<EntryLog>();
        Seconds(0.2f);
        EXPECT_EQ(log.entries.size(), 1u) << c.name;
        const std::size_t pairs = world.ColliderCount();
        c.leave(box);
        Seconds(0.2f);
        EXPECT_EQ(log.entries.size(), 1u) << c.name;
        c.comeBack(box);
        Seconds(0.2f);
        EXPECT_EQ(log.entries.size(), static_cast<std::size_t>(c.entriesAfterReturn)) << c.name;
        EXPECT_LE(world.ColliderCount(), pairs) << c.name;
        Destroy(ball.node());
        if (boxRef) Destroy(boxRef->node());
        Frames(1);
    }
}

// Counts entries where the node's own fields cannot outlive it; destroys its node on entry
// when asked, as a pick-up would.
struct CountEntries : Behaviour {
    int* calls = nullptr;
    bool destroyNode = false;
    void OnTriggerEntry(Collider&) override {
        ++*calls;
        if (destroyNode) Destroy(node());
    }
};

TEST_F(TriggerEntryTest, AColliderDestroyedDuringEntriesGetsNoFurtherOnes) {
    // Made first, so its entry is delivered before the ball's.
    Node& pickup = Box("pickup", {0, 0, 0}, {1, 1, 1}, true).node();
    int calls = 0, laterCalls = 0;
    CountEntries& first = pickup.AddComponent<CountEntries>();
    first.calls = &calls;
    first.destroyNode = true;
    pickup.AddComponent<CountEntries>().calls = &laterCalls;
    RigidBody& ball = SplitBall({0, 0, 0});
    EntryLog& ballLog = ball.node().child(0).AddComponent<EntryLog>();
    Frames(1, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 0);              // a later behaviour of the destroyed node
    EXPECT_TRUE(ballLog.entries.empty());  // the pick-up was gone before the ball's turn
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

// A ball of radius 0.5 flies past a unit box at a sideways and an upward offset: it overlaps
// the box only where it comes within its radius of a face or an edge, whichever of the two is
// the trigger; passing over an edge is not an overlap of their bounds.
TEST_F(TriggerEntryTest, ASphereAndABoxOverlapOnlyWithinTheRadius) {
    struct Case {
        float up;
        float side;
        bool enters;
    };
    const Case cases[] = {
        {0, 0, true}, {0, 0.9f, true}, {0, 1.1f, false}, {0.8f, 0.8f, true}, {0.9f, 0.9f, false},
    };
    for (const bool sphereIsTrigger : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "up " << c.up << " side " << c.side << " sphere trigger " << sphereIsTrigger);
            RigidBody& ball = Ball("ball", {-3, c.up, c.side});
            ball.SetUseGravity(false);
            ball.node().GetComponent<SphereCollider>()->SetTrigger(sphereIsTrigger);
            EntryLog& log = Box("box", {0, 0, 0}, {1, 1, 1}, !sphereIsTrigger).node().AddComponent<EntryLog>();
            ball.SetVelocity({4, 0, 0});
            Seconds(1.5f);
            ASSERT_GT(ball.node().worldPosition().x, 2);
            EXPECT_EQ(log.entries.size(), c.enters ? 1u : 0u);
            Destroy(ball.node());
            Destroy(log.node());
            Frames(1, 0.0f);
        }
    }
}

TEST_F(TriggerEntryTest, TwoStaticVolumesNeverReportEachOther) {
    EntryLog& a = Box("a", {0, 0, 0}, {1, 1, 1}, true).node().AddComponent<EntryLog>();
    EntryLog& b = Box("b", {0.2f, 0, 0}, {1, 1, 1}, false).node().AddComponent<EntryLog>();
    Seconds(0.2f);
    EXPECT_TRUE(a.entries.empty());
    EXPECT_TRUE(b.entries.empty());
}

}  // namespace
}  // namespace rollworks::testing
