// The merge button is locked whenever the merge manager reports that no merge is possible,
// and counts its purchases in the save.
#include <gtest/gtest.h>

#include <string>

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
        merge->onButtonGetPressed.Subscribe([this](Object*, ButtonPress& press) {
            ++paid;
            press.paid = true;
        });
        merger = &scene->CreateNode("Merger").AddComponent<BallMergeManager>();
        handler = &scene->CreateNode("Handler").AddComponent<MergeButtonHandler>();
        handler->ballMergeManager = merger;
        handler->mergeButton = merge;
        scene->EndLoad();
        Frames(1);
    }
    bool Interactable() const { return merge->GetInternalButton()->IsInteractable(); }

    SaveFolder folder;
    int paid = 0;  // presses that reached the payer
    ScoreManager* wallet = nullptr;
    IncreaseInteractableButton* merge = nullptr;
    BallMergeManager* merger = nullptr;
    MergeButtonHandler* handler = nullptr;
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

// Before the first report (the balls still being restored) and after a report that no merge is
// possible, no owner's hand-back opens the button (the guide releases the buttons it locked
// beside a pulse into the money), and a press that reaches it anyway pays nothing.
TEST_F(MergeButtonTest, WhileNoMergeIsPossibleNothingOpensTheButtonAndAPressPaysNothing) {
    Begin(1000, 2);
    for (const char* reported : {"nothing yet", "no merge"}) {
        if (std::string(reported) == "no merge") merger->onCanMergeChanged.Invoke(false);
        merge->UpdateInteractablityManually(true, false);
        EXPECT_FALSE(Interactable()) << reported << ", handed back to the money";
        merge->UpdateInteractablityManually(true, true);
        EXPECT_FALSE(Interactable()) << reported << ", opened by hand";
        merge->UpdateInteractablity(5000);  // as the pricing manager does on every change of the money
        EXPECT_FALSE(Interactable()) << reported << ", more money";
        merge->Interact();
        EXPECT_EQ(paid, 0) << reported;
        EXPECT_EQ(merge->GetCurrentCount(), 2) << reported;
        EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 2) << reported;
    }
    merger->onCanMergeChanged.Invoke(true);
    EXPECT_TRUE(Interactable());
    merge->Click();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 3);
}

TEST_F(MergeButtonTest, PurchasesContinueTheSavedMergeCount) {
    Begin(1000, 4);
    EXPECT_EQ(merge->GetCurrentCount(), 4);
    merger->onCanMergeChanged.Invoke(true);
    merge->Click();
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 5);
    EXPECT_EQ(SaveFolder::ReadBack()->mergeCount, 5);
}

// The button's disable hook takes every listener code added to it; the handler enabled anew must
// count purchases in the save again, once each, and follow the merge manager without doubling.
TEST_F(MergeButtonTest, EnabledAnewTheHandlerCountsPurchasesInTheSaveAgain) {
    Begin(1000, 1);
    for (int round = 0; round < 2; ++round) {
        merge->node().SetActive(false);
        handler->node().SetActive(false);
        merge->node().SetActive(true);
        handler->node().SetActive(true);
    }
    EXPECT_EQ(merge->onInteract.ListenerCount(), 1u);
    EXPECT_EQ(merger->onCanMergeChanged.ListenerCount(), 1u);
    merger->onCanMergeChanged.Invoke(true);
    merge->Click();
    EXPECT_EQ(SaveAndLoadManager::LoadMergeCount(), 2);
    EXPECT_EQ(SaveFolder::ReadBack()->mergeCount, 2);
}

}  // namespace
}  // namespace rollworks::testing
