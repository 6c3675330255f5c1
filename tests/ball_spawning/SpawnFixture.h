// A gameplay scene as the ball tests need it: the save manager and wallet, one set of builds,
// each with its own straight main path, ball templates of every level kept out of the scene, the
// speed bar, the add-balls button, the spawn manager, the merge manager with its animation, the
// effect registry and a main camera. Saved ball counts are seeded before the scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ball_motion/BallMotionFixture.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/balls/BallComponents.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/feedback/FXManager.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/Build.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

class SpawnTest : public BallPhysicsTest {
protected:
    static constexpr float kInterval = 0.5f;  // timeBetweenBallsSpawnAtTheBegining
    static constexpr int kBuilds = 3;

    SpawnTest() {
        // Copies of the templates are made through the registered component types.
        RegisterPhysicsComponents();
        RegisterBallComponents();
        BallTemplates made = MakeBallTemplates(templates, "MeasurePathBall");
        ballTemplates = made.levels;
        measureTemplate = made.measure;
    }

    // The saved balls of build `build` of the first set.
    static void Seed(int build, const BallCountMap& counts) {
        SaveAndLoadManager::saveData = true;
        *SaveAndLoadManager::LoadBallData(0, build, 1, kBuilds) = counts;
    }
    static BallCountMap Saved(int build) { return *SaveAndLoadManager::LoadBallData(0, build, 1, kBuilds); }

    // Builds the scene and lets gameplay begin at build 0, as the game flow does. `beforeStart`
    // runs once every component is in place, before any hook.
    void Begin(int maxBalls = 10, bool animate = false, const std::function<void()>& beforeStart = {}) {
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        ScoreManager& wallet = scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        wallet.testMode = true;
        Node& cameraNode = scene->CreateNode("Camera");
        cameraNode.SetWorldPosition({0, 5, 30});
        cameraNode.AddComponent<Camera>();
        speedBar = &scene->CreateNode("SpeedBar").AddComponent<SpeedBarHandler>();

        Node& buttonNode = scene->CreateNode("AddBalls");
        Button& control = buttonNode.AddComponent<Button>();
        addBalls = &buttonNode.AddComponent<IncreaseInteractableButton>();
        addBalls->button = control;

        Node& effects = scene->CreateNode("Effects");
        Node& effect = effects.CreateChild("NewBall");
        effect.SetActive(false);
        newBallEffect = &effect;
        effects.AddComponent<FXManager>().effects = {{"NewBallEffect", effect}};

        LevelSets sets = MakeLevelSets(*scene, SetNames(1), [&](Node& setNode, int) {
            for (int b = 0; b < kBuilds; ++b) {
                Node& buildNode = setNode.CreateChild("Build " + std::to_string(b));
                Build& build = buildNode.AddComponent<Build>();
                const glm::vec3 start(100.0f * static_cast<float>(b), 10, 0);
                PathOwner& path = StraightPath(*scene, "Main " + std::to_string(b), start, start + glm::vec3(50, 0, 0));
                path.node().SetParent(&buildNode);
                build.pathsAndPiecesList.push_back({0, path, nullptr, {}, nullptr});
                spawnPoints.push_back(start);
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
        spawner->addBallsButton = addBalls;
        spawner->maxBallsAllowed = maxBalls;
        spawner->timeBetweenBallsSpawnAtTheBegining = kInterval;

        Node& mergeNode = scene->CreateNode("Merge");
        animation = &mergeNode.AddComponent<MergeAnimate>();
        animation->spawnManager = spawner;
        animation->mergeCenter = mergeNode.CreateChild("Centre");
        animation->flyToSwirlDuration = 0.5f;
        animation->rotateDuration = 1;
        animation->rotateSpeed = 360;
        animation->radiusFromCenter = 2;
        merger = &mergeNode.AddComponent<BallMergeManager>();
        merger->spawnManager = spawner;
        merger->mergeAnimate = animation;
        merger->animate = animate;
        merger->onCanMergeChanged.AddListener([this](bool v) { reports.push_back(v); });
        ListenToSpawner();
        if (beforeStart) beforeStart();
        scene->EndLoad();

        setManager->Initialize();
        Frames(1);
    }

    // Frames of 1/60 s covering `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Moves to the next build and waits out the set's deactivation delay.
    void NextBuild() {
        set->MoveToNextItem();
        Frames(1);
    }
    void PreviousBuild() {
        set->MoveToPreviousItem();
        Frames(1);
    }

    // What the spawn manager and the animation announce, as text, with the scaled and real
    // time of each announcement.
    struct Heard {
        std::string what;
        double at;
        double realAt;
    };
    void Log(std::string what) { heard.push_back({std::move(what), Time::Now(), Time::RealNow()}); }
    std::vector<std::string> Said() const {
        std::vector<std::string> said;
        for (const Heard& h : heard) said.push_back(h.what);
        return said;
    }
    // The announcements that start with `prefix`.
    std::vector<Heard> HeardOf(const std::string& prefix) const {
        std::vector<Heard> found;
        for (const Heard& h : heard)
            if (h.what.rfind(prefix, 0) == 0) found.push_back(h);
        return found;
    }

    void ListenToSpawner() {
        spawner->onBallSpawned.AddListener([this](Ball* ball, bool loading) {
            Log("spawned " + std::string(BallTypeName(ball->GetBallType())) + (loading ? " loading" : ""));
            spawnedAt.push_back(ball->node().worldPosition());
            spawnedLinked.push_back(ball->speedBarHandler == speedBar && ball->node().parent() == &spawner->node());
        });
        spawner->onBallDestroyed.AddListener(
            [this](Ball* ball) { Log("destroyed " + std::string(BallTypeName(ball->GetBallType()))); });
        spawner->onAllBallsDestroyed.AddListener([this](int build) {
            Log("all destroyed " + std::to_string(build) + " with " + std::to_string(spawner->ballList.size()) +
                " live");
        });
        spawner->onBallsFinishedSpawn.AddListener([this](bool v) { Log(v ? "ready" : "restoring"); });
        animation->onAnimationDone.AddListener([this] { Log("animation done"); });
    }

    std::vector<BallType> LiveLevels() const {
        std::vector<BallType> levels;
        for (const Ref<Ball>& ball : spawner->ballList)
            if (ball) levels.push_back(ball->GetBallType());
        return levels;
    }

    SaveFolder folder;
    Scene templates{"Templates", false};
    std::vector<Ref<Ball>> ballTemplates;
    Ball* measureTemplate = nullptr;
    std::vector<glm::vec3> spawnPoints;  // vertex 0 of each build's main path

    SpeedBarHandler* speedBar = nullptr;
    IncreaseInteractableButton* addBalls = nullptr;
    Node* newBallEffect = nullptr;
    LevelSetManager* setManager = nullptr;
    Set* set = nullptr;
    BallSpawnManager* spawner = nullptr;
    MergeAnimate* animation = nullptr;
    BallMergeManager* merger = nullptr;
    std::vector<bool> reports;  // every onCanMergeChanged
    std::vector<Heard> heard;
    std::vector<glm::vec3> spawnedAt;  // where each announced ball stood when announced
    std::vector<bool> spawnedLinked;   // linked to the speed bar and a child of the spawn manager
};

}  // namespace rollworks::testing
