// A gameplay scene as the tutorial meets it: the save layer and the wallet (showing its money),
// one set of one build that the test initializes as the game flow would, three purchase
// buttons paid the way the pricing manager pays them, the screen-tap control, the drag pad
// with a target place, the camera-drag panel, and the tutorial with its hint nodes.
#pragma once

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/feedback/TutorialManager.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/ScreenTapManager.h"
#include "game/track/Build.h"
#include "game/track/BuildPiece.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"
#include "support/LoopFixture.h"
#include "support/PlaySceneBuilder.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

// Holds the scene and the handles to drive it. A test calls MakeScene first, after
// SeedTutorialDone if the flag is to be found saved, then BeginGameplay if it needs the set
// initialised. After that it acts through SetMoney, TurnCamera, button clicks and the pad's
// events, and lets time pass with Wait.
class TutorialTest : public LoopFixture {
protected:
    static constexpr glm::vec3 kPad{0, -5, 0};
    // The finger's way ends at target plus offset, (10, 6, 0), well away from the pad at (0, -5,
    // 0).
    static constexpr glm::vec3 kTarget{10, 5, 0};
    static constexpr glm::vec3 kOffset{0, 1, 0};
    // Not zero, so a wallet emptied by the tutorial can be told from one left alone.
    static constexpr float kStartingMoney = 500;

    TutorialTest() { loop.AddSystem(systems); }
    void TearDown() override {
        LoopFixture::TearDown();
        // `systems` is a member of this class and is destroyed before the inherited loop, so it
        // has to leave the loop here.
        loop.RemoveSystem(systems);
        // The time scale outlives the test. One that stops on a failed assertion during a pulse
        // would otherwise hand a scale of 0 to the next.
        Time::SetTimeScale(1);
    }

    // A run that finds the tutorial flag already saved in the file.
    static void SeedTutorialDone() {
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveTutoDone(true);
        SaveFolder::ResetSaveState();
    }

    // Loads the scene; `prices` are the buttons' prices, in the tutorial's order.
    void MakeScene(bool activateTuto = true, std::vector<int> prices = {10, 1000, 1000}) {
        // Hooks wait for EndLoad, so the tutorial wakes with all its fields set and the wallet
        // with its test score.
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        Node& walletNode = scene->CreateNode("Wallet");
        wallet = &walletNode.AddComponent<ScoreManager>();
        wallet->testMode = true;
        wallet->testScore = kStartingMoney;
        wallet->scoreText = &walletNode.CreateChild("Money").AddComponent<Text>();

        levelSets = MakeLevelSets(*scene, {"Set"}, [](Node& setNode, int) {
                        setNode.CreateChild("Build").AddComponent<Build>();
                    }).manager;

        for (std::size_t i = 0; i < prices.size(); ++i) {
            Node& node = scene->CreateNode("Button " + std::to_string(i));
            // A scale other than 1 shows that a pulse works from the button's own size: it swings
            // between 2 and 2.2 and must come back to 2, not 1.
            node.SetLocalScale({2, 2, 2});
            auto& button = node.AddComponent<IncreaseInteractableButton>();
            button.button = &node.AddComponent<Button>();
            button.SetButtonData({prices[i], 1});
            // Pays as the press happens and reports back in `press.paid` whether the money was
            // there. A press at price 10 with 2000 in the wallet leaves 1990.
            button.onButtonGetPressed.Subscribe(
                [this](Object*, ButtonPress& press) { press.paid = wallet->SpendScore(press.price); });
            // The list is only added to. A test that builds the scene a second time must clear it
            // first, or the wallet's listener below would reach buttons of the unloaded scene.
            buttons.push_back(&button);
        }
        // Each change of the money goes to all buttons in order, which is how SetMoney can start
        // or end a pulse before it returns.
        wallet->onScoreValueChanged.Subscribe([this](Object*, const float& money) {
            for (InteractableButton* b : buttons) b->UpdateInteractablity(money);
        });

        taps = &scene->CreateNode("Taps").AddComponent<ScreenTapManager>();
        pad = &scene->CreateNode("Pad").AddComponent<DragAndDropPad>();
        Node& padPoint = scene->CreateNode("Pad Point");
        padPoint.SetWorldPosition(kPad);
        Node& targetNode = scene->CreateNode("Target");
        targetNode.SetWorldPosition(kTarget);
        target = &targetNode.AddComponent<BuildPiece>();
        target->flashingInterval = 0.25f;
        panel = &scene->CreateNode("Drag Panel").AddComponent<GameplayInputPanel>();
        panel->dragAndDropPad = pad;
        // Counts the turns that got through the panel, so the count stays at 0 while `canDrag` is
        // false.
        panel->onCameraMoved.AddListener([this] { ++cameraTurns; });

        Node& tutoNode = scene->CreateNode("Tutorial");
        tutorial = &tutoNode.AddComponent<TutorialManager>();
        tutorial->activateTuto = activateTuto;
        tutorial->dragAndDropPad = pad;
        // Keeps the order of `prices`, so a test's `buttons[0]` is the tutorial's first button
        // too.
        tutorial->buttons.assign(buttons.begin(), buttons.end());
        tutorial->levelSetManager = levelSets;
        tutorial->screenTapManager = taps;
        tutorial->tapToSpeedUp = Hint(tutoNode, "Tap To Speed Up");
        tutorial->dragToHighlightedPiece = Hint(tutoNode, "Drag To Piece");
        tutorial->swipeHand = Hint(tutoNode, "Swipe Hand");
        finger = &tutoNode.CreateChild("Finger").AddComponent<UiRect>();
        tutorial->pointerFinger = finger;
        tutorial->dragPad = padPoint;
        tutorial->offset = kOffset;
        tutorial->inputPanel = panel;
        scene->EndLoad();
        // One frame lets the start hooks run, so a test's waits begin with the scene already
        // started.
        Frames(1);
    }

