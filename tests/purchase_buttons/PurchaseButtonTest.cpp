// Purchase buttons: the prices of increasing and ranged purchases, what a press does and in
// which order, the "MAX" state, the interactable rules, and presses the wallet cannot pay.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "game/economy/NewBoxButton.h"

namespace rollworks::testing {
namespace {

using PurchaseButtonTest = ButtonFixture;

TEST_F(PurchaseButtonTest, IncreasingPricesAreChargedUnroundedAndShownRounded) {
    SetMoney(10000);
    auto& button = MakeIncrease(100, 1.2f);
    EXPECT_EQ(Shown(button), "$100");

    const std::vector<std::string> shownAfter{"$120", "$144", "$173", "$207"};
    for (const std::string& shown : shownAfter) {
        button.Click();
        EXPECT_EQ(Shown(button), shown);
    }
    ASSERT_EQ(charged.size(), 4u);
    EXPECT_FLOAT_EQ(charged[0], 100);
    EXPECT_FLOAT_EQ(charged[1], 120);
    EXPECT_FLOAT_EQ(charged[2], 144);
    EXPECT_FLOAT_EQ(charged[3], 172.8f);
    EXPECT_NEAR(wallet->GetScore(), 10000 - 536.8f, 1e-2);
    EXPECT_EQ(button.GetCurrentCount(), 4);
}

TEST_F(PurchaseButtonTest, LoadedIncreasePriceFollowsTheCount) {
    struct Case {
        int count, start;
        float factor;
        const char* shown;
    };
    // A saved ball count of 0 or 1 is a count of -1 or 0: the starting price. A count from a
    // damaged save ends at an infinite price instead of multiplying for ever, shown as out of reach.
    for (const Case& c : {Case{3, 50, 2, "$400"}, Case{-1, 100, 1.5f, "$100"}, Case{0, 100, 1.5f, "$100"},
                          Case{2000000000, 100, 2, "MAX"}, Case{2000000000, 100, 1, "$100"}}) {
        auto& button = MakeButton<IncreaseInteractableButton>("loaded");
        button.currentCount = c.count;
        button.SetButtonData({c.start, c.factor});
        EXPECT_EQ(Shown(button), c.shown) << "count " << c.count;
        EXPECT_TRUE(button.priceLoaded);
    }
}

TEST_F(PurchaseButtonTest, ThousandsAreShownShortAndChargedInFull) {
    SetMoney(3000);
    auto& button = MakeIncrease(2469, 1);
    EXPECT_EQ(Shown(button), "$2.47 K");
    button.Click();
    EXPECT_FLOAT_EQ(wallet->GetScore(), 531);
}

TEST_F(PurchaseButtonTest, BrickPricesRiseByRangeUntilMax) {
    SetMoney(100000);
    // A build of 11 pieces with only its first piece standing.
    auto& button = MakeRanged(100, 1100, 0, 10);
    std::vector<bool> maxedOut;
    button.onIsMaxedOut.AddListener([&](bool v) { maxedOut.push_back(v); });
    EXPECT_EQ(Shown(button), "$100");

    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Interactable(button)) << "brick " << i;
        button.Click();
    }
    ASSERT_EQ(charged.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(charged[static_cast<std::size_t>(i)], 100.0f * (i + 1));
    EXPECT_EQ(Shown(button), "MAX");
    EXPECT_TRUE(button.isMaxedOut);
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(maxedOut, std::vector<bool>{true});

    // Maxed out, the money no longer decides; only loading a count below the maximum does.
    SetMoney(1e6f);
    EXPECT_FALSE(Interactable(button));
    button.SetCurrentCount(4, 10);
    button.LoadButton();
    EXPECT_EQ(Shown(button), "$500");
    EXPECT_TRUE(Interactable(button));
    EXPECT_EQ(maxedOut, (std::vector<bool>{true, false}));
}

TEST_F(PurchaseButtonTest, RangedButtonWithNothingToBuyIsMaxedOutAtOnce) {
    SetMoney(1e6f);
    auto& button = MakeRanged(100, 500, 0, 0);
    EXPECT_EQ(Shown(button), "MAX");
    EXPECT_FALSE(Interactable(button));
    button.Click();
    EXPECT_TRUE(charged.empty());
}

// Data that comes while the button is hidden (the unlock button waits hidden until a build is
// complete), or that it is hidden before using, is its price from the moment it shows.
TEST_F(PurchaseButtonTest, RangedDataArrivesAfterATenthOfASecondOrAsTheButtonShows) {
    auto& button = MakeButton<RangedInteractableButton>("ranged");
    button.SetCurrentCount(2, 4);
    button.SetButtonData({100, 500});
    Frames(3);
    EXPECT_FALSE(button.priceLoaded);
    Frames(5);
    EXPECT_EQ(Shown(button), "$300");

    for (const bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "hidden, then the data" : "the data, then hidden");
        const int min = hiddenFirst ? 2000 : 1000;
        if (hiddenFirst) button.node().SetActive(false);
        button.SetButtonData({min, 5 * min});
        button.node().SetActive(false);
        Frames(10);
        EXPECT_EQ(Shown(button), hiddenFirst ? "$3.00 K" : "$300");
        button.node().SetActive(true);
        EXPECT_EQ(button.minPrice, min);
        EXPECT_EQ(Shown(button), hiddenFirst ? "$6.00 K" : "$3.00 K");
        Frames(10);
        EXPECT_EQ(button.minPrice, min) << "applied once";
    }
}

