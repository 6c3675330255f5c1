// The authored game scene: it loads with every template it names and its switches set for
// play, its tables hold every cue the code plays, the balance data covers every set and build,
// the displays and grids fit the largest set; and it plays: a first launch through the
// tutorial's first purchase, a return visit framed on its build, bricks dragged onto their
// places up to the next build, a merge, taps that speed the balls up, and the next set.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/SignalBindings.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/balls/BallMergeManager.h"
#include "game/balls/BallSpawnManager.h"
#include "game/balls/BallTypeHandler.h"
#include "game/core/LocalClock.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/AddBricksButtonHandler.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/InteractableButton.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/economy/TweakablesManager.h"
#include "game/economy/TweakablesSO.h"
#include "game/economy/WelcomeBack.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FXManager.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/feedback/TutorialManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/SpeedBarHandler.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

// Builds per set as the scene lays them out, by set index.
std::vector<int> BuildsPerSet(const LevelSetManager& sets) {
    std::vector<int> counts;
    for (const auto& child : sets.node().children()) {
        std::vector<Build*> builds;
        child->GetComponentsInChildren(builds, true);
        counts.push_back(static_cast<int>(builds.size()));
    }
    return counts;
}

int LargestSet(const LevelSetManager& sets) {
    const std::vector<int> counts = BuildsPerSet(sets);
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

// The main camera frames `build` in the room the speed bar leaves on the screen's left: its
// centre a little to the right of the screen's middle, and at about half the height.
void ExpectFramed(const Build& build, const char* when) {
    const glm::vec2 screen = Input::ScreenSize();
    const glm::vec3 centre =
        Camera::Main()->WorldToScreenPoint(build.GetBuildCenterTransform()->worldPosition(), screen);
    EXPECT_GT(centre.x, screen.x / 2) << when;
    EXPECT_LT(centre.x, screen.x * 0.6f) << when;
    EXPECT_NEAR(centre.y, screen.y / 2, screen.y * 0.1f) << when;
}

TEST_F(GameSceneTest, LoadsWithTheSwitchesSetForPlay) {
    ASSERT_TRUE(Load());
    const auto* save = scene->FindFirst<SaveAndLoadManager>(true);
    const auto* wallet = scene->FindFirst<ScoreManager>(true);
    const auto* flow = scene->FindFirst<GameFlowManager>(true);
    const auto* bricks = scene->FindFirst<AddBricksButtonHandler>(true);
    const auto* tutorial = scene->FindFirst<TutorialManager>(true);
    const auto* tweakables = scene->FindFirst<TweakablesManager>(true);
    const auto* merger = scene->FindFirst<BallMergeManager>(true);
    ASSERT_TRUE(save && wallet && flow && bricks && tutorial && tweakables && merger);
    EXPECT_TRUE(save->canSaveData);
    EXPECT_FALSE(wallet->testMode);
    EXPECT_FALSE(flow->skipUnboxingPhase);
    EXPECT_FALSE(bricks->skipDragAndDrop);
    EXPECT_TRUE(tutorial->activateTuto);
    EXPECT_TRUE(tweakables->loadSavedTweakableValues);
    EXPECT_TRUE(merger->animate);
    // The purchases whose actions only scene data binds, the new box leading to the next set.
    const std::pair<const char*, const char*> actions[] = {{"AddBallButton", "BE_SpawnBall"},
                                                           {"MergeButton", "BTN_Merge"},
                                                           {"NewBuildButton", "BTN_UnlockNewBuild"},
                                                           {"NewBoxButton", "MoveToNextItem"}};
    for (const auto& [button, method] : actions) {
        Node* node = Named(button);
        ASSERT_NE(node, nullptr) << button;
        const Component* purchase = node->GetComponent<InteractableButton>();
        if (!purchase) purchase = node->GetComponent<NewBoxButton>();
        ASSERT_NE(purchase, nullptr) << button;
        const std::vector<SignalBinding>* bindings = SignalBindings::Of(*purchase);
        ASSERT_NE(bindings, nullptr) << button;
        EXPECT_TRUE(std::any_of(
            bindings->begin(), bindings->end(),
            [&](const SignalBinding& b) { return b.signalField == "onInteract" && b.method == method && b.target; }))
            << button << " runs " << method;
    }
    const auto* box = Named("NewBoxButton")->GetComponent<NewBoxButton>();
    EXPECT_EQ(dynamic_cast<const LevelSetManager*>(SignalBindings::Of(*box)->front().target.get()),
              scene->FindFirst<LevelSetManager>(true));
    EXPECT_EQ(scene->FindAll<LevelSetManager>(true).size(), 1u);
    EXPECT_EQ(scene->FindFirst<LevelSetManager>(true)->node().children().size(), 3u) << "three sets";
}

TEST_F(GameSceneTest, EveryBallLevelHasItsOwnNumberedTemplate) {
    ASSERT_TRUE(Load());
    const auto* spawner = scene->FindFirst<BallSpawnManager>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->ballTemplates.size(), static_cast<std::size_t>(kBallTypeCount));
    std::set<std::string> looks;
    for (int level = 0; level < kBallTypeCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const Ball* ball = spawner->ballTemplates[static_cast<std::size_t>(level)].get();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->typeHandler);
        EXPECT_EQ(static_cast<int>(ball->typeHandler->GetBallType()), level);
        const auto* collider = ball->node().GetComponent<SphereCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FLOAT_EQ(collider->radius() * ball->node().localScale().x, 0.25f);
        const auto* label = ball->node().GetComponentInChildren<TextLabel>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, std::to_string(level + 1));
        EXPECT_TRUE(ball->ballTrail) << "merges draw a trail";
        const auto* body = ball->node().GetComponentInChildren<MeshRenderer>(true);
        ASSERT_NE(body, nullptr);
        ASSERT_FALSE(body->materials.empty());
        looks.insert(body->materials[0]);
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(kBallTypeCount)) << "every level looks different";
    const Ball* measure = spawner->measurePathBallTemplate.get();
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->node().tag(), "MeasurePathBall");
    EXPECT_EQ(measure->node().GetComponentInChildren<MeshRenderer>(true), nullptr) << "the measuring ball is unseen";
}

