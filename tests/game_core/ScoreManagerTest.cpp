// The wallet: spending rules, the label, the change event and the debug keys.
#include "game/core/ScoreManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Text.h"
#include "game/core/SaveAndLoadManager.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

// Tests the wallet through its score, its label and a subscriber that records each announced
// amount. The constructor wires everything on an inactive node, and Start activates it and then
// clears the record, so a test sees only the announcements it causes itself. Money that the wallet
// should start from has to be saved before Start, because the wallet reads it when it becomes
// active.
class ScoreManagerTest : public LoopFixture {
protected:
    ScoreManagerTest() {
        scene->CreateNode("save").AddComponent<SaveAndLoadManager>();
        Node& node = scene->CreateNode("wallet");
        node.SetActive(false);
        label = &scene->CreateNode("label").AddComponent<Text>();
        wallet = &node.AddComponent<ScoreManager>();
        wallet->scoreText = label;
        wallet->onScoreValueChanged.Subscribe([this](Object*, const float& value) { events.push_back(value); });
    }
    void Start() {
        wallet->node().SetActive(true);
        events.clear();
    }

    SaveFolder folder;
    Text* label = nullptr;
    ScoreManager* wallet = nullptr;
    std::vector<float> events;
};

TEST_F(ScoreManagerTest, StartsFromTheSavedMoneyOrTheTestScore) {
    SaveAndLoadManager::saveData = true;
    SaveAndLoadManager::SaveCurrentScore(320);
    Start();
    EXPECT_EQ(wallet->GetScore(), 320);
    EXPECT_EQ(label->text, "$320");
    EXPECT_EQ(ScoreManager::Instance.get(), wallet);

    // The saved 320 is still in the record, so a score of 5000 shows that test mode takes
    // precedence over it.
    Node& other = scene->CreateNode("test wallet");
    other.SetActive(false);
    auto& testWallet = other.AddComponent<ScoreManager>();
    testWallet.testMode = true;
    testWallet.testScore = 5000;
    other.SetActive(true);
    EXPECT_EQ(testWallet.GetScore(), 5000);
}

TEST_F(ScoreManagerTest, SpendingNeverGoesBelowZero) {
    Start();
    wallet->SetScore(100);
    // SetScore announced the 100, so the record is emptied to leave only the spend that follows.
    events.clear();
    EXPECT_TRUE(wallet->SpendScore(100));
    EXPECT_EQ(wallet->GetScore(), 0);
    EXPECT_FALSE(wallet->SpendScore(1));
    EXPECT_EQ(wallet->GetScore(), 0);
    EXPECT_EQ(events, (std::vector<float>{0})) << "a refused spend raises nothing";
    EXPECT_TRUE(wallet->HasEnoughMoney(0));
    // A NaN added once would turn every later sum into NaN, so increases that are not finite are
    // dropped and the score stays at 0.
    wallet->IncreaseScore(std::numeric_limits<float>::quiet_NaN());
    wallet->IncreaseScore(std::numeric_limits<float>::infinity());
    EXPECT_EQ(wallet->GetScore(), 0) << "money never stops being a number";
    EXPECT_FALSE(wallet->SetScore(0));
    EXPECT_TRUE(wallet->SetScore(1));
}

TEST_F(ScoreManagerTest, LabelShowsTheMoneyText) {
    Start();
    struct Case {
        float increase;
        const char* label;
    };
    wallet->ResetScore();
    // The increases add up to -5, 999.5, 1000 and 2500. At 999.5 the label rounds to $1000 without
    // a suffix, because K starts at a true 1000.
    for (const Case& c : {Case{-5, "$-5"}, Case{1004.5f, "$1000"}, Case{0.5f, "$1.00 K"}, Case{1500, "$2.50 K"}}) {
        wallet->IncreaseScore(c.increase);
        EXPECT_EQ(label->text, c.label);
    }
}

TEST_F(ScoreManagerTest, EveryChangeIsAnnouncedOnceAndStored) {
    SaveAndLoadManager::saveData = true;
    Start();
    wallet->IncreaseScore(10);
    wallet->IncreaseScore(5);
    EXPECT_EQ(events, (std::vector<float>{10, 15}));
    EXPECT_EQ(SaveAndLoadManager::LoadScore(), 15);
    EXPECT_TRUE(SaveAndLoadManager::shouldFlushBallData);

    events.clear();
    Frames(1);  // the start hook schedules one more announcement 0.1 s later
    Frames(4);
    EXPECT_TRUE(events.empty());
    // The delayed announcement repeats the current amount, 15, although the score has not changed
    // since.
    Frames(3);
    EXPECT_EQ(events, (std::vector<float>{15}));
}

TEST_F(ScoreManagerTest, DebugKeysActOnReleaseYFirst) {
    Start();
    wallet->SetScore(7);
    input.PressKey(Key::Y);
    Frames(1);
    // A press alone does nothing; the 10000 is added in the frame that sees the release.
    EXPECT_EQ(wallet->GetScore(), 7);
    input.ReleaseKey(Key::Y);
    Frames(1);
    EXPECT_EQ(wallet->GetScore(), 10007);
    input.PressKey(Key::Y);
    input.PressKey(Key::R);
    Frames(1);
    input.ReleaseKey(Key::Y);
    input.ReleaseKey(Key::R);
    Frames(1);
    // Both releases fall in the same frame. Y adds 10000 first and R then resets to 0; in the
    // other order 10000 would be left.
    EXPECT_EQ(wallet->GetScore(), 0);
}

}  // namespace
}  // namespace rollworks::testing
