// A small game made in code with the interface's real control names: a set of three builds of
// four pieces on straight paths in front of the camera, a wallet, the purchase buttons paid by
// the pricing manager, the drag pad, the play area that taps fill the speed bar and drags turn
// the camera, the balls, and the tutorial when asked for. A player sees only the canvas and the
// camera. Each fixture that derives from it sets the few things it plays differently.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/MergeAnimate.h"
#include "game/core/SaveAndLoadManager.h"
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
#include "game/feedback/TutorialManager.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"
#include "track/TrackFixture.h"

namespace rollworks::testing {

// Builds a whole playable scene in code, so that a test can act through presses and drags and then
// check the game objects directly. The constructor registers the component types and makes the
// ball templates once, and `Start` then makes every node, wires the references between them, hands
// over the prices and initializes the set manager. Settings such as `testMoney`, `maxBalls`,
// `buildSpacing` and `levels` are read by `Start`, so they must be set before it. The pointers to
// controls and managers are null until `Start` has run, and a further `Start` points them at the
// newly made objects.
class PlaySceneFixture : public BallPhysicsTest {
protected:
    // Both `MakePlayBuild` calls and the price rows in `Levels` count up to this, so each build
    // has its own brick price.
    static constexpr int kBuilds = 3;
    // Pieces stand 10 apart on a path 40 long, so four fit; a fifth would span x 42 to 45, past
    // the path's end.
    static constexpr int kPieces = 4;

    // Registration comes before `MakeBallTemplates`, which needs the component types. The
    // `templates` scene is a member, so it already exists when this body runs.
    PlaySceneFixture() : BallPhysicsTest(kInterfaceEvents) {
        RegisterPathComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterBallComponents();
        RegisterTrackComponents();
        Input::SetScreenSize({1080, 1920});
        BallTemplates made = MakeBallTemplates(templates, "MeasurePathBall");
        ballTemplates = made.levels;
        measureTemplate = made.measure;
    }
    // The time scale is process-wide, so a test that slowed or sped up the game would otherwise
    // pass its scale on to the next one.
    void TearDown() override {
        BallPhysicsTest::TearDown();
        Time::SetTimeScale(1);
    }