TEST_F(PurchaseButtonTest, PressPaysThenActsThenPricesThenGivesFeedback) {
    SetMoney(100);
    auto& button = MakeIncrease(100, 1.2f);
    std::vector<std::string> log;
    wallet->onScoreValueChanged.Subscribe([&](Object*, const float& money) {
        log.push_back("money " + std::to_string(static_cast<int>(money)) + " at price " +
                      std::to_string(static_cast<int>(button.currentPrice)) +
                      (Interactable(button) ? " open" : " shut"));
    });
    button.onInteract.AddListener([&] {
        log.push_back("action at price " + std::to_string(static_cast<int>(button.currentPrice)) +
                      (SoundsPlaying("ButtonPress") == 0 && hapticCalls->empty() ? " silent" : " loud"));
    });
    button.Click();
    // The pressed button, still at its old price, greys out against the money left.
    EXPECT_EQ(log, (std::vector<std::string>{"money 0 at price 100 shut", "action at price 100 silent"}));
    EXPECT_FLOAT_EQ(button.currentPrice, 120);
    EXPECT_EQ(Shown(button), "$120");
    EXPECT_EQ(SoundsPlaying("ButtonPress"), 1);
    EXPECT_EQ(*hapticCalls, (std::vector<RecordingHapticsBackend::Call>{{HapticType::LightImpact, true}}));
}

TEST_F(PurchaseButtonTest, FeedbackFollowsTheButtonType) {
    using Type = InteractableButton::ButtonsTypeID;
    struct Case {
        Type type;
        int buttonPressSounds, newBuildSounds;
        std::size_t haptics;
    };
    SetMoney(1000);
    for (const Case& c : {Case{Type::GamePlay, 1, 0, 1}, Case{Type::NewBuild, 0, 1, 0}, Case{Type::None, 0, 0, 0}}) {
        audio->FindSound("ButtonPress")->source->Stop();
        audio->FindSound("NewBuild")->source->Stop();
        hapticCalls->clear();
        auto& button = MakeIncrease(1, 1);
        button.buttonTypeID = c.type;
        button.Click();
        EXPECT_EQ(SoundsPlaying("ButtonPress"), c.buttonPressSounds);
        EXPECT_EQ(SoundsPlaying("NewBuild"), c.newBuildSounds);
        EXPECT_EQ(hapticCalls->size(), c.haptics);
    }
}

TEST_F(PurchaseButtonTest, ActionThatMaxesTheButtonEndsThePressOnMax) {
    SetMoney(1000);
    auto& button = MakeIncrease(100, 2);
    button.onInteract.AddListener([&] { button.SetMaxedOut(true); });
    button.Click();
    EXPECT_EQ(Shown(button), "MAX");
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(button.GetCurrentCount(), 1);
    // Money changes do not open a maxed button, nor does handing it back to the money (as the
    // guide does with the buttons it locked); un-maxing does.
    SetMoney(5000);
    EXPECT_FALSE(Interactable(button));
    button.UpdateInteractablityManually(true, false);
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(Shown(button), "MAX");
    button.SetMaxedOut(false);
    EXPECT_EQ(Shown(button), "$200");
    EXPECT_TRUE(Interactable(button));
}