TEST_F(GameSceneTest, EveryCueIsInItsTable) {
    ASSERT_TRUE(Load());
    const auto* audio = scene->FindFirst<AudioManager>(true);
    const auto* fx = scene->FindFirst<FXManager>(true);
    const auto* vibrations = scene->FindFirst<VibrationsManager>(true);
    ASSERT_TRUE(audio && fx && vibrations);
    for (const char* cue :
         {"ButtonPress", "NewBuild", "Merge", "SpecialPiece", "DropBox", "BringKnife", "KnifeCutting"}) {
        const auto found =
            std::find_if(audio->sounds.begin(), audio->sounds.end(), [&](const Sound& s) { return s.name == cue; });
        ASSERT_NE(found, audio->sounds.end()) << cue;
        EXPECT_EQ(found->clip, std::string("sounds/") + cue + ".wav");
        EXPECT_EQ(found->loop, std::string(cue) == "KnifeCutting") << cue << ": only the knife's cutting loops";
    }
    for (const char* cue : {"NewBallEffect", "BlastEffect"}) {
        const auto found =
            std::find_if(fx->effects.begin(), fx->effects.end(), [&](const FX& e) { return e.name == cue; });
        ASSERT_NE(found, fx->effects.end()) << cue;
        ASSERT_TRUE(found->effect) << cue;
        EXPECT_NE(found->effect->GetComponentInChildren<ParticleEmitter>(true), nullptr) << cue;
    }
    for (const char* cue : {"BallPass", "ButtonPress", "KnifeCutting"}) {
        const auto found = std::find_if(vibrations->vibrationsArray.begin(), vibrations->vibrationsArray.end(),
                                        [&](const Vibration& v) { return v.name == cue; });
        ASSERT_NE(found, vibrations->vibrationsArray.end()) << cue;
        EXPECT_NE(found->type, HapticType::None) << cue;
    }
}

