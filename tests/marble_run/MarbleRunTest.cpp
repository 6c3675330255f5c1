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
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"
#include "track/LapTrackFixture.h"

namespace rollworks::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MarbleRunTest : public LapTrackTest {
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
        Ball& ball = MakeLapBall(node);
        ball.fastTimeScale = 2;  // a full bar doubles the pace
        return ball;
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

        LevelSetManager& setManager = *MakeLevelSets(*scene, SetNames(1), [&](Node& setNode, int) {
                                           MakeLapTrack(setNode.CreateChild("Build 0"), true);
                                       }).manager;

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
