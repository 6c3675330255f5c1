// A player's session through the interface on a set of three builds of four pieces: taps on the
// purchase buttons and drags from the pad to the highlighted copy buy balls, merge them, place
// every brick of build 0 and unlock build 1; the arrows browse back and forth; then the game is
// closed and started again from the saved file, and everything bought is where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ball_motion/BallMotionFixture.h"
#include "engine/core/Layers.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/balls/BallComponents.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/AccumulateBuildScore.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/ButtonShowcaseInteractionManager.h"
#include "game/economy/GainPerSecond.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/LevelTweaks.h"
#include "game/economy/MergeButtonHandler.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/NewBoxesPrices.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/EndPathCollider.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "game/track/TrackComponents.h"
#include "support/SaveFolder.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {
namespace {

constexpr int kBuilds = 3;
constexpr int kPieces = 4;

class EconomyPlayTest : public BallPhysicsTest {
protected:
    EconomyPlayTest() {
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterBallComponents();
        RegisterTrackComponents();
        Input::SetScreenSize({1080, 1920});
        loop.AddSystem(events);
        for (int level = 0; level < kBallTypeCount; ++level) {
            Ball& ball = MakeBall(templates, {0, 0, 0}, 10 * (level + 1), "Ball Lvl" + std::to_string(level + 1));
            ball.typeHandler->ballType = static_cast<BallType>(level);
            ballTemplates.emplace_back(ball);
        }
        Ball& measure = MakeBall(templates, {0, 0, 0}, 0, "Measure Ball");
        measure.node().SetTag("MeasurePathBall");
        measureTemplate = &measure;
    }
    void TearDown() override {
        BallPhysicsTest::TearDown();
        loop.RemoveSystem(events);
    }