    // `tutorial`: the first-time guide runs, as on a new save.
    void Start(bool tutorial = false) {
        // Everything up to `EndLoad` belongs to one load, which lets objects be wired to others
        // that are made later in this method.
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>().canSaveData = true;
        Node& walletNode = scene->CreateNode("Wallet");
        wallet = &walletNode.AddComponent<ScoreManager>();
        // With no `testMoney` the wallet's test mode is left alone, which is how a test gets to
        // play on with saved money.
        if (testMoney) {
            wallet->testMode = true;
            wallet->testScore = *testMoney;
        }
        Node& cameraNode = scene->CreateNode("Main Camera");
        cameraNode.SetWorldPosition({17, 1, 80});
        camera = &cameraNode.AddComponent<Camera>();

        // A second `Start` would otherwise leave pointers to the earlier builds in front of the
        // new ones, and `builds[0]` would be the wrong build.
        builds.clear();
        // One set name gives one set, matching the single level that `Levels` returns. The
        // callback adds the builds in order, so `builds[i]` is the build made with index i.
        LevelSets sets = MakeLevelSets(*scene, SetNames(1), [&](Node& setNode, int) {
            for (int b = 0; b < kBuilds; ++b) builds.push_back(&MakePlayBuild(setNode, b));
        });
        setManager = sets.manager;
        set = sets.sets[0];

        Node& planeNode = scene->CreateNode("Drag Plane");
        // The layer name must stay the same as the one in the pad's `hitlayer` below, or the pad's
        // mask would no longer include this plane.
        planeNode.SetLayer(Layers::Register("DragPlane"));
        BoxCollider& plane = planeNode.AddComponent<BoxCollider>();
        plane.SetSize({1000, 1000, 0.1f});

        Node& canvasNode = scene->CreateNode("GameplayCanvas");
        canvasNode.AddComponent<UiRect>();
        canvasNode.AddComponent<Canvas>();
        // First, so every other control is drawn over it.
        Node& tapNode = canvasNode.CreateChild("ScreenTapPanel");
        // Anchors at opposite corners with no size of their own stretch the panel over the whole
        // canvas, so a press that meets no other control lands here.
        UiRect& tapRect = tapNode.AddComponent<UiRect>();
        tapRect.anchorMin = {0, 0};
        tapRect.anchorMax = {1, 1};
        tapRect.sizeDelta = {0, 0};
        tapNode.AddComponent<Image>();
        ScreenTapManager& taps = scene->CreateNode("Taps").AddComponent<ScreenTapManager>();
        taps.screenTapPanel = &tapNode.AddComponent<Button>();
        // The turning panel shares its node with the tap button, so the same area serves both taps
        // and drags.
        GameplayInputPanel& turns = tapNode.AddComponent<GameplayInputPanel>();
        turns.panel = *tapNode.GetComponent<Image>();
        // The count is not reset by `Start`; a test that starts twice should compare it with an
        // earlier reading.
        turns.onCameraMoved.AddListener([this] { ++cameraTurns; });
        Node& barNode = MakeRect(canvasNode, "SpeedBar", {40, 1700});
        Image& barFill = *barNode.GetComponent<Image>();
        barFill.type = ImageType::Filled;
        // The bar is drawn over the tap panel, so as a raycast target it would swallow the taps
        // made on it.
        barFill.raycastTarget = false;
        speedBar = &scene->CreateNode("Speed").AddComponent<SpeedBarHandler>();
        speedBar->screenTapManager = taps;
        speedBar->speedBarImage = barFill;

        // Five controls 200 wide at steps of 220 run from 0 to 1080, the screen width set in the
        // constructor, with gaps of 20 between them. A sixth in this row would fall outside.
        addBalls = &MakeButton<IncreaseInteractableButton>(canvasNode, "AddBallButton", {0, 0});
        merge = &MakeButton<IncreaseInteractableButton>(canvasNode, "MergeButton", {220, 0});
        addBricks = &MakeButton<RangedInteractableButton>(canvasNode, "AddBrickButton", {440, 0});
        newBuild = &MakeButton<RangedInteractableButton>(canvasNode, "NewBuildButton", {660, 0});
        box = &MakeButton<NewBoxButton>(canvasNode, "NewBoxButton", {880, 0});
        wallet->scoreText = &MakeRect(canvasNode, "MoneyText", {440, 1700}).AddComponent<Text>();
        left = &MakeRect(canvasNode, "LeftArrowButton", {0, 800}).AddComponent<Button>();
        right = &MakeRect(canvasNode, "RightArrowButton", {880, 800}).AddComponent<Button>();

        Node& padNode = MakeRect(canvasNode, "DragPad", {440, 300});
        pad = &padNode.AddComponent<DragAndDropPad>();
        Node& spawn = scene->CreateNode("Pad Spawn");
        spawn.SetWorldPosition({17, -3, 60});
        pad->spawnTransform = spawn;
        pad->planeCollider = plane;
        pad->hitlayer = {"DragPlane", BuildPiece::RAYCASTED_BUILD_PIECE_LAYER};
        pad->distanceZ = 90;
        pad->pieceDragSmoothing = 1000;
        // The listener reads `pad` when the press comes, not now, so it acts on whichever pad the
        // fixture currently points at.
        padNode.AddComponent<PointerEventTrigger>()
            .AddEntry(PointerEventType::PointerDown)
            .callback.AddListener([this](PointerEventData&) { pad->ETR_GetCurrentPiece(); });
        // Set here and not beside the panel's other fields because the pad is made after the
        // panel.
        turns.dragAndDropPad = pad;

        Node& tutoNode = scene->CreateNode("Tutorial");
        TutorialManager& guide = tutoNode.AddComponent<TutorialManager>();
        // The guide is made and wired in either case; this flag alone tells a first-time start
        // from an ordinary one.
        guide.activateTuto = tutorial;
        guide.dragAndDropPad = pad;
        guide.buttons = {addBalls, merge, addBricks};
        guide.levelSetManager = setManager;
        guide.screenTapManager = taps;
        guide.tapToSpeedUp = Hint(canvasNode, "TapHint");
        guide.dragToHighlightedPiece = Hint(canvasNode, "DragHint");
        guide.swipeHand = Hint(canvasNode, "SwipeHint");
        guide.pointerFinger = Hint(canvasNode, "PointerFinger").AddComponent<UiRect>();
        guide.dragPad = spawn;
        guide.inputPanel = turns;

        Node& ballsNode = scene->CreateNode("Balls");
        spawner = &ballsNode.AddComponent<BallSpawnManager>();
        spawner->ballTemplates = ballTemplates;
        spawner->measurePathBallTemplate = measureTemplate;
        spawner->speedBarHandler = speedBar;
        spawner->levelSetManager = setManager;
        spawner->addBallsButton = addBalls;
        spawner->maxBallsAllowed = maxBalls;
        spawner->timeBetweenBallsSpawnAtTheBegining = 0.1f;
        Node& mergeNode = scene->CreateNode("Merging");
        MergeAnimate& animation = mergeNode.AddComponent<MergeAnimate>();
        animation.spawnManager = spawner;
        animation.mergeCenter = mergeNode.CreateChild("Centre");
        merger = &mergeNode.AddComponent<BallMergeManager>();
        merger->spawnManager = spawner;
        merger->mergeAnimate = animation;
        // The animation component is wired all the same, so a test can set this to true through
        // `merger` after `Start`.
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
        // Only these three buttons get their action here. The brick and box buttons are instead
        // handed to `bricks` and `showcase` as fields.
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

        // The prices are handed over after the load has ended and before `Initialize`, so they are
        // already in place when the set manager starts its set.
        pricing->GetButtonsDataFromTweaks(levels);
        pricing->SetNewBoxesPrices(std::make_shared<NewBoxesPrices>(std::vector<int>{5000, 25000}));
        setManager->Initialize();
    }

