// Fingers that press, release and drag anywhere on the screen, far faster than any player, on
// the real game: through the first unboxing, a minute of play at a thousand taps a second, and
// a prepared save's merges, build browsing and set change with its second unboxing. Afterwards
// the game must still be whole: running at normal speed unless a purchase pulse holds it, the
// saved balls equal to the live ones, on disk too, the money a finite amount of zero or more,
// the set and build indices in range, and one highlighted place exactly when a piece is due.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/SoakReport.h"
#include "first_run/FirstRunFixture.h"
#include "game/balls/BallSpawnManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/SaveSystem.h"
#include "game/core/ScoreManager.h"
#include "game/economy/InteractableButton.h"
#include "game/feedback/TutorialManager.h"
#include "game/flow/UnboxingStateManager.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks::testing {
namespace {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

const std::vector<std::string> kPurchaseButtons = {"AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton"};

class PointerStorm : public FirstRunTest {
protected:
    bool InPlay() { return Shown("Gameplay"); }
    glm::vec2 AnyPoint() {
        std::uniform_real_distribution<float> x(0, kScreen.x), y(0, kScreen.y);
        return {x(random_), y(random_)};
    }

    // `taps` whole taps this frame at random points; a finger held from an earlier frame lifts first.
    void TapStormFrame(int taps) {
        if (held_) Lift();
        for (int tap = 0; tap < taps; ++tap) {
            const glm::vec2 at = AnyPoint();
            input.PointerDown(at);
            input.PointerUp(at);
        }
        Frames(1);
    }
    // One frame of a restless finger: it presses, drags, releases or taps at random, often
    // several times a frame, anywhere on the screen.
    void RandomFingerFrame() {
        std::uniform_int_distribution<int> events(1, 6), kind(0, 9);
        for (int n = events(random_); n > 0; --n) {
            const int what = kind(random_);
            if (!held_ && what < 4) {
                at_ = AnyPoint();
                input.PointerDown(at_);
                held_ = true;
            } else if (held_ && what < 7) {
                at_ += glm::vec2(std::uniform_real_distribution<float>(-300, 300)(random_),
                                 std::uniform_real_distribution<float>(-300, 300)(random_));
                input.PointerMove(at_);
            } else if (held_) {
                input.PointerUp(at_);
                held_ = false;
            } else {
                const glm::vec2 at = AnyPoint();
                input.PointerDown(at);
                input.PointerUp(at);
            }
        }
        Frames(1);
    }
    void Lift() {
        input.PointerUp(at_);
        held_ = false;
    }
    void RandomFingers(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) RandomFingerFrame();
    }
    // The unboxing from start to play under the storm; the control that moves it on is tapped
    // now and then among the random fingers, so it ends however the storm goes.
    void StormThroughUnboxing() {
        UnboxingStateManager& sequence = On<UnboxingStateManager>("Sequence");
        for (int round = 0; round < 400 && !InPlay(); ++round) {
            RandomFingers(0.25f);
            if (held_) Lift();
            for (const char* control : {"BuyBoxButton", "TapToShowKnifePanel", "TapToCutPanel", "TapToPlayButton"})
                if (Shown(control)) {
                    Tap(control);
                    break;
                }
        }
        ASSERT_TRUE(InPlay()) << "the unboxing stuck in state " << static_cast<int>(sequence.currentUnboxingState);
    }

    int HighlightedPlaces() {
        int shown = 0;
        for (BuildPiece* piece : Game().FindAll<BuildPiece>())
            if (piece->GetIsCopy() && piece->node().activeInHierarchy() && !piece->materials.empty() &&
                piece->materials.front() == piece->highlightMaterial)
                ++shown;
        return shown;
    }
    bool AnyPulse() {
        const TutorialManager* tutorial = Game().FindFirst<TutorialManager>(true);
        if (!tutorial) return false;
        for (const std::string& name : kPurchaseButtons)
            if (const Node* node = Named(name))
                if (const auto* button = node->GetComponent<InteractableButton>();
                    button && tutorial->IsPulsing(*button))
                    return true;
        return false;
    }

