// KorvaneUtils.SetActiveInSuccession: items shown one after another with a scale punch each.
#include <gtest/gtest.h>

#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/KorvaneUtils.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Three hidden items are handed to a call that activates them in turn while the tween system
// animates their scale. The loop drives both the waiting and the tweens, so the tests advance it
// in fixed steps and look at activity and scale at chosen moments. The owner component carries the
// running sequence, and the items are held through references that go empty when their node is
// destroyed.
struct Item : Behaviour {};
struct Owner : Behaviour {};

class SetActiveInSuccessionTest : public LoopFixture {
protected:
    SetActiveInSuccessionTest() {
        loop.AddSystem(systems);
        for (int i = 0; i < 3; ++i) {
            Node& node = scene->CreateNode("item" + std::to_string(i));
            items.emplace_back(node.AddComponent<Item>());
            node.SetActive(false);
        }
    }
    void TearDown() override {
        LoopFixture::TearDown();
        // The loop belongs to the base class and outlives this fixture's members, so it must let
        // go of the systems before they are destroyed.
        loop.RemoveSystem(systems);
    }
    bool Active(int i) const { return items[static_cast<std::size_t>(i)]->node().activeSelf(); }
    glm::vec3 Scale(int i) const { return items[static_cast<std::size_t>(i)]->node().localScale(); }

    StandardSystems systems{kTweens};
    TweenSystem& tweens = systems.tweens();
    Owner& owner = scene->CreateNode("owner").AddComponent<Owner>();
    std::vector<Ref<Item>> items;
};

TEST_F(SetActiveInSuccessionTest, ActivatesCountItemsOneScaleDurationApartAndPunchesEachBackToItsScale) {
    // The first item is due after 1 s and the second one scale duration later, at 1.5 s. Steps of
    // 0.125 s are exact in binary, so the elapsed times carry no rounding error.
    KorvaneUtils::SetActiveInSuccession(owner, 0.5f, glm::vec3(0.3f), items, 2, 1, "unused");
    Frames(7, 0.125f);  // 0.875 s: still waiting for the whole activation
    EXPECT_FALSE(Active(0));
    Frames(2, 0.125f);  // 1.125 s
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_NE(Scale(0), glm::vec3(1));  // mid-punch
    Frames(4, 0.125f);                  // 1.625 s
    EXPECT_TRUE(Active(1));
    // At 2.625 s the second punch, begun at 1.5 s and lasting 0.5 s, is over too.
    Frames(8, 0.125f);
    EXPECT_FALSE(Active(2));  // beyond count
    EXPECT_EQ(Scale(0), glm::vec3(1));
    EXPECT_EQ(Scale(1), glm::vec3(1));
}

TEST_F(SetActiveInSuccessionTest, ACountPastTheArrayAndDestroyedItemsAreSafe) {
    Destroy(items[1]->node());
    // The count of 10 exceeds the three items, and the destroyed one leaves an empty reference in
    // the middle; the item behind it must still get its turn.
    KorvaneUtils::SetActiveInSuccession(owner, 0.25f, glm::vec3(0.3f), items, 10, 0, "unused");
    Frames(20, 0.125f);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(Scale(2), glm::vec3(1));
}

}  // namespace
}  // namespace rollworks::testing