    // The game scene, built the same way on every start.
    void Start() {
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>().canSaveData = true;
        wallet = &scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        Node& cameraNode = scene->CreateNode("Main Camera");
        cameraNode.SetWorldPosition({17, 1, 80});
        camera = &cameraNode.AddComponent<Camera>();
        speedBar = &scene->CreateNode("SpeedBar").AddComponent<SpeedBarHandler>();

        Node& sets = scene->CreateNode("Sets");
        setManager = &sets.AddComponent<LevelSetManager>();
        setManager->getItemsFromChildren = true;
        setManager->initOnStart = false;
        Node& setNode = sets.CreateChild("Set 0");
        setNode.SetActive(false);
        set = &setNode.AddComponent<Set>();
        set->getItemsFromChildren = true;
        builds.clear();
        for (int b = 0; b < kBuilds; ++b) builds.push_back(MakePlayBuild(setNode, b));

        Node& planeNode = scene->CreateNode("Drag Plane");
        planeNode.SetLayer(Layers::Register("DragPlane"));
        BoxCollider& plane = planeNode.AddComponent<BoxCollider>();
        plane.SetSize({1000, 1000, 0.1f});

        Node& canvasNode = scene->CreateNode("Canvas");
        canvasNode.AddComponent<UiRect>();
        canvasNode.AddComponent<Canvas>();
        addBalls = &MakeButton<IncreaseInteractableButton>(canvasNode, "AddBalls", {0, 0});
        merge = &MakeButton<IncreaseInteractableButton>(canvasNode, "Merge", {200, 0});
        addBricks = &MakeButton<RangedInteractableButton>(canvasNode, "AddBricks", {400, 0});
        newBuild = &MakeButton<RangedInteractableButton>(canvasNode, "NewBuild", {600, 0});
        box = &MakeButton<NewBoxButton>(canvasNode, "NewBox", {800, 0});
        left = &MakeRect(canvasNode, "Left", {0, 800}).AddComponent<Button>();
        right = &MakeRect(canvasNode, "Right", {880, 800}).AddComponent<Button>();

        Node& padNode = MakeRect(canvasNode, "Pad", {440, 300});
        pad = &padNode.AddComponent<DragAndDropPad>();
        Node& spawn = scene->CreateNode("Pad Spawn");
        spawn.SetWorldPosition({17, -3, 60});
        pad->spawnTransform = spawn;
        pad->planeCollider = plane;
        pad->hitlayer = {"DragPlane", BuildPiece::RAYCASTED_BUILD_PIECE_LAYER};
        pad->distanceZ = 90;
        pad->pieceDragSmoothing = 1000;
        padNode.AddComponent<PointerEventTrigger>()
            .AddEntry(PointerEventType::PointerDown)
            .callback.AddListener([this](PointerEventData&) { pad->ETR_GetCurrentPiece(); });

        Node& ballsNode = scene->CreateNode("Balls");
        spawner = &ballsNode.AddComponent<BallSpawnManager>();
        spawner->ballTemplates = ballTemplates;
        spawner->measurePathBallTemplate = measureTemplate;
        spawner->speedBarHandler = speedBar;
        spawner->levelSetManager = setManager;
        spawner->addBallsButton = addBalls;
        spawner->maxBallsAllowed = 10;
        spawner->timeBetweenBallsSpawnAtTheBegining = 0.1f;
        Node& mergeNode = scene->CreateNode("Merging");
        MergeAnimate& animation = mergeNode.AddComponent<MergeAnimate>();
        animation.spawnManager = spawner;
        animation.mergeCenter = mergeNode.CreateChild("Centre");
        merger = &mergeNode.AddComponent<BallMergeManager>();
        merger->spawnManager = spawner;
        merger->mergeAnimate = animation;
        merger->animate = false;

        Node& handlers = scene->CreateNode("Handlers");
        bricks = &handlers.AddComponent<AddBricksButtonHandler>();
        bricks->dragAndDropPad = pad;
        bricks->addBricksButton = addBricks;
        bricks->levelSetManager = setManager;
        bricks->skipDragAndDrop = false;
        bricks->arrowButtons = {left, right};
        showcase = &handlers.AddComponent<ButtonShowcaseInteractionManager>();
        showcase->leftButton = left;
        showcase->rightButton = right;
        showcase->newBuildButton = newBuild;
        showcase->newBoxButton = box;
        showcase->addBricksButtonHandler = bricks;
        showcase->levelSetManager = setManager;
        MergeButtonHandler& mergeHandler = handlers.AddComponent<MergeButtonHandler>();
        mergeHandler.ballMergeManager = merger;
        mergeHandler.mergeButton = merge;
        newBuild->onInteract.AddPersistentListener([this] { showcase->BTN_UnlockNewBuild(); });
        addBalls->onInteract.AddPersistentListener([this] { spawner->BE_SpawnBall(); });
        merge->onInteract.AddPersistentListener([this] { merger->BTN_Merge(); });

        Node& ui = scene->CreateNode("Income");
        gain = &ui.AddComponent<GainPerSecond>();
        gain->ballSpawnManager = spawner;
        gain->levelSetManager = setManager;
        gain->speedBarHandler = speedBar;
        gain->gainText = ui.CreateChild("Gps").AddComponent<Text>();
        gain->gainPerSecondUI = ui.CreateChild("Panel");
        AccumulateBuildScore& total = ui.AddComponent<AccumulateBuildScore>();
        total.useMaxGPS = true;
        total.gainPerSecond = gain;
        total.ballSpawnManager = spawner;
        total.levelSetManager = setManager;
        total.acumulatedBuildGps = ui.CreateChild("Total").AddComponent<Text>();

        pricing = &scene->CreateNode("Pricing").AddComponent<ButtonPricingManager>();
        pricing->levelSetManager = setManager;
        pricing->addBallsButton = addBalls;
        pricing->mergeButton = merge;
        pricing->addBricksButton = addBricks;
        pricing->newBuildButton = newBuild;
        pricing->newBoxeButton = box;
        pricing->scoreManager = wallet;
        scene->EndLoad();

        pricing->GetButtonsDataFromTweaks(Levels());
        pricing->SetNewBoxesPrices(std::make_shared<NewBoxesPrices>(std::vector<int>{5000, 25000}));
        setManager->Initialize();
    }

