// Connects the purchase buttons to the wallet and to the balance data. It is the payer of every
// press of an InteractableButton (see the payment contract in InteractableButton.h) and so the
// only place where a purchase takes money; it re-evaluates every button whenever the money
// changes, and hands the buttons the price data of the current set and build.
//
// Balance data that lacks an entry never stops the game: a set without an entry in the level
// data or the box prices, or a build without its BuildDataSo, leaves the buttons concerned
// with the data they already have (authored, or that of the previous build).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/economy/LevelDataSo.h"

namespace rollworks {

class IncreaseInteractableButton;
class InteractableButton;
class LevelSetManager;
class LevelTweaks;
class NewBoxButton;
class NewBoxesPrices;
class RangedInteractableButton;
class ScoreManager;
class Set;
struct ButtonPress;

class ButtonPricingManager : public Behaviour {
public:
    Ref<LevelSetManager> levelSetManager;
    Ref<IncreaseInteractableButton> addBallsButton;
    Ref<IncreaseInteractableButton> mergeButton;
    Ref<RangedInteractableButton> addBricksButton;
    Ref<RangedInteractableButton> newBuildButton;
    Ref<NewBoxButton> newBoxeButton;
    Ref<ScoreManager> scoreManager;
    // Every InteractableButton of the scene, active or not, found at creation.
    std::vector<Ref<InteractableButton>> gamePlayButtonsArray;
    // The balance of the current set and the box prices, shared with the asset they come from.
    std::shared_ptr<const LevelDataSo> currentLevelData;
    std::shared_ptr<const NewBoxesPrices> pricesData;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

    // Keeps the saved current set's entry and hands its unlock range to the unlock button.
    void GetButtonsDataFromTweaks(std::shared_ptr<const LevelTweaks> buildData);
    void SetNewBoxesPrices(std::shared_ptr<const NewBoxesPrices> prices);

    // The set is initialised: its box price, and its build changes from now on.
    void SetLevelData(Set* set);
    // The build changed: the add-ball, merge and add-brick price data.
    void SetLevelData(const std::shared_ptr<const LevelDataSo>& levelData, int buildIndex);

    // Spends the pressed price when the money covers it, and says so in the press.
    void Button_onButtonGetPressed(Object* sender, ButtonPress& press);
    void ScoreManager_onScoreValueChanged(Object* sender, float score);

private:
    void EvaluateButtons(float score);

    Connection walletConnection_;
    // One per entry of gamePlayButtonsArray.
    std::vector<Connection> pressConnections_;
};

}  // namespace rollworks
