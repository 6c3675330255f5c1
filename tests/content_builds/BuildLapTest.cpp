// A ball on every build with all its pieces placed: it drops onto the main path from its start,
// rides the channels through every gate, leaves the track at its end, is carried back up by
// the lift and starts again. It keeps lapping and never leaves the build's base.
#include <gtest/gtest.h>

#include <cmath>

#include "BuildContentFixture.h"
#include "engine/core/Clone.h"
#include "engine/physics/MeshCollider.h"

namespace rollworks::testing {
namespace {

class BuildLapTest : public TrackTest {
protected:
    Ball& MakeLapBall(glm::vec3 at) {
        Ball& ball = MakeBall(*scene, at, 1, "Lap Ball");
        ball.speed = 5;
        ball.maxSwirlVelocity = 8;
        ball.minSwirlVelocity = 3;
        ball.swirlDamping = 4;
        ball.maxFallVelocity = 4;
        ball.pathSwitchSpeed = 10;
        return ball;
    }
};

TEST_F(BuildLapTest, ABallLapsEveryCompleteBuildThroughAllItsGatesWithoutLeavingTheBase) {
    const std::vector<BuildName> builds = AllBuilds();
    ASSERT_FALSE(builds.empty());
    for (const BuildName& name : builds) {
        SCOPED_TRACE(name.Template());
        TemplateResult templ = Content().Get(name.Template());
        ASSERT_TRUE(templ.ok());
        Node* root = nullptr;
        Load([&] { root = Instantiate(*templ.root, glm::vec3(0), glm::quat(1, 0, 0, 0)); });
        Build& build = *root->GetComponent<Build>();
        const int pieces = build.GetTotalPieceCount();
        build.LoadActivePieces(pieces - 1);
        std::vector<GatePasses*> gates;
        for (int i = 0; i < pieces; ++i)
            gates.push_back(&build.GetBuildPiece(i)->GetGainCollider()->node().AddComponent<GatePasses>());

        // Three balls dropped at the main path's start a few seconds apart, as purchases come.
        PathOwner& main = *build.GetMainPath();
        const glm::vec3 start = main.GetVertexPath()->GetPoint(0, main.GetPlacement());
        std::vector<Ball*> balls;
        const glm::vec3 low{-13.5f, -0.5f, -13.5f}, high{13.5f, 20, 13.5f};
        bool inside = true;
        for (int step = 0; step < 50 * 180 && inside; ++step) {
            if (step % 150 == 0 && balls.size() < 3) balls.push_back(&MakeLapBall(start));
            Frames(1, 0.02f);
            for (Ball* ball : balls) {
                const glm::vec3 p = ball->rb->position();
                inside = inside && std::isfinite(p.x + p.y + p.z) && glm::all(glm::greaterThanEqual(p, low)) &&
                         glm::all(glm::lessThanEqual(p, high));
                EXPECT_TRUE(inside) << "left the base at " << p.x << ", " << p.y << ", " << p.z;
            }
        }
        // Every ball passes the first gate (which both paths share) lap after lap, and every
        // gate sees a ball.
        for (Ball* ball : balls) {
            int laps = 0;
            for (const GatePasses::Pass& pass : gates[0]->passes) laps += pass.ball == ball;
            EXPECT_GE(laps, 3);
        }
        for (int i = 0; i < pieces; ++i)
            EXPECT_GE(gates[static_cast<std::size_t>(i)]->passes.size(), 1u) << "gate of piece " << i;
        for (Ball* ball : balls) Destroy(ball->node());
        Destroy(*root);
        Frames(1, 0.02f);
    }
}

// Most of play happens on builds still being built: whatever is placed so far, a ball dropped
// at the start rides it, leaves at the end of the placed part and comes back round.
TEST_F(BuildLapTest, ABallKeepsLappingEveryStageOfEveryBuild) {
    for (const BuildName& name : AllBuilds()) {
        TemplateResult templ = Content().Get(name.Template());
        ASSERT_TRUE(templ.ok());
        const int pieces = templ.root->GetComponent<Build>()->GetTotalPieceCount();
        for (int placed = 0; placed < pieces - 1; ++placed) {
            SCOPED_TRACE(name.Template() + " with " + std::to_string(placed + 1) + " pieces");
            Node* root = nullptr;
            Load([&] { root = Instantiate(*templ.root, glm::vec3(0), glm::quat(1, 0, 0, 0)); });
            Build& build = *root->GetComponent<Build>();
            build.LoadActivePieces(placed);
            GatePasses& first = build.GetBuildPiece(0)->GetGainCollider()->node().AddComponent<GatePasses>();
            PathOwner& main = *build.GetMainPath();
            Ball& ball = MakeLapBall(main.GetVertexPath()->GetPoint(0, main.GetPlacement()));
            const glm::vec3 low{-13.5f, -0.5f, -13.5f}, high{13.5f, 20, 13.5f};
            for (int step = 0; step < 50 * 60; ++step) {
                Frames(1, 0.02f);
                const glm::vec3 p = ball.rb->position();
                if (!std::isfinite(p.x + p.y + p.z) || !glm::all(glm::greaterThanEqual(p, low)) ||
                    !glm::all(glm::lessThanEqual(p, high))) {
                    ADD_FAILURE() << "left the base at " << p.x << ", " << p.y << ", " << p.z;
                    break;
                }
            }
            EXPECT_GE(first.passes.size(), 3u);
            Destroy(ball.node());
            Destroy(*root);
            Frames(1, 0.02f);
        }
    }
}

}  // namespace
}  // namespace rollworks::testing
