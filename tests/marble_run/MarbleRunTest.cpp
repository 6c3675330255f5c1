// Twenty balls on a small build for ten minutes of game time, made as in play: the spawn manager
// restores them from the saved ball map at the start of the main path and links them to the
// speed bar, whose tap control is clicked a few times every twenty seconds so the bar fills and
// drains. The build has two paths forking from one start, the main one ending in a swirl and the
// second rolling on without slowing down, a ground that ends falls, entrances on the basin's
// rims onto the base's return path and an ending that picks one of the two paths at random. Every ball stays inside
// the build, keeps passing the first gate, never holds a NaN, and the wallet holds what the
// gates paid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/physics/MeshCollider.h"
#include "engine/ui/Button.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/BaseCollider.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/SaveFolder.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MarbleRunTest : public TrackTest {
protected:
    static constexpr int kBalls = 20;

    MarbleRunTest() {
        // Three levels of ball, kept out of the live scene as the spawn manager's templates.
        for (int level = 0; level < 3; ++level) {
            Node& node = templates.CreateNode("Ball Lvl" + std::to_string(level + 1));
            Ball& ball = MakeBallOn(node);
            ball.typeHandler->ballType = static_cast<BallType>(level);
            ball.typeHandler->value = 10 * (level + 1);
            ballTemplates.emplace_back(ball);
        }
    }

    static Ball& MakeBallOn(Node& node) {
        RigidBody& body = node.AddComponent<RigidBody>();
        node.AddComponent<SphereCollider>().SetRadius(0.25f);
        BallTypeHandler& handler = node.AddComponent<BallTypeHandler>();
        Ball& ball = node.AddComponent<Ball>();
        ball.rb = body;
        ball.typeHandler = handler;
        ball.speed = 5;
        ball.fastTimeScale = 2;  // a full bar doubles the pace
        ball.maxSwirlVelocity = 8;
        ball.minSwirlVelocity = 3;
        ball.swirlDamping = 4;
        ball.maxFallVelocity = 4;
        ball.pathSwitchSpeed = 10;
        return ball;
    }

    void MakeTrack(Node& root) {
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
            piece.gainCollider->node().GetComponent<BoxCollider>()->SetSize({1, 5, 4});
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
        // The basin's other rims are entrances too: a ball knocked backwards or sideways by
        // another one is taken onto the return path instead of rolling away over the ground.
        const std::vector<std::pair<glm::vec3, glm::vec3>> rims{
            {{-8, 1.5f, 3}, {2, 3, 22}}, {{12.5f, 1.5f, -8}, {43, 3, 2}}, {{12.5f, 1.5f, 14}, {43, 3, 2}}};
        for (const auto& [center, size] : rims)
            BaseVolume(*scene, BaseCollider::ENTRANCE_TAG, center, size).pathOwner = back;
        BaseCollider& ending = BaseVolume(*scene, BaseCollider::ENDING_TAG, {-0.5f, kDeck, 3}, {3, 3, 4});
        ending.pathOwner = *paths[0];
        ending.pathOwner2 = *paths[1];
        ending.randomizePaths = true;
    }

    // The gameplay scene with the saved ball map of the only build, started as the game flow
    // starts it; returns once the restore has created every ball.
    void Begin(const BallCountMap& saved) {
        SaveAndLoadManager::saveData = true;
        *SaveAndLoadManager::LoadBallData(0, 0, 1, 1) = saved;
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        Node& speed = scene->CreateNode("Speed");
        tapPanel = &speed.AddComponent<Button>();
        ScreenTapManager& taps = speed.AddComponent<ScreenTapManager>();
        taps.screenTapPanel = tapPanel;
        taps.speedUpTimerMax = 1;
        taps.maxSpeedTapCount = 5;
        speedBar = &speed.AddComponent<SpeedBarHandler>();
        speedBar->screenTapManager = taps;
        speedBar->increaseDuration = 0.2f;
        speedBar->decreaseSpeed = 0.5f;

        Node& sets = scene->CreateNode("Sets");
        LevelSetManager& setManager = sets.AddComponent<LevelSetManager>();
        setManager.getItemsFromChildren = true;
        setManager.initOnStart = false;
        Node& setNode = sets.CreateChild("Set 0");
        setNode.SetActive(false);
        setNode.AddComponent<Set>().getItemsFromChildren = true;
        MakeTrack(setNode.CreateChild("Build 0"));

        Node& ballsNode = scene->CreateNode("Balls");
        spawner = &ballsNode.AddComponent<BallSpawnManager>();
        spawner->ballTemplates = ballTemplates;
        spawner->speedBarHandler = speedBar;
        spawner->levelSetManager = setManager;
        spawner->maxBallsAllowed = kBalls;
        spawner->timeBetweenBallsSpawnAtTheBegining = 1;
        spawner->onBallSpawned.AddListener([this](Ball* ball, bool) {
            spawnedAt.push_back(ball->node().worldPosition());
            linked.push_back(ball->speedBarHandler == speedBar);
        });
        scene->EndLoad();
        setManager.Initialize();
        build->LoadActivePieces(2);
        // One ball a second; a restore that never ends fails the finished check below.
        for (int frame = 0; frame < 60 * (kBalls + 5) && !spawner->finishedSpawning; ++frame) Frames(1, kFrame);
    }

    // Runs `seconds` of game time in 1/60 s frames, clicking the tap control five times, a
    // third of a second apart, at the start of every twenty seconds (enough to fill the bar),
    // and checks every ball after every frame.
    void Run(int seconds) {
        const Bounds inside{{-18, -1, -27}, {42, 8, 33}};  // over the ground
        const int frames = seconds * 60;
        for (int frame = 0; frame < frames; ++frame) {
            if (const int sinceBurst = frame % (20 * 60); sinceBurst < 100 && sinceBurst % 20 == 0) tapPanel->Click();
            Frames(1, kFrame);
            maxFill = std::max(maxFill, speedBar->GetCurrentSpeedNormalized());
            for (const Ref<Ball>& ball : spawner->ballList) {
                ASSERT_TRUE(ball) << "a live ball was destroyed at frame " << frame;
                maxTimeScale = std::max(maxTimeScale, ball->timeScale);
                const glm::vec3 p = ball->rb->position(), v = ball->rb->velocity();
                ASSERT_TRUE(std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z))
                    << ball->node().name() << " at frame " << frame;
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, inside.min)) &&
                            glm::all(glm::lessThanEqual(p, inside.max)))
                    << ball->node().name() << " left the build at frame " << frame << ": " << p.x << ", " << p.y << ", "
                    << p.z;
            }
        }
    }

    SaveFolder folder;
    Scene templates{"Templates", false};
    std::vector<Ref<Ball>> ballTemplates;
    Build* build = nullptr;
    std::vector<PathOwner*> paths;
    std::vector<EndPathCollider*> ends;
    std::vector<GatePasses*> gates;
    Button* tapPanel = nullptr;
    SpeedBarHandler* speedBar = nullptr;
    BallSpawnManager* spawner = nullptr;
    std::vector<glm::vec3> spawnedAt;
    std::vector<bool> linked;
    float maxFill = 0;
    float maxTimeScale = 0;  // of any ball in any frame
};