TEST_F(GameSceneTest, BalanceDataCoversEverySetAndBuild) {
    ASSERT_TRUE(Load());
    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    ASSERT_NE(sets, nullptr);
    TweakablesSO data;
    SceneFileError error;
    ASSERT_TRUE(DataAssetFile::Load(DataAssetFile::Resolve(scene->FindFirst<TweakablesManager>(true)->tweakablesSO),
                                    data, error))
        << error.ToString();
    const std::vector<int> builds = BuildsPerSet(*sets);
    const auto& levels = data.levelTweaks.LevelInGame();
    ASSERT_EQ(levels.size(), builds.size()) << "one level record per set";
    EXPECT_EQ(data.newBoxesPrices.NewBoxesPricing().size(), builds.size()) << "one box price per set";
    for (std::size_t s = 0; s < builds.size(); ++s) {
        EXPECT_GT(builds[s], 0) << "set " << s + 1 << " has builds";
        EXPECT_EQ(levels[s].setPieceBuilds.size(), static_cast<std::size_t>(builds[s])) << "set " << s + 1;
    }
    std::set<BallType> valued;
    for (const TypeAndValue& entry : data.ballTypesAndValueTweaks.TypesAndValuesArray())
        if (entry.value > 0) valued.insert(entry.ballType);
    EXPECT_EQ(valued.size(), static_cast<std::size_t>(kBallTypeCount)) << "every level is worth something";
}

TEST_F(GameSceneTest, ProgressRowAndUnboxingGridsFitTheLargestSet) {
    ASSERT_TRUE(Load());
    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    ASSERT_NE(sets, nullptr);
    const int largest = LargestSet(*sets);
    const auto* progress = scene->FindFirst<LevelProgressUi>(true);
    ASSERT_NE(progress, nullptr);
    EXPECT_GE(progress->imagesIndicators.size(), static_cast<std::size_t>(largest));
    for (const auto& indicator : progress->imagesIndicators) EXPECT_TRUE(indicator);
    // The unboxing drops one piece per build of its set; every piece needs a point on each grid.
    const auto* spawner = scene->FindFirst<SpawnSetPieces>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->pieceTemplates.size(), sets->node().children().size()) << "pieces for every set";
    std::size_t pieces = 0;
    for (std::size_t s = 0; s < spawner->pieceTemplates.size(); ++s) {
        const std::size_t count = spawner->pieceTemplates[s].setPieceTemplates.size();
        EXPECT_EQ(count, static_cast<std::size_t>(BuildsPerSet(*sets)[s])) << "set " << s + 1;
        pieces = std::max(pieces, count);
    }
    const std::vector<GridCreator*> grids = scene->FindAll<GridCreator>(true);
    ASSERT_GE(grids.size(), 2u) << "the box grid and the floor grid";
    for (const GridCreator* grid : grids) {
        const auto& size = grid->gridBoxData.gridConrdinates;
        EXPECT_GE(size.x * size.y, static_cast<int>(std::max<std::size_t>(pieces, largest))) << grid->node().name();
    }
}

// A first launch: the unboxing is due; the debug key G starts gameplay; the saved level-1 ball
// rolls and pays at the gates; the free first purchase of a ball adds one; with money from the
// debug key Y the tutorial pulses the first purchase that became affordable with the game
// paused, and pressing it lets the game run on.
TEST_F(GameSceneTest, FirstLaunchPlaysAndAPurchaseAddsABall) {
    ASSERT_TRUE(Load());
    Frames(2);
    Node* gameplay = Named("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_FALSE(gameplay->activeInHierarchy()) << "a new game starts with its unboxing";
    input.PressKey(Key::G);
    Frames(1);
    input.ReleaseKey(Key::G);
    Frames(1);
    ASSERT_TRUE(gameplay->activeInHierarchy());
    ScoreManager* wallet = ScoreManager::Instance.get();
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->GetScore(), 0) << "the tutorial starts from no money";
    Wait(2);
    ASSERT_EQ(PlayBalls().size(), 1u) << "every build starts with one level-1 ball";
    for (int second = 0; second < 60 && wallet->GetScore() == 0; ++second) Wait(1);
    EXPECT_GT(wallet->GetScore(), 0) << "the ball paid at the gates";

    auto* addBall = On<IncreaseInteractableButton>("AddBallButton");
    ASSERT_NE(addBall, nullptr);
    addBall->Click();
    Wait(0.5f);
    EXPECT_EQ(PlayBalls().size(), 2u) << "balls cost nothing up to the build's maximum";

    input.PressKey(Key::Y);
    Frames(1);
    input.ReleaseKey(Key::Y);
    Frames(2);
    ASSERT_EQ(Time::TimeScale(), 0) << "a purchase became affordable and pulses";
    const auto* tutorial = scene->FindFirst<TutorialManager>(true);
    std::vector<InteractableButton*> open;
    for (const Ref<InteractableButton>& button : tutorial->buttons)
        if (button && button->GetInternalButton()->IsInteractable()) open.push_back(button.get());
    ASSERT_EQ(open.size(), 1u) << "only the pulsing purchase can be pressed";
    open[0]->Click();
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1);
    const float before = wallet->GetScore();
    Wait(20);
    EXPECT_GT(wallet->GetScore(), before) << "two balls go on paying";
}

