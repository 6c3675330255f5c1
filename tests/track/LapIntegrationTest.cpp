// Balls lapping a small build for ten minutes of game time: two paths forking from one start,
// the main one ending in a swirl and the second rolling on without slowing down, a ground that
// ends falls, an entrance onto the base's return path and an ending that picks one of the two
// paths at random. Every ball stays inside the build, keeps passing the first gate, and the
// wallet holds exactly what the gates paid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Clone.h"
#include "engine/physics/MeshCollider.h"
#include "game/track/BaseCollider.h"
#include "track/LapTrackFixture.h"

namespace rollworks::testing {
namespace {

class LapIntegrationTest : public LapTrackTest {
protected:
    void MakeTrack() {
        MakeLapTrack(scene->CreateNode("Build"), false);
        Node& templ = scene->CreateNode("Ball Lvl1");
        ballTemplate = &MakeLapBall(templ);
        templ.SetActive(false);
    }

    // As the spawner does: the template at vertex 0 of the main path, held still for a frame.
    Ball& Spawn(int value) {
        const glm::vec3 at = build->GetMainPath()->GetVertexPath()->GetPoint(0, build->GetMainPath()->GetPlacement());
        Node* node = Instantiate(ballTemplate->node(), at, glm::quat(1, 0, 0, 0));
        node->SetActive(true);
        Ball& ball = *node->GetComponent<Ball>();
        ball.typeHandler->SetValue(value);
        ball.Teleport(at);
        return ball;
    }

    Ball* ballTemplate = nullptr;
};

TEST_F(LapIntegrationTest, BallsLapTheBuildForTenMinutesAndTheWalletHoldsWhatTheGatesPaid) {
    Load([&] { MakeTrack(); });
    build->LoadActivePieces(2);
    ASSERT_TRUE(ends[1]->noSlowdown);
    std::vector<Ball*> balls;
    for (int i = 0; i < 5; ++i) {
        balls.push_back(&Spawn(i + 1));
        Frames(30, 0.04f);  // one after the other, as purchases come
    }
    const double start = Time::Now();
    const Bounds inside{{-18, -1, -27}, {42, 8, 33}};  // over the ground
    for (int second = 0; second < 600; ++second) {
        Frames(25, 0.04f);
        for (Ball* ball : balls) {
            const glm::vec3 p = ball->rb->position(), v = ball->rb->velocity();
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) << ball->node().name() << " at " << second;
            ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, inside.min)) && glm::all(glm::lessThanEqual(p, inside.max)))
                << "ball " << ball->GetValue() << " left the build at " << second << " s: " << p.x << ", " << p.y
                << ", " << p.z;
        }
    }
    // Each ball keeps lapping: it passes the first gate in every minute of play.
    for (Ball* ball : balls) {
        std::vector<int> perMinute(10, 0);
        for (const GatePasses::Pass& pass : gates[0]->passes)
            if (pass.ball == ball && pass.time >= start)
                ++perMinute[std::min(9, static_cast<int>((pass.time - start) / 60))];
        for (int minute = 0; minute < 10; ++minute)
            EXPECT_GE(perMinute[static_cast<std::size_t>(minute)], 1)
                << "ball " << ball->GetValue() << ", minute " << minute;
    }
    // Both paths got balls, and the wallet holds exactly the sum of every pass.
    float paid = 0;
    std::map<std::size_t, int> passesPerGate;
    for (std::size_t g = 0; g < gates.size(); ++g)
        for (const GatePasses::Pass& pass : gates[g]->passes) {
            paid += static_cast<float>(pass.ball->GetValue()) *
                    build->GetBuildPiece(static_cast<int>(g))->GetValueMultiplier();
            ++passesPerGate[g];
        }
    EXPECT_GT(passesPerGate[1], 0);
    EXPECT_GT(passesPerGate[2], 0);
    EXPECT_EQ(passesPerGate[3], 0);  // not placed yet
    EXPECT_EQ(wallet->GetScore(), paid);
}

}  // namespace
}  // namespace rollworks::testing