    // Gameplay begins, as the game flow starts it.
    void BeginGameplay() { levelSets->Initialize(); }
    // Rounded, not cut: a product that lands a hair under a whole number would lose a frame, and
    // the tests check as close as 0.05 s (3 frames) to a deadline. 0.95 s is 57 frames.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    void SetMoney(float money) {
        // Setting the field alone tells nobody. Adding 0 afterwards sends the new amount through
        // the wallet's own change event, and so to the buttons.
        wallet->score = money;
        wallet->IncreaseScore(0);
    }
    // One horizontal drag event on the camera panel.
    void TurnCamera() {
        PointerEventData data;
        data.delta = {30, 0};
        // Goes in through the panel's own handler, so a panel with `canDrag` off ignores it as it
        // would a real drag.
        panel->OnPointerEvent(PointerEventType::Drag, data);
    }
    static bool Interactable(const InteractableButton& b) { return b.GetInternalButton()->IsInteractable(); }
    static glm::vec3 Scale(const InteractableButton& b) { return b.GetInternalButton()->node().localScale(); }
    // Reads the hint's own flag, whatever the state of its parents.
    bool Shown(const Ref<Node>& hint) const { return hint->activeSelf(); }

    SaveFolder folder;
    StandardSystems systems{kTweens};
    // Refers into `systems`, so it must stay declared after it: members are initialised in order
    // of declaration.
    TweenSystem& tweens = systems.tweens();
    ScoreManager* wallet = nullptr;
    LevelSetManager* levelSets = nullptr;
    std::vector<InteractableButton*> buttons;
    ScreenTapManager* taps = nullptr;
    DragAndDropPad* pad = nullptr;
    BuildPiece* target = nullptr;
    GameplayInputPanel* panel = nullptr;
    UiRect* finger = nullptr;
    TutorialManager* tutorial = nullptr;
    int cameraTurns = 0;

private:
    static Node& Hint(Node& parent, const std::string& name) {
        Node& hint = parent.CreateChild(name);
        // Hints start hidden, so one that is shown was switched on by the tutorial.
        hint.SetActive(false);
        return hint;
    }
};

}  // namespace rollworks::testing