// A return visit (no unboxing due): play starts at once, the gameplay camera takes over from
// the unboxing's, and the build's centre sits in the middle of the picture at the build's own
// view size.
TEST_F(GameSceneTest, ReturnVisitFramesTheBuildOnShow) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(3);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto* brain = camera->node().GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->ActiveCamera(), nullptr);
    EXPECT_EQ(brain->ActiveCamera()->node().name(), "Gameplay Camera");
    EXPECT_FALSE(brain->IsBlending());
    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    ASSERT_NE(sets, nullptr);
    const Set* set = sets->GetCurrentItem();
    ASSERT_NE(set, nullptr);
    const Build* build = set->GetCurrentItem();
    ASSERT_NE(build, nullptr);
    ASSERT_NE(build->GetBuildCenterTransform(), nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_NEAR(camera->orthographicSize, build->GetFovValue(), 1e-3f);
    ExpectFramed(*build, "on a return visit");
}

// A brick bought on a return visit is dragged from the pad along the screen and let go over its
// highlighted place: the build takes it and the next place lights up.
TEST_F(GameSceneTest, ABrickDraggedFromThePadOntoItsPlaceIsBuilt) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(1);
    const Build* build = scene->FindFirst<LevelSetManager>(true)->GetCurrentItem()->GetCurrentItem();
    ASSERT_NE(build, nullptr);
    const int placed = build->GetBuildPieceIndex();
    auto* pad = scene->FindFirst<DragAndDropPad>(true);
    auto* bricks = On<RangedInteractableButton>("AddBrickButton");
    const auto* padRect = On<UiRect>("DragPad");
    ASSERT_TRUE(pad && bricks && padRect);

    ScoreManager::Instance->IncreaseScore(10000);
    Frames(1);
    bricks->Click();
    Wait(0.5f);
    ASSERT_TRUE(pad->currentPiece) << "the bought brick waits on the pad";
    const BuildPiece* target = pad->highlightedPiece.get();

    ASSERT_TRUE(DragOntoHighlightedPlace(*pad, *padRect, 8));
    EXPECT_TRUE(pad->isInCorrectPosition) << "over its place the copy shows it fits";
    LetGo();
    EXPECT_EQ(build->GetBuildPieceIndex(), placed + 1);
    EXPECT_NE(pad->highlightedPiece.get(), target) << "the next place is offered";
}

// A brick paid for and left on the pad is the build's in the file at once, in the same write
// as the money it cost: a game killed then, or closed with its last save, starts again with
// the brick placed and the money spent, never with neither.
TEST_F(GameSceneTest, ABrickLeftOnThePadIsTheBuildsInTheFileWithTheMoneyItCost) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(1);
    const Build* build = scene->FindFirst<LevelSetManager>(true)->GetCurrentItem()->GetCurrentItem();
    auto* pad = scene->FindFirst<DragAndDropPad>(true);
    auto* bricks = On<RangedInteractableButton>("AddBrickButton");
    ASSERT_TRUE(build && pad && bricks);
    const int placed = build->GetBuildPieceIndex();
    ScoreManager::Instance->IncreaseScore(10000);
    Frames(1);
    const float price = bricks->currentPrice;
    const float money = ScoreManager::Instance->GetScore();
    bricks->Click();
    Wait(0.5f);
    ASSERT_TRUE(pad->currentPiece) << "the bought brick waits on the pad";
    ASSERT_EQ(build->GetBuildPieceIndex(), placed);
    for (const char* when : {"killed", "closed"}) {
        if (std::string(when) == "closed") PlayerData::Save();
        const std::shared_ptr<PlayerData> player = SaveFolder::OnDisk();
        ASSERT_TRUE(player) << when;
        EXPECT_EQ(player->buildPiecesIndexes.at(0).at(0), placed + 1) << when;
        // The balls go on earning a little meanwhile.
        EXPECT_NEAR(player->currentScore, money - price, price / 4) << when;
    }
}

