// Trails: points left behind a moving node, their lifetime, width and colour, and a fresh
// start after the node was away.
#include <gtest/gtest.h>

#include "engine/render/EffectSimulator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

class TrailRendererTest : public LoopFixture {
protected:
    TrailRendererTest() {
        loop.AddSystem(systems);
        node = &scene->CreateNode("Ball");
        trail = &node->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }
    // Moves the node `step` along x each frame for `frames` frames.
    void Move(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            node->SetWorldPosition(node->worldPosition() + glm::vec3(step, 0, 0));
            Frames(1);
        }
    }
    StandardSystems systems{kEffects};
    EffectSimulator& effects = systems.effects();
    Node* node = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, LeavesPointsOnlyAfterMovingFarEnough) {
    Move(10, 0.05f);                        // from 0.05 to 0.5 along x in steps below the minimum distance
    EXPECT_EQ(trail->points().size(), 5u);  // at 0.05, 0.15, ... 0.45
    for (std::size_t i = 1; i < trail->points().size(); ++i)
        EXPECT_GE(trail->points()[i].position.x - trail->points()[i - 1].position.x, 0.1f - 1e-5f);
}

TEST_F(TrailRendererTest, PointsExpireAfterTheirTime) {
    Move(20, 0.2f);
    EXPECT_LE(trail->points().size(), 31u);
    EXPECT_GE(trail->points().size(), 20u);
    Frames(29);  // still: no new points, the old ones age past 0.5 s
    EXPECT_LE(trail->points().size(), 1u);
    Frames(2);
    EXPECT_TRUE(trail->points().empty() || trail->points().back().age < trail->time);
    for (const TrailPoint& p : trail->points()) EXPECT_LT(p.age, trail->time);
}

TEST_F(TrailRendererTest, WidthAndColourFollowAge) {
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    trail->startColor = {1, 1, 1, 1};
    trail->endColor = {1, 1, 1, 0};
    EXPECT_FLOAT_EQ(trail->WidthAt(0), 0.4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(trail->WidthAt(5), 0);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).a, 0.5f);
}

TEST_F(TrailRendererTest, StartsAfreshWhenTheNodeComesBack) {
    Move(5, 0.2f);
    node->SetActive(false);
    node->SetWorldPosition({50, 0, 0});
    node->SetActive(true);
    Frames(1);
    ASSERT_EQ(trail->points().size(), 1u) << "no streak from the old place";
    EXPECT_EQ(trail->points().front().position, glm::vec3(50, 0, 0));
}

TEST_F(TrailRendererTest, NotEmittingAddsNoPoints) {
    trail->emitting = false;
    Move(10, 0.2f);
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace rollworks::testing
