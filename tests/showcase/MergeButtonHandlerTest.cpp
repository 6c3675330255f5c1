// The merge button is locked whenever the merge manager reports that no merge is possible,
// and counts its purchases in the save.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BallMergeManager.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/MergeButtonHandler.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {
namespace {

class MergeButtonTest : public LoopFixture {
protected:
    void Begin(float money, int savedMerges) {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveMergeCount(savedMerges);
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        wallet = &scene->CreateNode("Wallet").AddComponent<ScoreManager>();
        wallet->testMode = true;
        wallet->testScore = money;
        Node& buttonNode = scene->CreateNode("Merge");
        merge = &buttonNode.AddComponent<IncreaseInteractableButton>();
        merge->button = &buttonNode.AddComponent<Button>();
        merge->priceText = &buttonNode.CreateChild("Price").AddComponent<Text>();
        merge->minPrice = 100;
        merge->onButtonGetPressed.Subscribe([](Object*, ButtonPress& press) { press.paid = true; });
        merger = &scene->CreateNode("Merger").AddComponent<BallMergeManager>();
        MergeButtonHandler& handler = scene->CreateNode("Handler").AddComponent<MergeButtonHandler>();
        handler.ballMergeManager = merger;
        handler.mergeButton = merge;
        scene->EndLoad();
        Frames(1);
    }
    bool Interactable() const { return merge->GetInternalButton()->IsInteractable(); }

    SaveFolder folder;
    ScoreManager* wallet = nullptr;
    IncreaseInteractableButton* merge = nullptr;
    BallMergeManager* merger = nullptr;
};

TEST_F(MergeButtonTest, NoPossibleMergeLocksTheButtonWhateverTheMoney) {
    Begin(1000, 0);
    struct Case {
        bool canMerge;
        int money;
        bool interactable;
    };
    for (const Case& c : {Case{false, 1000, false}, Case{true, 1000, true}, Case{true, 50, false},
                          Case{false, 50, false}, Case{true, 100, true}}) {
        wallet->SetScore(c.money);
        merger->onCanMergeChanged.Invoke(c.canMerge);
        EXPECT_EQ(Interactable(), c.interactable) << "can merge " << c.canMerge << ", money " << c.money;
    }
}

TEST_F(MergeButtonTest, PurchasesContinueTheSavedMergeCount) {
    Begin(1000, 4);
    EXPECT_EQ(merge->GetCurrentCount(), 4);
    merger->onCanMergeChanged.Invoke(true);
    merge->Click();
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 5);
    EXPECT_EQ(SaveFolder::ReadBack()->mergeCount, 5);
}

}  // namespace
}  // namespace rollworks::testing