    // The prices of every purchase of the one set: `brick` and `build` are the starting prices of
    // a brick and of a new build, each build's bricks dearer by `brickStep`.
    static std::shared_ptr<LevelTweaks> Levels(MinWithMax brick, int brickStep, MinWithMax build, StartAndIncrease ball,
                                               StartAndIncrease mergePrice) {
        LevelDataSo level;
        // With a brick of {20, 120} and a step of 10, the three builds get {20, 120}, {30, 130}
        // and {40, 140}: both ends of the range move together.
        for (int b = 0; b < kBuilds; ++b)
            level.setPieceBuilds.push_back({{brick.min + brickStep * b, brick.max + brickStep * b}});
        level.newBuild = build;
        level.addBalls = ball;
        level.merge = mergePrice;
        return std::make_shared<LevelTweaks>(std::vector<LevelDataSo>{level});
    }

    Build& MakePlayBuild(Node& setNode, int index) {
        Node& node = setNode.CreateChild("Build " + std::to_string(index));
        Build& build = node.AddComponent<Build>();
        build.firstGainLapTime = 4;
        // A spacing of 30 puts the builds at z 0, -30 and -60, each farther from the camera, which
        // stands at z 80.
        const float z = -buildSpacing * static_cast<float>(index);
        PathOwner& path = StraightPath(*scene, "Main", {0, 0, z}, {40, 0, z});
        // The path is made in the scene and then moved under its build, so that it is shown and
        // hidden along with it.
        path.node().SetParent(&node);
        Node& end = node.CreateChild("End");
        end.AddComponent<BoxCollider>().SetTrigger(true);
        EndPathCollider& endVolume = end.AddComponent<EndPathCollider>();
        // The path entry starts without pieces; the loop below fills it.
        build.pathsAndPiecesList.push_back({0, path, endVolume, {}, nullptr});
        for (int i = 0; i < kPieces; ++i) {
            // The pieces take x 2 to 5, 12 to 15, 22 to 25 and 32 to 35, one unit above the path.
            const float x = 10.0f * static_cast<float>(i);
            BuildPiece& piece = MakePiece(node, "Piece" + std::to_string(i), {{x + 2, 1, z}, {x + 5, 1, z}});
            build.piecesArray.emplace_back(piece);
            // Each piece goes into the build's own list and into that of its only path, in the
            // same order, so an index means the same piece in both.
            build.pathsAndPiecesList[0].piecesArray.emplace_back(piece);
        }
        return build;
    }

    // A hint the tutorial shows: drawn, but never in the way of a tap.
    static Node& Hint(Node& canvas, const std::string& name) {
        Node& hint = canvas.CreateChild(name);
        hint.AddComponent<UiRect>();
        hint.AddComponent<Image>().raycastTarget = false;
        // Hints start hidden, so one is seen only once something activates it.
        hint.SetActive(false);
        return hint;
    }

    // Anchor and pivot share the same corner, so `corner` is where the square begins: {220, 0}
    // covers 220 to 420 across. Later children are drawn over earlier ones, so the order of calls
    // matters where controls overlap.
    Node& MakeRect(Node& parent, const std::string& name, glm::vec2 corner) {
        Node& node = parent.CreateChild(name);
        UiRect& rect = node.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = corner;
        rect.sizeDelta = {200, 200};
        // The money node receives a Text from `Start` instead. The check goes by name, so renaming
        // that node would give it an Image as well.
        if (name != "MoneyText") node.AddComponent<Image>();
        return node;
    }
    template <class T>
    T& MakeButton(Node& canvas, const std::string& name, glm::vec2 corner) {
        // `T` must have `button` and `priceText` fields. The clickable Button sits on the same
        // node as `T` and uses the area and Image that `MakeRect` made.
        Node& node = MakeRect(canvas, name, corner);
        T& button = node.AddComponent<T>();
        button.button = &node.AddComponent<Button>();
        button.priceText = &node.CreateChild("Price").AddComponent<Text>();
        return button;
    }

    // What the deriving fixture may set before `Start`.
    // The wallet's money at every start, or the saved money when none is given.
    std::optional<float> testMoney = 400.0f;
    int maxBalls = 6;
    // Builds 0 apart: all at the same place in front of the camera (only the current one shows).
    float buildSpacing = 0;
    // The starting prices of 20, 150, 15 and 30 are each within the default 400 in the wallet,
    // while the first box at 5000 is not.
    std::shared_ptr<LevelTweaks> levels = Levels({20, 120}, 10, {150, 500}, {15, 10}, {30, 10});

    // Made with the fixture, before any `Start`, so the save manager never meets another test's
    // file. Starts within one test share the folder, which lets a later one find what an earlier
    // one saved.
    SaveFolder folder;
    // Kept apart from the played scene, so the templates made in the constructor serve every
    // `Start`. Declared before `ballTemplates`, it is destroyed after the references to its balls.
    Scene templates{"Templates", false};
    std::vector<Ref<Ball>> ballTemplates;
    Ball* measureTemplate = nullptr;
    // Bound to the base class's systems, which are constructed before this member.
    UiEventSystem& events = systems.events();
    // This pointer and those below do not own their objects, which belong to nodes of the scene;
    // do not use them once that scene is gone.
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
    int cameraTurns = 0;
};

}  // namespace rollworks::testing