    // Prices that grow with every purchase, so a restored price shows it was kept.
    static std::shared_ptr<LevelTweaks> Levels() {
        LevelDataSo level;
        for (int b = 0; b < kBuilds; ++b) level.setPieceBuilds.push_back({{10 + b, 100 + b}});
        level.newBuild = {50, 500};
        level.addBalls = {5, 2};
        level.merge = {7, 3};
        return std::make_shared<LevelTweaks>(std::vector<LevelDataSo>{level});
    }

    Build* MakePlayBuild(Node& setNode, int index) {
        Node& node = setNode.CreateChild("Build " + std::to_string(index));
        Build& build = node.AddComponent<Build>();
        build.firstGainLapTime = 4;
        const float z = -40.0f * static_cast<float>(index);
        PathOwner& path = StraightPath(*scene, "Main", {0, 0, z}, {40, 0, z});
        path.node().SetParent(&node);
        Node& end = node.CreateChild("End");
        end.AddComponent<BoxCollider>().SetTrigger(true);
        EndPathCollider& endVolume = end.AddComponent<EndPathCollider>();
        build.pathsAndPiecesList.push_back({0, path, endVolume, {}, nullptr});
        for (int i = 0; i < kPieces; ++i) {
            const float x = 10.0f * static_cast<float>(i);
            BuildPiece& piece = MakePiece(node, "Piece" + std::to_string(i), {{x + 2, 1, z}, {x + 5, 1, z}});
            build.piecesArray.emplace_back(piece);
            build.pathsAndPiecesList[0].piecesArray.emplace_back(piece);
        }
        return &build;
    }

    Node& MakeRect(Node& parent, const std::string& name, glm::vec2 corner) {
        Node& node = parent.CreateChild(name);
        UiRect& rect = node.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = {200, 200};
        node.AddComponent<Image>();
        return node;
    }
    template <class T>
    T& MakeButton(Node& canvas, const std::string& name, glm::vec2 corner) {
        Node& node = MakeRect(canvas, name, corner);
        T& button = node.AddComponent<T>();
        button.button = &node.AddComponent<Button>();
        button.priceText = &node.CreateChild("Price").AddComponent<Text>();
        return button;
    }

    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static glm::vec2 Centre(const Node& control) {
        const UiRect* rect = control.GetComponent<UiRect>();
        return rect->anchoredPosition + rect->sizeDelta * 0.5f;
    }
    void Tap(const Node& control) {
        input.PointerDown(Centre(control));
        Frames(1);
        input.PointerUp(Centre(control));
        Wait(0.3f);
    }
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world, Input::ScreenSize());
        return {p.x, p.y};
    }
    // Down on the pad, along the way in a few steps, and up over the highlighted copy.
    void DragToHighlighted() {
        const BuildPiece* target = pad->highlightedPiece.get();
        ASSERT_NE(target, nullptr);
        const glm::vec2 from = Centre(*scene->Find("Canvas/Pad"));
        const glm::vec2 to = Screen(target->node().Find("Frag0")->worldPosition());
        input.PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            input.PointerMove(from + (to - from) * (static_cast<float>(step) / 4.0f));
            Frames(1);
        }
        input.PointerUp(to);
        Wait(0.5f);
    }

    std::map<int, int> LiveCounts() const {
        std::map<int, int> counts;
        for (const Ref<Ball>& ball : spawner->ballList)
            if (ball) ++counts[static_cast<int>(ball->GetBallType())];
        return counts;
    }
    struct Snapshot {
        std::vector<int> pieces;
        std::map<int, int> balls;
        int ballsCount, mergeCount, build;
        float money;
        std::vector<float> prices;
        std::vector<float> incomes;
    };
    Snapshot Take() const {
        Snapshot s{};
        for (int b = 0; b < kBuilds; ++b) s.pieces.push_back(SaveAndLoadManager::LoadBuildPieceIndex(0, b, 1, kBuilds));
        s.balls = LiveCounts();
        s.ballsCount = spawner->ballCount;
        s.mergeCount = SaveAndLoadManager::LoadMergeCount();
        s.build = setManager->GetCurrentItem()->GetCurrentItemIndex();
        s.money = wallet->GetScore();
        s.prices = {addBalls->currentPrice, merge->currentPrice, addBricks->currentPrice, newBuild->currentPrice};
        s.incomes = *SaveAndLoadManager::LoadAccumulatedScoreList();
        return s;
    }

    SaveFolder folder;
    Scene templates{"Templates", false};
    std::vector<Ref<Ball>> ballTemplates;
    Ball* measureTemplate = nullptr;
    UiEventSystem events;
    ScoreManager* wallet = nullptr;
    Camera* camera = nullptr;
    SpeedBarHandler* speedBar = nullptr;
    LevelSetManager* setManager = nullptr;
    Set* set = nullptr;
    std::vector<Build*> builds;
    IncreaseInteractableButton* addBalls = nullptr;
    IncreaseInteractableButton* merge = nullptr;
    RangedInteractableButton* addBricks = nullptr;
    RangedInteractableButton* newBuild = nullptr;
    NewBoxButton* box = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    DragAndDropPad* pad = nullptr;
    BallSpawnManager* spawner = nullptr;
    BallMergeManager* merger = nullptr;
    AddBricksButtonHandler* bricks = nullptr;
    ButtonShowcaseInteractionManager* showcase = nullptr;
    GainPerSecond* gain = nullptr;
    ButtonPricingManager* pricing = nullptr;
};

