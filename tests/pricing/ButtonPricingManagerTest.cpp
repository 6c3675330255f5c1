// The pricing manager: the one payer of every press, the re-evaluation of every button on every
// change of the money, the box button's price, and the balance data handed to the buttons per
// set and per build, also when the data lacks an entry.
#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace rollworks::testing {
namespace {

using ButtonPricingManagerTest = PricingFixture;

// The rows share one button, so its count, price and money are set anew for each; otherwise the
// first row's purchase would leave the price at 200 for the second.
TEST_F(ButtonPricingManagerTest, PressIsPaidOnlyWhenTheMoneyCoversIt) {
    struct Case {
        const char* name;
        float money;
        int price;
        float moneyAfter;
        bool bought;
    };
    MakeScene(0);
    Frames(1);
    // The first row pays 100 out of 100 and doubles the price to 200. A price of -50 is refused
    // although the money exceeds it, since paying it would add money.
    for (const Case& c :
         {Case{"exactly the price", 100, 100, 0, true}, Case{"half a unit short", 99.5f, 100, 99.5f, false},
          Case{"a price below zero", 100, -50, 100, false}}) {
        SCOPED_TRACE(c.name);
        addBalls->currentCount = 0;
        addBalls->SetButtonData({c.price, 2});
        SetMoney(c.money);
        actions.clear();

        addBalls->Interact();
        EXPECT_FLOAT_EQ(wallet->GetScore(), c.moneyAfter);
        EXPECT_EQ(actions.size(), c.bought ? 1u : 0u);
        EXPECT_FLOAT_EQ(addBalls->currentPrice, c.bought ? 2.0f * c.price : c.price);
        EXPECT_EQ(addBalls->GetCurrentCount(), c.bought ? 1 : 0);
    }
}

// Pins down the order within one press: the money is taken, the change of money re-evaluates the
// button, and only then do the onInteract listeners run.
TEST_F(ButtonPricingManagerTest, ExactPurchaseGreysThePressedButtonAtItsOldPrice) {
    MakeScene(100);
    Frames(1);
    addBalls->SetButtonData({100, 1.5f});
    SetMoney(100);
    ASSERT_TRUE(Interactable(*addBalls));
    // Starts as true so that the check below also fails if the listener is never called.
    bool flagDuringPress = true;
    addBalls->onInteract.AddListener([&] { flagDuringPress = Interactable(*addBalls); });

    addBalls->Click();
    EXPECT_FLOAT_EQ(wallet->GetScore(), 0);
    EXPECT_FALSE(flagDuringPress) << "evaluated against the new money before the action";
    EXPECT_FALSE(Interactable(*addBalls));
}

// The flag alone does not decide a purchase: a button can be lit at a price the money no longer
// covers, and the payer has to compare the two again.
TEST_F(ButtonPricingManagerTest, TapAgainBeforeTheMoneyChangesBuysNothing) {
    MakeScene(250);
    Frames(1);
    addBalls->SetButtonData({100, 2});
    SetMoney(250);

    addBalls->Click();
    // Evaluated at its old price 100 against 150, the button stays lit at its new price 200.
    ASSERT_TRUE(Interactable(*addBalls));
    // The button is lit, but 150 does not cover 200, so money, price and count all stay as they
    // were.
    addBalls->Click();
    EXPECT_FLOAT_EQ(wallet->GetScore(), 150);
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_FLOAT_EQ(addBalls->currentPrice, 200);
    EXPECT_EQ(addBalls->GetCurrentCount(), 1);

    // New money makes the button usable again: 400 covers the price of 200 and leaves 200.
    SetMoney(400);
    addBalls->Click();
    EXPECT_FLOAT_EQ(wallet->GetScore(), 200);
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(ButtonPricingManagerTest, BoxButtonOpensAtItsPriceAndCostsNothing) {
    // The saved set is 1, which picks the second entry of the price list, 25000.
    Seed(1, 0);
    MakeScene(0);
    pricing->SetNewBoxesPrices(std::make_shared<NewBoxesPrices>(std::vector<int>{5000, 25000, 125000}));
    // The box gets its price when the level sets initialize, so the list has to be handed over
    // before this call.
    levelSets->Initialize();
    EXPECT_EQ(box->currentPrice, 25000);
    EXPECT_EQ(box->priceText->text, "$25.00 K");

    // Half a unit below the price stays shut and the exact price opens. The last row also leaves
    // 25000 in the wallet for the click below, which must not touch it.
    for (const auto& [money, open] : {std::pair{24999.5f, false}, std::pair{25000.0f, true}}) {
        SetMoney(money);
        EXPECT_EQ(BoxInteractable(), open) << money;
    }
    box->button->Click();
    EXPECT_EQ(boxActions, 1);
    EXPECT_FLOAT_EQ(wallet->GetScore(), 25000);
}

TEST_F(ButtonPricingManagerTest, ButtonsOnInactiveNodesAreFoundAtCreationAndLaterOnesAreNot) {
    IncreaseInteractableButton* hidden = nullptr;
    // The callback makes the button while the scene is being set up, before the manager exists, on
    // a node that is inactive.
    MakeScene(0, 3, 4, [&] { hidden = &MakeButton<IncreaseInteractableButton>("Hidden", false); });
    hidden->SetButtonData({30, 1});
    Frames(1);

    // Re-evaluated on every change of the money while its node is inactive.
    for (const auto& [money, lit] : {std::pair{40.0f, true}, std::pair{20.0f, false}, std::pair{30.0f, true}}) {
        SetMoney(money);
        EXPECT_EQ(Interactable(*hidden), lit) << money;
    }
    hidden->node().SetActive(true);
    SetMoney(50);
    hidden->Click();
    // 50 less the price of 30, which shows that a button found while inactive is also paid for
    // once its node is active.
    EXPECT_FLOAT_EQ(wallet->GetScore(), 20);
    EXPECT_EQ(actions, std::vector<InteractableButton*>{hidden});

    // Made after the manager: nobody pays its presses and the money does not decide its flag.
    auto& late = MakeButton<IncreaseInteractableButton>("Late");
    late.SetButtonData({10, 1});
    Frames(1);
    SetMoney(5);
    // Still lit at 5 against a price of 10, where a button known to the manager would have gone
    // grey.
    EXPECT_TRUE(Interactable(late));
    SetMoney(15);
    late.Click();
    // The click takes no money although 15 covers the price, and the action list keeps its single
    // entry from the hidden button.
    EXPECT_FLOAT_EQ(wallet->GetScore(), 15);
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(ButtonPricingManagerTest, EveryButtonIsReEvaluatedOnEveryMoneyChange) {
    MakeScene(0);
    Frames(1);
    addBalls->SetButtonData({10, 1});
    merge->SetButtonData({20, 1});
    // With a count of 0 out of 3, a price range starts at its lower end, so bricks cost 30 and the
    // new build 40 in the table below.
    addBricks->SetCurrentCount(0, 3);
    addBricks->SetButtonData({30, 60});
    newBuild->SetCurrentCount(0, 3);
    newBuild->SetButtonData({40, 80});
    box->SetCurrentPrice(50);
    // The brick range arrives with a delay, so frames must pass before its price can be relied on.
    Frames(8);

    const std::vector<std::pair<InteractableButton*, float>> priced{
        {addBalls, 10}, {merge, 20}, {addBricks, 30}, {newBuild, 40}};
    // The amounts go up and down and hit some prices exactly. At 35 the buttons for 10, 20 and 30
    // are lit; 9.5 darkens them all; 40 lights the four but not the box at 50.
    for (float money : {0.0f, 10.0f, 35.0f, 50.0f, 9.5f, 40.0f}) {
        SetMoney(money);
        for (const auto& [button, price] : priced)
            EXPECT_EQ(Interactable(*button), price <= money) << button->node().name() << " at " << money;
        EXPECT_EQ(BoxInteractable(), 50 <= money) << "box at " << money;
    }
}

TEST_F(ButtonPricingManagerTest, PriceDataFollowsTheSavedSetAndTheCurrentBuild) {
    // Set 1, build 2. In the brick prices the hundreds follow the build: 1200 here, 1300 after
    // moving on to build 3.
    Seed(1, 2);
    MakeScene(1e6f);
    addBricks->SetCurrentCount(0, 5);
    newBuild->SetCurrentCount(0, 3);
    pricing->GetButtonsDataFromTweaks(Levels(3, 4));
    pricing->SetNewBoxesPrices(std::make_shared<NewBoxesPrices>(std::vector<int>{7, 8, 9}));
    Frames(8);
    // Checked before the level sets initialize: the new build button already has its range, taken
    // from the saved set.
    EXPECT_EQ(newBuild->minPrice, 1010);
    EXPECT_EQ(newBuild->maxPrice, 1020);

    levelSets->Initialize();
    EXPECT_EQ(box->currentPrice, 8);
    Frames(8);  // the set announces its build in its start hook; the brick range lands 0.1 s later
    EXPECT_EQ(addBalls->minPrice, 1001);
    EXPECT_EQ(merge->minPrice, 1002);
    EXPECT_FLOAT_EQ(merge->updatePricingValue, 3);
    EXPECT_EQ(addBricks->minPrice, 1200);
    EXPECT_EQ(addBricks->maxPrice, 1250);

    levelSets->MoveToNextBuild();
    Frames(8);
    EXPECT_EQ(addBricks->minPrice, 1300);
    EXPECT_EQ(addBricks->maxPrice, 1350);
}

TEST_F(ButtonPricingManagerTest, SetWithoutBalanceEntriesKeepsTheAuthoredPrices) {
    // Set 2 lies one past the end of both tables below, which hold entries for sets 0 and 1 only.
    Seed(2, 0);
    MakeScene(1e6f);
    // The values 77 and 123 occur nowhere in the balance data, so finding them again at the end
    // proves that nothing overwrote them.
    for (InteractableButton* button : std::vector<InteractableButton*>{addBalls, merge, addBricks, newBuild})
        button->minPrice = 77;
    box->SetCurrentPrice(123);
    pricing->GetButtonsDataFromTweaks(Levels(2, 4));
    pricing->SetNewBoxesPrices(std::make_shared<NewBoxesPrices>(std::vector<int>{5, 6}));
    levelSets->Initialize();
    Frames(8);

    EXPECT_EQ(pricing->currentLevelData, nullptr);
    EXPECT_EQ(box->currentPrice, 123);
    for (InteractableButton* button : std::vector<InteractableButton*>{addBalls, merge, addBricks, newBuild})
        EXPECT_EQ(button->minPrice, 77) << button->node().name();
}

TEST_F(ButtonPricingManagerTest, BuildWithoutBalanceEntryKeepsTheBricksOfTheBuildBefore) {
    Seed(1, 1);
    MakeScene(1e6f);
    addBricks->SetCurrentCount(0, 5);
    // Two builds per set, so build 1 has the last entry and the move below leads to build 2, which
    // has none.
    pricing->GetButtonsDataFromTweaks(Levels(3, 2));
    levelSets->Initialize();
    Frames(8);
    // Must hold first: an unchanged 1100 after the move means something only if the data of build
    // 1 had really arrived.
    ASSERT_EQ(addBricks->minPrice, 1100);

    levelSets->MoveToNextBuild();
    Frames(8);
    EXPECT_EQ(addBricks->minPrice, 1100) << "build 2 has no entry";
    EXPECT_EQ(addBalls->minPrice, 1001) << "the set's own prices still apply";
}

}  // namespace
}  // namespace rollworks::testing