// The window right after a purchase: the buttons are evaluated against the new money while
// the pressed one still holds its old price, so it may stay tappable at a price the wallet no
// longer covers. Such a press must buy nothing.
TEST_F(PurchaseButtonTest, PressTheWalletCannotPayDoesNothing) {
    SetMoney(210);
    auto& increase = MakeIncrease(100, 1.2f);
    int actions = 0;
    increase.onInteract.AddListener([&] { ++actions; });
    increase.Click();
    ASSERT_FLOAT_EQ(wallet->GetScore(), 110);
    ASSERT_TRUE(Interactable(increase));  // evaluated at the old price 100
    hapticCalls->clear();
    audio->FindSound("ButtonPress")->source->Stop();

    increase.Click();  // 120 asked, 110 held
    EXPECT_FLOAT_EQ(wallet->GetScore(), 110);
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(increase.currentPrice, 120);
    EXPECT_EQ(increase.GetCurrentCount(), 1);
    EXPECT_EQ(Shown(increase), "$120");
    EXPECT_EQ(SoundsPlaying("ButtonPress"), 0);
    EXPECT_TRUE(hapticCalls->empty());

    SetMoney(250);
    auto& ranged = MakeRanged(100, 300, 0, 2);
    ranged.onInteract.AddListener([&] { ++actions; });
    ranged.Click();
    ASSERT_TRUE(Interactable(ranged));  // 150 left, evaluated at the old price 100
    ranged.Click();                     // 200 asked
    EXPECT_FLOAT_EQ(wallet->GetScore(), 150);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(ranged.GetCurrentCount(), 1);
    EXPECT_EQ(Shown(ranged), "$200");
    EXPECT_FALSE(ranged.isMaxedOut);
}

TEST_F(PurchaseButtonTest, PressThatNobodyPaysDoesNothing) {
    auto& button = MakeButton<IncreaseInteractableButton>("unpaid");
    button.onButtonGetPressed.UnsubscribeAll();
    button.SetButtonData({0, 2});
    int actions = 0;
    button.onInteract.AddListener([&] { ++actions; });
    button.Click();
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button.GetCurrentCount(), 0);
}

TEST_F(PurchaseButtonTest, MoneyDecidesInteractabilityAndChangesAreAnnouncedOnce) {
    auto& button = MakeIncrease(100, 2);
    std::vector<bool> changes;
    button.onInteractibilityChanged.AddListener([&](InteractableButton& sender, bool v) {
        EXPECT_EQ(&sender, &button);
        EXPECT_NE(Interactable(button), v);  // announced before the flag changes
        changes.push_back(v);
    });
    for (float money : {50.0f, 60.0f, 99.5f, 100.0f, 5000.0f, 10.0f}) SetMoney(money);
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));

    // Manual mode: the money is ignored until the lock is released.
    button.UpdateInteractablityManually(true, true);
    SetMoney(0);
    EXPECT_TRUE(Interactable(button));
    wallet->score = 100;
    button.UpdateInteractablityManually(false, false);
    EXPECT_TRUE(Interactable(button));
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PurchaseButtonTest, BoxButtonOpensAtItsPriceAndTakesNoMoney) {
    Node& node = scene->CreateNode("box");
    node.SetActive(false);
    Button& control = node.AddComponent<Button>();
    auto& box = node.AddComponent<NewBoxButton>();
    box.button = &control;
    box.priceText = &node.CreateChild("price").AddComponent<Text>();
    node.SetActive(true);
    std::vector<std::string> log;
    box.onButtonGetPressed.Subscribe(
        [&](Object* sender, const float& price) { log.push_back(sender == &box ? std::to_string(price) : "?"); });
    box.onInteract.AddListener([&] { log.push_back("open"); });

    box.SetCurrentPrice(5000);
    EXPECT_EQ(box.priceText->text, "$5.00 K");
    box.SetButtonInteractability(4999.5f);
    EXPECT_FALSE(control.IsInteractable());
    box.SetButtonInteractability(5000);
    EXPECT_TRUE(control.IsInteractable());
    SetMoney(5000);
    control.Click();
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(5000.0f), "open"}));
    EXPECT_FLOAT_EQ(wallet->GetScore(), 5000);
}

TEST_F(PurchaseButtonTest, DisablingDropsCodeListenersOnlyForIncreaseButtons) {
    SetMoney(1000);
    auto& increase = MakeIncrease(1, 1);
    auto& ranged = MakeRanged(1, 2, 0, 5);
    int actions = 0, maxedSignals = 0;
    for (InteractableButton* b : std::initializer_list<InteractableButton*>{&increase, &ranged})
        b->onInteract.AddListener([&] { ++actions; });
    ranged.onIsMaxedOut.AddListener([&](bool) { ++maxedSignals; });

    increase.node().SetActive(false);
    ranged.node().SetActive(false);
    increase.node().SetActive(true);
    ranged.node().SetActive(true);
    EXPECT_EQ(increase.onInteract.ListenerCount(), 0u);
    EXPECT_EQ(ranged.onInteract.ListenerCount(), 1u);
    EXPECT_EQ(ranged.onIsMaxedOut.ListenerCount(), 0u);

    // The increase button listens to its control again; the ranged one never stopped.
    increase.Click();
    ranged.Click();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(charged.size(), 2u);
    EXPECT_EQ(maxedSignals, 0);
}

}  // namespace
}  // namespace rollworks::testing