TEST_F(MarbleRunTest, TwentyRestoredBallsLapForTenMinutesWhileTheBarIsTappedAndTheWalletHoldsWhatTheGatesPaid) {
    Begin({{BallType::Lvl1, 8}, {BallType::Lvl2, 7}, {BallType::Lvl3, 5}});
    ASSERT_TRUE(spawner->finishedSpawning);
    ASSERT_EQ(spawner->ballList.size(), static_cast<std::size_t>(kBalls));
    ASSERT_TRUE(ends[1]->noSlowdown);
    const glm::vec3 vertex0 = paths[0]->GetVertexPath()->GetPoint(0, paths[0]->GetPlacement());
    ASSERT_EQ(spawnedAt.size(), static_cast<std::size_t>(kBalls));
    for (std::size_t i = 0; i < spawnedAt.size(); ++i) {
        EXPECT_NEAR(glm::distance(spawnedAt[i], vertex0), 0, 1e-4) << "ball " << i;
        EXPECT_TRUE(linked[i]) << "ball " << i;
    }

    const double start = Time::Now();
    Run(600);
    if (HasFatalFailure()) return;
    // The taps filled the bar, the bar sped the balls up close to their fast pace (they hear it
    // at the taps only, the fifth one a twelfth into its step), and the bar drained after the
    // last burst.
    EXPECT_FLOAT_EQ(maxFill, 1);
    EXPECT_GT(maxTimeScale, 1.9f);
    EXPECT_LE(maxTimeScale, 2);
    EXPECT_EQ(speedBar->GetCurrentSpeedNormalized(), 0);

    // Each ball keeps lapping: it passes the first gate in every minute of play.
    for (const Ref<Ball>& ball : spawner->ballList) {
        std::vector<int> perMinute(10, 0);
        for (const GatePasses::Pass& pass : gates[0]->passes)
            if (pass.ball == ball.get() && pass.time >= start)
                ++perMinute[static_cast<std::size_t>(std::min(9, static_cast<int>((pass.time - start) / 60)))];
        for (int minute = 0; minute < 10; ++minute)
            EXPECT_GE(perMinute[static_cast<std::size_t>(minute)], 1) << ball->node().name() << ", minute " << minute;
    }
    // Both paths got balls, and the wallet holds the sum of every pass; the wallet adds in
    // float, so the sums agree to a few float roundings per pass.
    double paid = 0;
    std::map<std::size_t, int> passesPerGate;
    for (std::size_t g = 0; g < gates.size(); ++g)
        for (const GatePasses::Pass& pass : gates[g]->passes) {
            paid += static_cast<double>(pass.ball->GetValue()) *
                    static_cast<double>(build->GetBuildPiece(static_cast<int>(g))->GetValueMultiplier());
            ++passesPerGate[g];
        }
    EXPECT_GT(passesPerGate[1], 0);
    EXPECT_GT(passesPerGate[2], 0);
    EXPECT_EQ(passesPerGate[3], 0);  // not placed yet
    ASSERT_GT(paid, 0);
    EXPECT_NEAR(static_cast<double>(wallet->GetScore()), paid, paid * 1e-5);
}

}  // namespace
}  // namespace rollworks::testing