    // Every finger lifted and the game left to settle, then everything that must hold.
    void ExpectGameWhole() {
        if (held_) Lift();
        Wait(3);
        ASSERT_TRUE(InPlay());
        if (!AnyPulse()) {
            EXPECT_EQ(Time::TimeScale(), 1) << "normal speed once no pulse holds the game";
        }

        const BallSpawnManager& balls = *Game().FindFirst<BallSpawnManager>(true);
        ASSERT_TRUE(WaitUntil([&] { return balls.finishedSpawning; }, 20)) << "the restore of the balls ends";
        EXPECT_FALSE(SoakReport::BallsDisagreeWithRecord(balls)) << "the record holds the live balls";

        const double money = ScoreManager::Instance->GetScore();
        EXPECT_TRUE(std::isfinite(money) && money >= 0) << money;

        const int set = SaveAndLoadManager::LoadCurrentSetIndex();
        const int build = SaveAndLoadManager::LoadCurrentBuildIndex();
        ASSERT_GE(set, 0);
        ASSERT_LT(set, Sets().GetTotalItemCount());
        EXPECT_EQ(set, Sets().GetCurrentItemIndex());
        const Set& current = *Sets().GetCurrentItem();
        EXPECT_GE(build, 0);
        EXPECT_LT(build, current.GetTotalItemCount());
        EXPECT_EQ(build, current.GetCurrentItemIndex());

        const Build& shown = *current.GetCurrentItem();
        EXPECT_EQ(HighlightedPlaces(), shown.GetNextPiece() ? 1 : 0)
            << "pieces placed " << shown.GetBuildPieceIndex() + 1 << " of " << shown.GetTotalPieceCount();

        // The file as the next start reads it holds the same balls as the game shows.
        PlayerData::Save();
        const std::shared_ptr<PlayerData> player = SaveFolder::OnDisk();
        ASSERT_TRUE(player);
        int liveBalls = 0, savedBalls = 0;
        for (const Ref<Ball>& ball : balls.ballList) liveBalls += ball ? 1 : 0;
        const auto& sets = player->ballsInSetsList;
        ASSERT_LT(static_cast<std::size_t>(set), sets.size());
        ASSERT_LT(static_cast<std::size_t>(build), sets[set].ballsInBuildsList.size());
        for (const auto& [type, count] : *sets[set].ballsInBuildsList[build].ballTypesInBuildDictionary)
            savedBalls += count;
        EXPECT_EQ(savedBalls, liveBalls);
        EXPECT_TRUE(std::isfinite(player->currentScore) && player->currentScore >= 0);
    }

    std::mt19937 random_{20261223};
    glm::vec2 at_{0, 0};
    bool held_ = false;
};

TEST_F(PointerStorm, AMinuteOfAThousandTapsASecondFromANewSave) {
    Launch();
    Frames(1);
    StormThroughUnboxing();
    ASSERT_FALSE(HasFatalFailure());
    // 1,000 taps a second at 60 frames a second; the guide's pulses stop the clock of the
    // game, so the minute is counted in frames.
    for (int frame = 0; frame < 60 * 60; ++frame) TapStormFrame(frame % 3 == 0 ? 16 : 17);
    ExpectGameWhole();
}

TEST_F(PointerStorm, RandomFingersThroughMergesBuildChangesAndASetChange) {
    Launch();
    Frames(1);
    StormThroughUnboxing();
    ASSERT_FALSE(HasFatalFailure());
    // A first set played to its end with money to spare: every purchase, the arrows between
    // the builds and the next box are in reach of the random fingers.
    const int lastBuild = QuitWithTheFirstSetBuilt();
    ASSERT_GE(lastBuild, 1);
    // Back on the first build, away from the next box that a random finger would buy at once.
    SaveAndLoadManager::SaveCurrentBuildIndex(0);
    SaveAndLoadManager::SaveBallsCount(3);
    SaveAndLoadManager::SaveTutoDone(true);
    SaveAndLoadManager::SaveShowUnboxing(false);
    SaveAndLoadManager::SaveCurrentScore(1e7f);
    PlayerData::Save();
    RelaunchAfterQuit();
    Frames(2);
    ASSERT_TRUE(InPlay());

    const int mergesBefore = SaveAndLoadManager::LoadMergeCount();
    RandomFingers(20);
    ExpectGameWhole();
    EXPECT_GT(SaveAndLoadManager::LoadMergeCount(), mergesBefore) << "the storm merged balls";
    ASSERT_FALSE(HasFatalFailure());

    // Back on the last build for the next box, which the storm keeps pressing on.
    for (int press = 0; press < 20 && Sets().GetCurrentItem()->GetCurrentItemIndex() != lastBuild; ++press)
        Tap("RightArrowButton");
    const int before = scenesBuilt;
    for (int round = 0; round < 40 && scenesBuilt == before; ++round) {
        RandomFingers(0.5f);
        if (held_) Lift();
        if (Shown("NewBoxButton")) Tap("NewBoxButton");
    }
    ASSERT_EQ(scenesBuilt, before + 1) << "the next box changes the set";
    Frames(1);
    StormThroughUnboxing();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Sets().GetCurrentItemIndex(), 1);
    RandomFingers(10);
    ExpectGameWhole();
}

}  // namespace
}  // namespace rollworks::testing