// A return an hour after the last save, with left builds earning: play opens on the welcome
// back over the game, and its button pays the time away into the wallet.
TEST_F(GameSceneTest, AReturnAfterAnHourOpensOnTheWelcomeBackWhichPaysOnATap) {
    ReturnVisit();
    PlayerData::Get()->accumulatedGPSInBuildsList = std::make_shared<std::vector<float>>(std::vector<float>{40});
    nrbf::DateTime left = LocalNow();
    left.ticks -= 3600 * nrbf::DateTime::kTicksPerSecond;
    PlayerData::last_save_read = left;
    ASSERT_TRUE(Load());
    Wait(1);
    const auto* welcome = scene->FindFirst<WelcomeBack>(true);
    ASSERT_TRUE(welcome && welcome->panel && welcome->collectButton);
    const Node* panel = welcome->panel.get();
    EXPECT_TRUE(panel->activeInHierarchy());
    const float before = ScoreManager::Instance->GetScore();
    welcome->collectButton->Click();
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_NEAR(ScoreManager::Instance->GetScore(), before + 0.1f * 40 * 3600, 10);
}

// Every brick of the first build placed by drags, the next build unlocked from its purchase:
// the set moves on, the camera carries the view over to the new build's centre, and each
// build on show is reported as a level start.
TEST_F(GameSceneTest, ACompleteBuildUnlocksTheNextAndTheCameraFollows) {
    auto owned = std::make_unique<RecordingAnalyticsBackend>();
    RecordingAnalyticsBackend& reports = *owned;
    Analytics::SetBackend(std::move(owned));
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(1);
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"main_menu_loaded", "level_started 0"}));
    Set* set = scene->FindFirst<LevelSetManager>(true)->GetCurrentItem();
    ASSERT_NE(set, nullptr);
    const Build* first = set->GetCurrentItem();
    ASSERT_NE(first, nullptr);
    auto* pad = scene->FindFirst<DragAndDropPad>(true);
    auto* bricks = On<RangedInteractableButton>("AddBrickButton");
    auto* unlock = On<RangedInteractableButton>("NewBuildButton");
    const auto* padRect = On<UiRect>("DragPad");
    ASSERT_TRUE(pad && bricks && unlock && padRect);
    ScoreManager::Instance->IncreaseScore(1000000);
    Frames(1);
    for (int brick = first->GetBuildPieceIndex() + 1; brick < first->GetTotalPieceCount(); ++brick) {
        SCOPED_TRACE("brick " + std::to_string(brick));
        bricks->Click();
        Wait(0.5f);
        ASSERT_TRUE(DragOntoHighlightedPlace(*pad, *padRect, 6));
        LetGo();
        ASSERT_EQ(first->GetBuildPieceIndex(), brick);
    }
    ASSERT_TRUE(unlock->node().activeInHierarchy()) << "a complete build offers the next";
    EXPECT_TRUE(unlock->priceLoaded) << "shown with the set's price, price " << unlock->priceText->text;
    unlock->Click();
    Wait(2);
    ASSERT_EQ(set->GetCurrentItemIndex(), 1);
    const Build* second = set->GetCurrentItem();
    ASSERT_NE(second, nullptr);
    ExpectFramed(*second, "after the unlock");
    EXPECT_EQ(PlayBalls().size(), 1u) << "the new build starts with its own level-1 ball";
    EXPECT_EQ(reports.calls,
              (std::vector<std::string>{"main_menu_loaded", "level_started 0", "main_menu_loaded", "level_started 1"}));
    Analytics::SetBackend(nullptr);
}

// Two level-1 balls merged from the merge purchase fly together, spin and become one level-2
// ball of the same build.
TEST_F(GameSceneTest, TwoBallsOfALevelMergeIntoOneOfTheNext) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(1);
    auto* addBall = On<IncreaseInteractableButton>("AddBallButton");
    auto* merge = On<IncreaseInteractableButton>("MergeButton");
    ASSERT_TRUE(addBall && merge);
    ScoreManager::Instance->IncreaseScore(10000);
    Frames(1);
    addBall->Click();
    Wait(1);
    ASSERT_EQ(PlayBalls().size(), 2u);
    ASSERT_TRUE(merge->GetInternalButton()->IsInteractable()) << "two balls of one level can merge";
    merge->Click();
    Wait(4);
    const std::vector<Ball*> balls = PlayBalls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->GetBallType(), BallType::Lvl2);
}

