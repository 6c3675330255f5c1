// Balls on every build: dropped at the main path's start, they ride the channels through the
// gates, leave the track at the end of what is placed, roll down the floor, are carried back up
// by the lift and start again. They keep lapping and never leave the build's base, at their own
// pace and at the doubled pace of a full speed bar, on finished builds and at every stage.
#include <gtest/gtest.h>

#include <cmath>

#include "BuildContentFixture.h"
#include "engine/core/Clone.h"
#include "game/economy/PricingComponents.h"

namespace rollworks::testing {
namespace {

// The parameter: whether the speed bar is held full.
class BuildLapTest : public TrackTest, public ::testing::WithParamInterface<bool> {
protected:
    BuildLapTest() { RegisterPricingComponents(); }

    // The game's level-1 ball, put down as the spawner does: at `at`, held still for a frame.
    Ball& MakeLapBall(glm::vec3 at) {
        const TemplateResult ball = Content().Get("balls/Ball Lvl1");
        EXPECT_TRUE(ball.ok()) << ball.error.ToString();
        Node* node = Instantiate(*ball.root, at, glm::quat(1, 0, 0, 0));
        node->SetActive(true);
        Ball& made = *node->GetComponent<Ball>();
        made.Teleport(at);
        return made;
    }

    // A speed bar kept full: every ball at its fast time scale.
    static void HoldFast(const std::vector<Ball*>& balls, bool fast) {
        if (fast)
            for (Ball* ball : balls) ball->timeScale = ball->fastTimeScale;
    }
};

TEST_P(BuildLapTest, ABallLapsEveryCompleteBuildThroughAllItsGatesWithoutLeavingTheBase) {
    const std::vector<BuildName> builds = AllBuilds();
    ASSERT_FALSE(builds.empty());
    const bool fast = GetParam();
    for (const BuildName& name : builds) {
        SCOPED_TRACE(name.Template() + (fast ? " with the speed bar full" : ""));
        TemplateResult templ = Content().Get(name.Template());
        ASSERT_TRUE(templ.ok());
        Node* root = nullptr;
        // Where the game scene puts build B of a set: 40 (B - 1) along x.
        const glm::vec3 at{40.0f * static_cast<float>(name.build - 1), 0, 0};
        Load([&] { root = Instantiate(*templ.root, at, glm::quat(1, 0, 0, 0)); });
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
        const glm::vec3 low = at + glm::vec3(-13.5f, -0.5f, -13.5f), high = at + glm::vec3(13.5f, 20, 13.5f);
        bool inside = true;
        for (int step = 0; step < 50 * 120 && inside; ++step) {
            if (step % 150 == 0 && balls.size() < 3) balls.push_back(&MakeLapBall(start));
            HoldFast(balls, fast);
            Frames(1, 0.02f);
            for (Ball* ball : balls) {
                const glm::vec3 p = ball->rb->position();
                if (!std::isfinite(p.x + p.y + p.z) || !glm::all(glm::greaterThanEqual(p, low)) ||
                    !glm::all(glm::lessThanEqual(p, high))) {
                    ADD_FAILURE() << "a ball left the base at " << p.x << ", " << p.y << ", " << p.z << " last on "
                                  << (ball->currentPath ? ball->currentPath->node().name() : "no path");
                    inside = false;
                }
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
TEST_P(BuildLapTest, ABallKeepsLappingEveryStageOfEveryBuild) {
    const bool fast = GetParam();
    for (const BuildName& name : AllBuilds()) {
        TemplateResult templ = Content().Get(name.Template());
        ASSERT_TRUE(templ.ok());
        const int pieces = templ.root->GetComponent<Build>()->GetTotalPieceCount();
        for (int placed = 0; placed < pieces - 1; ++placed) {
            SCOPED_TRACE(name.Template() + " with " + std::to_string(placed + 1) + " pieces" +
                         (fast ? " and the speed bar full" : ""));
            Node* root = nullptr;
            Load([&] { root = Instantiate(*templ.root, glm::vec3(0), glm::quat(1, 0, 0, 0)); });
            Build& build = *root->GetComponent<Build>();
            build.LoadActivePieces(placed);
            GatePasses& first = build.GetBuildPiece(0)->GetGainCollider()->node().AddComponent<GatePasses>();
            PathOwner& main = *build.GetMainPath();
            Ball& ball = MakeLapBall(main.GetVertexPath()->GetPoint(0, main.GetPlacement()));
            const glm::vec3 low{-13.5f, -0.5f, -13.5f}, high{13.5f, 20, 13.5f};
            glm::vec3 lastLook = ball.rb->position();
            for (int step = 0; step < 50 * 60; ++step) {
                HoldFast({&ball}, fast);
                Frames(1, 0.02f);
                const glm::vec3 p = ball.rb->position();
                // Never caught anywhere: every five seconds it has moved on.
                if (step % 250 == 249) {
                    if (glm::distance(p, lastLook) < 0.5f) {
                        ADD_FAILURE() << "stuck at " << p.x << ", " << p.y << ", " << p.z;
                        break;
                    }
                    lastLook = p;
                }
                if (!std::isfinite(p.x + p.y + p.z) || !glm::all(glm::greaterThanEqual(p, low)) ||
                    !glm::all(glm::lessThanEqual(p, high))) {
                    ADD_FAILURE() << "left the base at " << p.x << ", " << p.y << ", " << p.z;
                    break;
                }
            }
            EXPECT_GE(first.passes.size(), 2u) << "it came back round";
            Destroy(ball.node());
            Destroy(*root);
            Frames(1, 0.02f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pace, BuildLapTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SpeedBarFull" : "OwnPace";
                         });

}  // namespace
}  // namespace rollworks::testing
