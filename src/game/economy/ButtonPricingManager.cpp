/*
 * Listens to the score, the button presses and the level set, and turns what it hears into calls
 * on the buttons. The balance records are stored first; the set's initialisation then sends the
 * box price and starts listening for build changes, which send the other prices from the stored
 * level entry. The box price is read once per initialisation, so pricesData has to be there by
 * then. Button states follow the score signal, with one extra evaluation at the start.
 */
#include "game/economy/ButtonPricingManager.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/core/ScoreManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/LevelTweaks.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/NewBoxesPrices.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/track/LevelSetManager.h"
#include "game/track/Set.h"

namespace rollworks {
namespace {

// Gives null for an index outside the list, so that callers can skip a missing entry: with 3
// entries, 0 to 2 give a pointer, while -1 and 3 give null. The pointer leads into the list itself
// and is valid only while the list lives and is not resized.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

void ButtonPricingManager::OnCreate() {
    for (InteractableButton* button : node().scene().FindAll<InteractableButton>(true))
        gamePlayButtonsArray.emplace_back(button);
    // This handler and the press handlers below capture a bare this, not a Ref as the level set
    // listeners do, so they depend on OnDisable to remove them.
    if (scoreManager)
        walletConnection_ = scoreManager->onScoreValueChanged.Subscribe(
            [this](Object* sender, const float& score) { ScoreManager_onScoreValueChanged(sender, score); });
    for (const Ref<InteractableButton>& button : gamePlayButtonsArray)
        pressConnections_.push_back(button->onButtonGetPressed.Subscribe(
            [this](Object* sender, ButtonPress& press) { Button_onButtonGetPressed(sender, press); }));
}

void ButtonPricingManager::OnEnable() {
    if (!levelSetManager) return;
    levelSetManager->onInitialized.AddListener([self = Ref<ButtonPricingManager>(this)](Set* set) {
        if (self) self->SetLevelData(set);
    });
}

void ButtonPricingManager::OnStart() {
    // Gives the buttons their first state; after this they are evaluated only when the score
    // changes.
    if (scoreManager) EvaluateButtons(scoreManager->GetScore());
}

void ButtonPricingManager::OnDisable() {
    if (scoreManager) scoreManager->onScoreValueChanged.Unsubscribe(walletConnection_);
    walletConnection_ = {};
    // Entry i of both lists belongs to the same button, because creation adds one connection per
    // button in list order. Neither list may be reordered or changed alone.
    for (std::size_t i = 0; i < pressConnections_.size(); ++i)
        if (InteractableButton* button = gamePlayButtonsArray[i].get())
            button->onButtonGetPressed.Unsubscribe(pressConnections_[i]);
    pressConnections_.clear();
}

void ButtonPricingManager::Reflect(Fields& f) {
    f("levelSetManager", levelSetManager);
    f("addBallsButton", addBallsButton);
    f("mergeButton", mergeButton);
    f("addBricksButton", addBricksButton);
    f("newBuildButton", newBuildButton);
    f("newBoxeButton", newBoxeButton);
    f("scoreManager", scoreManager);
}

void ButtonPricingManager::GetButtonsDataFromTweaks(std::shared_ptr<const LevelTweaks> buildData) {
    if (!buildData) return;
    const LevelDataSo* level = At(buildData->LevelInGame(), SaveAndLoadManager::LoadCurrentSetIndex());
    if (!level) return;
    // Points at one entry but shares ownership of the whole LevelTweaks, so the entry cannot be
    // freed while currentLevelData is held.
    currentLevelData = std::shared_ptr<const LevelDataSo>(buildData, level);
    if (newBuildButton) newBuildButton->SetButtonData(currentLevelData->newBuild);
}

void ButtonPricingManager::SetNewBoxesPrices(std::shared_ptr<const NewBoxesPrices> prices) {
    pricesData = std::move(prices);
}

void ButtonPricingManager::SetLevelData(Set* set) {
    if (pricesData && newBoxeButton && levelSetManager)
        if (const int* price = At(pricesData->NewBoxesPricing(), levelSetManager->GetCurrentItemIndex()))
            newBoxeButton->SetCurrentPrice(*price);
    if (!set) return;
    set->onCurrentItemChanged.AddListener([self = Ref<ButtonPricingManager>(this)](int buildIndex, float, Build*) {
        // Reads currentLevelData when the build changes, not when the listener is added, so a
        // level entry stored in between is the one used.
        if (self) self->SetLevelData(self->currentLevelData, buildIndex);
    });
}

void ButtonPricingManager::SetLevelData(const std::shared_ptr<const LevelDataSo>& levelData, int buildIndex) {
    if (!levelData) return;
    if (addBallsButton) addBallsButton->SetButtonData(levelData->addBalls);
    if (mergeButton) mergeButton->SetButtonData(levelData->merge);
    if (addBricksButton)
        if (const BuildDataSo* build = At(levelData->setPieceBuilds, buildIndex))
            addBricksButton->SetButtonData(build->addBricks);
}

void ButtonPricingManager::Button_onButtonGetPressed(Object*, ButtonPress& press) {
    // One payer per press: a press that is already paid is not charged again. A purchase
    // never adds money, so a price that is negative or not a number is not paid either.
    if (press.paid || !scoreManager) return;
    // The finite test is needed beside the sign test because a NaN compares false with 0 and would
    // pass it. A price of 0 goes on to SpendScore like any other.
    if (!std::isfinite(press.price) || press.price < 0) return;
    press.paid = scoreManager->SpendScore(press.price);
}

void ButtonPricingManager::ScoreManager_onScoreValueChanged(Object*, float score) {
    EvaluateButtons(score);
}

void ButtonPricingManager::EvaluateButtons(float score) {
    for (const Ref<InteractableButton>& button : gamePlayButtonsArray)
        if (button) button->UpdateInteractablity(score);
    if (newBoxeButton) newBoxeButton->SetButtonInteractability(score);
}

}  // namespace rollworks