// The new box's action moves to the next set: the scene is loaded again, opens on the next
// set's unboxing, and play then begins at that set's first build.
TEST_F(GameSceneTest, TheNewBoxLeadsToTheNextSetsUnboxingAndPlay) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    loop.SetSceneFactory([] {
        auto again = std::make_unique<Scene>("Game");
        Scene::SetActive(again.get());
        const SceneLoadResult result = SceneFile::Load(kAssets + "/scenes/game.json", *again, GameTemplates());
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        return again;
    });
    Wait(1);
    On<NewBoxButton>("NewBoxButton")->onInteract.Invoke();
    Frames(3);
    scene = loop.scene();
    EXPECT_EQ(SaveAndLoadManager::LoadCurrentSetIndex(), 1);
    Node* gameplay = Named("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_FALSE(gameplay->activeInHierarchy()) << "the new set begins with its unboxing";
    EXPECT_TRUE(Named("Unboxing")->activeInHierarchy());

    input.PressKey(Key::G);
    Frames(1);
    input.ReleaseKey(Key::G);
    Frames(1);
    EXPECT_EQ(ScoreManager::Instance->GetScore(), 0) << "a new set starts from an empty wallet";
    EXPECT_FALSE(Named("NewBuildButton")->activeInHierarchy()) << "a fresh set has no build to unlock";
    for (const char* priced : {"AddBrickButton", "NewBuildButton"})
        EXPECT_FALSE(On<InteractableButton>(priced)->GetInternalButton()->IsInteractable())
            << priced << " follows the empty wallet from the start of play";
    Wait(2);
    const auto* sets = scene->FindFirst<LevelSetManager>(true);
    ASSERT_EQ(sets->GetCurrentItemIndex(), 1);
    const Set* set = sets->GetCurrentItem();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->node().activeInHierarchy());
    EXPECT_EQ(set->GetCurrentItemIndex(), 0);
    EXPECT_EQ(PlayBalls().size(), 1u);
    ExpectFramed(*set->GetCurrentItem(), "after the set change");
}

// Taps on the play area between the controls fill the speed bar, and the balls run faster.
TEST_F(GameSceneTest, TapsOnThePlayAreaSpeedTheBallsUp) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(2);
    const auto* bar = On<SpeedBarHandler>("SpeedBar");
    ASSERT_TRUE(bar && bar->speedBarImage);
    const std::vector<Ball*> balls = PlayBalls();
    ASSERT_EQ(balls.size(), 1u);
    const float calm = balls[0]->timeScale;
    EXPECT_EQ(bar->speedBarImage->fillAmount(), 0);
    const glm::vec2 middle = Input::ScreenSize() * 0.5f;
    for (int tap = 0; tap < 6; ++tap) {
        input.PointerDown(middle);
        Frames(1);
        input.PointerUp(middle);
        Frames(5);
    }
    EXPECT_GT(bar->speedBarImage->fillAmount(), 0.3f);
    EXPECT_GT(balls[0]->timeScale, calm);
}

// A sideways drag across the play area turns the view about the build on show: the picture
// turns and the build's centre stays in the middle of it.
TEST_F(GameSceneTest, DraggingAcrossThePlayAreaTurnsTheViewAboutTheBuild) {
    ReturnVisit();
    ASSERT_TRUE(Load());
    Wait(2);
    const Camera* camera = Camera::Main();
    const Build* build = scene->FindFirst<LevelSetManager>(true)->GetCurrentItem()->GetCurrentItem();
    ASSERT_TRUE(camera && build);
    const glm::vec3 home = camera->node().forward();
    const glm::vec2 screen = Input::ScreenSize();
    const glm::vec2 from{screen.x * 0.3f, screen.y * 0.55f};
    input.PointerDown(from);
    Frames(1);
    for (int step = 1; step <= 12; ++step) {
        input.PointerMove(from + glm::vec2(30.0f * static_cast<float>(step), 0));
        Frames(1);
    }
    input.PointerUp(from + glm::vec2(360, 0));
    Frames(2);
    EXPECT_LT(glm::dot(camera->node().forward(), home), 0.99f) << "the view turned";
    ExpectFramed(*build, "the view turns about the build's centre");
}

}  // namespace
}  // namespace rollworks::testing
