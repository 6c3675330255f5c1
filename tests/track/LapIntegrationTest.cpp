// Balls lapping a small build for ten minutes of game time: two paths forking from one start,
// the main one ending in a swirl and the second rolling on without slowing down, a ground that
// ends falls, an entrance onto the base's return path and an ending that picks one of the two
// paths at random. Every ball stays inside the build, keeps passing the first gate, and the
// wallet holds exactly what the gates paid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TrackFixture.h"
#include "engine/core/Clone.h"
#include "engine/physics/MeshCollider.h"
#include "game/track/BaseCollider.h"

namespace rollworks::testing {
namespace {

class LapIntegrationTest : public TrackTest {
protected:
    void MakeTrack() {
        Node& root = scene->CreateNode("Build");
        build = &root.AddComponent<Build>();
        // Both paths leave (0, deck, 3) and turn out to their own lane, z = 0 and z = 6.
        const glm::vec3 along{3, 0, 0};
        for (int p = 0; p < 2; ++p) {
            const float lane = 6.0f * static_cast<float>(p);
            PathOwner& path = CurvedPath(*scene, "Path" + std::to_string(p),
                                         {{{0, kDeck, 3}, -along, {3, 0, (lane - 3) / 3}},
                                          {{8, kDeck, lane}, -along, along},
                                          {{40, kDeck, lane}, -along * 3.0f, along * 3.0f}});
            path.node().SetParent(&root);
            paths.push_back(&path);
            Node& end = root.CreateChild("End" + std::to_string(p));
            end.AddComponent<BoxCollider>().SetSize({1, 5, 4});
            end.GetComponent<BoxCollider>()->SetTrigger(true);
            ends.push_back(&end.AddComponent<EndPathCollider>());
            build->pathsAndPiecesList.push_back({p, path, *ends.back(), {}, nullptr});
        }
        ends[0]->outlooksSwirl = true;
        // Pieces in placement order: main (on the shared start, so every lap passes its gate),
        // second, main, second (not placed).
        Node& pieces = root.CreateChild("Pieces");
        const std::vector<int> pathOf{0, 1, 0, 1};
        const std::vector<float> multipliers{1, 1.5f, 2, 3};
        const std::vector<std::vector<glm::vec3>> frags{{{0.5f, kDeck + 1, 3}, {1, kDeck + 1, 3}, {1.5f, kDeck + 1, 3}},
                                                        {{3, kDeck + 1, 6}, {6, kDeck + 1, 6}, {9, kDeck + 1, 6}},
                                                        {{12, kDeck + 1, 0}, {15, kDeck + 1, 0}, {18, kDeck + 1, 0}},
                                                        {{12, kDeck + 1, 6}, {15, kDeck + 1, 6}, {18, kDeck + 1, 6}}};
        for (std::size_t i = 0; i < pathOf.size(); ++i) {
            BuildPiece& piece = MakePiece(pieces, "Piece" + std::to_string(i), frags[i], multipliers[i]);
            piece.noSlowDownOnEndCollider = pathOf[i] == 1;
            BoxCollider* gateBox = piece.gainCollider->node().GetComponent<BoxCollider>();
            gateBox->SetSize({1, 5, 4});  // tall enough for a ball that sags below its path
            gates.push_back(&piece.gainCollider->node().AddComponent<GatePasses>());
            build->piecesArray.emplace_back(piece);
            build->pathsAndPiecesList[static_cast<std::size_t>(pathOf[i])].piecesArray.emplace_back(piece);
        }
        // The base: a ground under everything, the return path from the far wall back up to
        // the start, the wall that puts balls onto it, and the ending that sends them up again.
        Node& ground = scene->CreateNode("Ground");
        ground.SetWorldPosition({12, 0, 3});
        ground.AddComponent<MeshCollider>().SetMesh({{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}},
                                                    {0, 1, 2, 0, 2, 3});
        BaseVolume(*scene, BaseCollider::GROUND_TAG, {12, 0.4f, 3}, {60, 0.8f, 60});
        PathOwner& back = CurvedPath(*scene, "Return",
                                     {{{36, 0.25f, 3}, {3, 0, 0}, {-3, 0, 0}},
                                      {{8, 0.25f, 3}, {3, 0, 0}, {-3, 0, 0}},
                                      {{-1, kDeck, 3}, {3, 0, 0}, {-3, 0, 0}}});
        BaseVolume(*scene, BaseCollider::ENTRANCE_TAG, {33, 1.5f, 3}, {2, 3, 60}).pathOwner = back;
        BaseCollider& ending = BaseVolume(*scene, BaseCollider::ENDING_TAG, {-0.5f, kDeck, 3}, {3, 3, 4});
        ending.pathOwner = *paths[0];
        ending.pathOwner2 = *paths[1];
        ending.randomizePaths = true;

        Node& templ = scene->CreateNode("Ball Lvl1");
        ballTemplate = &MakeBallOn(templ);
        templ.SetActive(false);
    }

    Ball& MakeBallOn(Node& node) {
        RigidBody& body = node.AddComponent<RigidBody>();
        node.AddComponent<SphereCollider>().SetRadius(0.25f);
        BallTypeHandler& handler = node.AddComponent<BallTypeHandler>();
        Ball& ball = node.AddComponent<Ball>();
        ball.rb = body;
        ball.typeHandler = handler;
        ball.speed = 5;
        ball.maxSwirlVelocity = 8;
        ball.minSwirlVelocity = 3;
        ball.swirlDamping = 4;
        ball.maxFallVelocity = 4;
        ball.pathSwitchSpeed = 10;
        return ball;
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

    Build* build = nullptr;
    std::vector<PathOwner*> paths;
    std::vector<EndPathCollider*> ends;
    std::vector<GatePasses*> gates;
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
