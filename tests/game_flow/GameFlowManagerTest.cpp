// The game flow: the start decision from the saved show-unboxing flag, the switch of the two
// scene halves with the unboxing half kept a second longer, the hand-back when the unboxing
// sequence finishes, the debug key G, and the game state manager.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/core/Time.h"
#include "game_flow/GameFlowFixture.h"

namespace rollworks::testing {
namespace {

// Checks which flow the game starts in and how it passes from unboxing to gameplay. Each table row
// describes one start: the saved flag, the skip option, and what must be active, announced and
// saved after the first frame and again 1.5 s later. The other tests leave the unboxing by its
// finish event or by key G, and the last one covers the game state manager. Saves are seeded
// before the scene is built, and listeners are in place before the first frame, because that frame
// runs the start hooks.
struct StartCase {
    const char* name;
    std::optional<bool> savedShowUnboxing;  // none: a new save
    bool skipUnboxingPhase;
    // After the first frame.
    std::vector<GameFlow> heardAtStart;
    bool unboxingSceneAtStart, unboxingCanvasAtStart, gameplaySceneAtStart;
    // 1.5 s later.
    std::vector<GameFlow> heardLater;
    bool unboxingSceneLater, gameplaySceneLater;
    std::size_t initializations;
    bool savedShowUnboxingLater;
};

// The test library prints a parameter through this operator, so a failure shows the case name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

class GameFlowStartTest : public GameFlowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameFlowStartTest, TheSavedFlagDecidesTheFirstFlow) {
    const StartCase& c = GetParam();
    // An empty optional seeds nothing, which leaves the game to start from a new save.
    if (c.savedShowUnboxing) Seed(0, 0, *c.savedShowUnboxing);
    Build(c.skipUnboxingPhase);

    Frames(1);
    EXPECT_EQ(flows, c.heardAtStart);
    EXPECT_EQ(unboxingScene->activeSelf(), c.unboxingSceneAtStart);
    EXPECT_EQ(UnboxingCanvasActive(), c.unboxingCanvasAtStart);
    EXPECT_EQ(gameplayScene->activeSelf(), c.gameplaySceneAtStart);
    // At this point the skipped start is still waiting and has announced nothing.
    Wait(0.15f);
    EXPECT_EQ(flows, c.heardAtStart);

    // Together with the 0.15 s above this makes 1.5 s, enough for the unboxing half to be switched
    // off after its extra second.
    Wait(1.35f);
    EXPECT_EQ(flows, c.heardLater);
    EXPECT_EQ(unboxingScene->activeSelf(), c.unboxingSceneLater);
    EXPECT_EQ(gameplayScene->activeSelf(), c.gameplaySceneLater);
    EXPECT_EQ(initialized.size(), c.initializations);
    // The file is read as well because a start can change the flag: a new save begins with it set,
    // and starting the unboxing stores it as false, while the skipped start leaves a true flag as
    // it was.
    const std::shared_ptr<PlayerData> saved = SaveFolder::ReadBack();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->showUnboxing, c.savedShowUnboxingLater);
}

// The values follow the field order of StartCase. With the flag cleared, both halves are active in
// the first frame, since the unboxing half goes only after its extra second. The skipped start
// also has both active, but it announces Gameplay later and initializes the level set once.
INSTANTIATE_TEST_SUITE_P(
    Starts, GameFlowStartTest,
    ::testing::Values(
        StartCase{"NewSaveUnboxes",
                  std::nullopt,
                  false,
                  {GameFlow::Unboxing},
                  true,
                  true,
                  false,
                  {GameFlow::Unboxing},
                  true,
                  false,
                  0,
                  false},
        StartCase{"ClearedFlagPlays",
                  false,
                  false,
                  {GameFlow::Gameplay},
                  true,
                  false,
                  true,
                  {GameFlow::Gameplay},
                  false,
                  true,
                  1,
                  false},
        StartCase{
            "SkipWaitsAndKeepsTheFlag", true, true, {}, true, true, true, {GameFlow::Gameplay}, false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, TheFinishedUnboxingHidesItsInterfaceAtOnceAndItsSceneASecondLater) {
    Build();
    Frames(1);
    ASSERT_EQ(flow->currentFlow, GameFlow::Unboxing);

    // Raising the event by hand replaces playing through the whole unboxing sequence.
    unboxingStates->onUnboxingPhaseFinished.Raise(unboxingStates, {});
    EXPECT_EQ(flow->currentFlow, GameFlow::Gameplay);
    EXPECT_FALSE(UnboxingCanvasActive());
    EXPECT_TRUE(gameplayScene->activeSelf());
    EXPECT_EQ(initialized.size(), 1u);
    // The two waits bracket the one-second delay: the half is still active at 0.95 s and gone by
    // 1.05 s.
    Wait(0.95f);
    EXPECT_TRUE(unboxingScene->activeSelf());
    Wait(0.1f);
    EXPECT_FALSE(unboxingScene->activeSelf());
    EXPECT_EQ(flows, (std::vector<GameFlow>{GameFlow::Unboxing, GameFlow::Gameplay}));
}

TEST_F(GameFlowTest, KeyGDuringTheUnboxingEndsItWhereverItIs) {
    Build();
    Frames(1);
    unboxingStates->MoveOn(1.5f);  // a move that is due after the unboxing half is gone
    Tap(Key::G);
    EXPECT_EQ(flow->currentFlow, GameFlow::Gameplay);
    EXPECT_FALSE(UnboxingCanvasActive());
    // The wait outlasts the move due at 1.5 s. The state is still BuyBox afterwards, so the move
    // was dropped when the unboxing half went inactive.
    Wait(2);
    EXPECT_FALSE(unboxingScene->activeSelf());
    EXPECT_EQ(unboxingStates->currentUnboxingState, UnboxingStateManager::UnboxingStates::BuyBox);
    EXPECT_EQ(initialized.size(), 1u);
}

TEST_F(GameFlowTest, KeyGDuringGameplaySwitchesToGameplayAgain) {
    Seed(0, 0, false);
    Build();
    Frames(1);
    Tap(Key::G);
    // G does not toggle back to unboxing; it enters gameplay again, which announces the flow and
    // initializes the level set a second time.
    EXPECT_EQ(flows, (std::vector<GameFlow>{GameFlow::Gameplay, GameFlow::Gameplay}));
    EXPECT_EQ(initialized.size(), 2u);
}

TEST_F(GameFlowTest, TheGameStateManagerFixesTheFrameRateAndAnnouncesTheStart) {
    // Clearing the rate first proves that the 60 comes from building the scene, before a frame has
    // run.
    Time::SetTargetFrameRate(0);
    Seed(0, 0, false);
    Build();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    std::vector<GameStateManager::GameState> heard;
    states->onGameStateChanged.Subscribe(
        [&](Object*, const GameStateManager::GameState& state) { heard.push_back(state); });
    // Starting from Ended makes the change to Started in the first frame visible.
    states->currentState = GameStateManager::GameState::Ended;
    Frames(1);
    EXPECT_EQ(states->currentState, GameStateManager::GameState::Started);
    EXPECT_EQ(heard, std::vector<GameStateManager::GameState>{GameStateManager::GameState::Started});
}

}  // namespace
}  // namespace rollworks::testing
