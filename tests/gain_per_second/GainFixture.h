// The income part of a gameplay scene: the save manager and wallet, one set of three builds on
// straight paths, each with pieces of multipliers 1, 1.5 and 2 (gates included), ball
// templates worth 10 per level (Lvl1 10, Lvl3 30) with a fast time scale of 2, the measuring
// ball, the speed bar, the spawn manager, the estimate with its panel and label, and the
// accumulator with its label. No physics world runs, so balls stand still and gates stay shut:
// every coin the wallet gets comes from the accumulator.
#pragma once

#include <string>
#include <vector>

#include "ball_motion/BallMotionFixture.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/AccumulateBuildScore.h"
#include "game/economy/GainPerSecond.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

class GainTest : public BallMotionTest {
protected:
    static constexpr int kBuilds = 3;

    GainTest() {
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterBallComponents();
        RegisterTrackComponents();
        RegisterGainTextComponents();
        BallTemplates made = MakeBallTemplates(templates, GainCollider::MEASURE_PATH_BALL_TAG,
                                               [](Ball& ball) { ball.fastTimeScale = 2; });
        ballTemplates = made.levels;
        measureTemplate = made.measure;
    }

    // Builds the scene with the authored lap time of each build and lets gameplay begin at
    // build 0, as the game flow does.
    void Begin(const std::vector<float>& lapTimes, bool useMaxGPS = false) {
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        wallet = &scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        wallet->testMode = true;
        speedBar = &scene->CreateNode("SpeedBar").AddComponent<SpeedBarHandler>();

        LevelSets sets = MakeLevelSets(*scene, SetNames(1), [&](Node& setNode, int) {
            for (int b = 0; b < kBuilds; ++b) {
                Node& buildNode = setNode.CreateChild("Build " + std::to_string(b));
                Build& build = buildNode.AddComponent<Build>();
                build.firstGainLapTime = lapTimes[static_cast<std::size_t>(b)];
                const glm::vec3 start(100.0f * static_cast<float>(b), 10, 0);
                PathOwner& path = StraightPath(*scene, "Main " + std::to_string(b), start, start + glm::vec3(50, 0, 0));
                path.node().SetParent(&buildNode);
                build.pathsAndPiecesList.push_back({0, path, nullptr, {}, nullptr});
                const float multipliers[] = {1, 1.5f, 2};
                for (int i = 0; i < 3; ++i) {
                    const float x = start.x + 10.0f * static_cast<float>(i);
                    BuildPiece& piece = MakePiece(buildNode, "Piece" + std::to_string(i),
                                                  {{x + 2, 10, 0}, {x + 5, 10, 0}}, multipliers[i]);
                    build.piecesArray.emplace_back(piece);
                    build.pathsAndPiecesList[0].piecesArray.emplace_back(piece);
                }
                builds.push_back(&build);
            }
        });
        setManager = sets.manager;
        set = sets.sets[0];

        Node& ballsNode = scene->CreateNode("Balls");
        spawner = &ballsNode.AddComponent<BallSpawnManager>();
        spawner->ballTemplates = ballTemplates;
        spawner->measurePathBallTemplate = measureTemplate;
        spawner->speedBarHandler = speedBar;
        spawner->levelSetManager = setManager;
        spawner->maxBallsAllowed = 10;

        Node& ui = scene->CreateNode("Gameplay UI");
        panel = &ui.CreateChild("GPS Panel");
        gainText = &panel->CreateChild("GPS").AddComponent<Text>();
        gainText->text = "authored";
        totalPanel = &ui.CreateChild("Total Panel");
        totalText = &totalPanel->CreateChild("Total").AddComponent<Text>();
        totalText->text = "authored";
        gps = &ui.AddComponent<GainPerSecond>();
        gps->ballSpawnManager = spawner;
        gps->levelSetManager = setManager;
        gps->speedBarHandler = speedBar;
        gps->gainText = gainText;
        gps->gainPerSecondUI = *panel;
        accumulator = &ui.AddComponent<AccumulateBuildScore>();
        accumulator->useMaxGPS = useMaxGPS;
        accumulator->gainPerSecond = gps;
        accumulator->ballSpawnManager = spawner;
        accumulator->levelSetManager = setManager;
        accumulator->acumulatedBuildGps = totalText;
        accumulator->acumulatedBuildGpsUI = *totalPanel;
        scene->EndLoad();

        setManager->Initialize();
        Frames(1);
    }

    // Every build restores one Lvl1 ball (a new record's share); with this one the live balls
    // of the current build are worth 10 and 30.
    void AddBalls() { spawner->CreateBall(BallType::Lvl3, false, false); }
    // Frames of 1/60 s covering `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void NextBuild() {
        set->MoveToNextItem();
        Frames(1);
    }
    void PreviousBuild() {
        set->MoveToPreviousItem();
        Frames(1);
    }

    SaveFolder folder;
    Scene templates{"Templates", false};
    std::vector<Ref<Ball>> ballTemplates;
    Ball* measureTemplate = nullptr;

    ScoreManager* wallet = nullptr;
    SpeedBarHandler* speedBar = nullptr;
    LevelSetManager* setManager = nullptr;
    Set* set = nullptr;
    std::vector<Build*> builds;
    BallSpawnManager* spawner = nullptr;
    Node* panel = nullptr;
    Text* gainText = nullptr;
    Text* totalText = nullptr;
    Node* totalPanel = nullptr;
    GainPerSecond* gps = nullptr;
    AccumulateBuildScore* accumulator = nullptr;
};

}  // namespace rollworks::testing