TEST_F(EconomyPlayTest, APlayersPurchasesSurviveARestart) {
    Start();
    Wait(0.5f);
    wallet->SetScore(1000000);
    wallet->IncreaseScore(0);
    Frames(1);

    for (int i = 0; i < 3; ++i) Tap(addBalls->node());
    EXPECT_EQ(spawner->ballCount, 4);  // the free first ball and three bought
    Tap(merge->node());
    EXPECT_EQ(LiveCounts(), (std::map<int, int>{{0, 2}, {1, 1}}));

    for (int piece = builds[0]->GetBuildPieceIndex() + 1; piece < kPieces; ++piece) {
        Tap(addBricks->node());
        DragToHighlighted();
    }
    EXPECT_EQ(builds[0]->GetBuildPieceIndex() + 1, kPieces);
    ASSERT_TRUE(newBuild->node().activeInHierarchy());
    Tap(newBuild->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 1);
    Tap(left->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 0);
    Tap(right->node());
    EXPECT_EQ(setManager->GetCurrentItem()->GetCurrentItemIndex(), 1);
    Tap(left->node());
    Wait(1);
    const Snapshot before = Take();
    EXPECT_EQ(before.pieces, (std::vector<int>{kPieces - 1, 0, 0}));
    EXPECT_EQ(before.mergeCount, 1);
    EXPECT_EQ(before.build, 0);
    EXPECT_EQ(before.prices, (std::vector<float>{40, 21, 100, 275}));  // every button bought from
    EXPECT_FALSE(before.incomes.empty());

    scene->Unload();
    ASSERT_NE(SaveFolder::ReadBack(), nullptr);
    SaveFolder::ResetSaveState();
    Start();
    // Read before a restored ball can reach a gate and earn.
    EXPECT_FLOAT_EQ(wallet->GetScore(), before.money);
    Wait(1);
    const Snapshot after = Take();
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.balls, before.balls);
    EXPECT_EQ(after.ballsCount, before.ballsCount);
    EXPECT_EQ(after.mergeCount, before.mergeCount);
    EXPECT_EQ(after.build, before.build);
    EXPECT_EQ(after.prices, before.prices);
    EXPECT_EQ(after.incomes, before.incomes);
}

}  // namespace
}  // namespace rollworks::testing
