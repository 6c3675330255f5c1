// The tweakables registry and its balancers: ball values from the table, one reading of the
// asset per registry, balls made during play, the registry switched off or its file broken,
// and the level data and box prices reaching the pricing manager at start-up.
#include <gtest/gtest.h>

#include "TweakablesFixture.h"
#include "engine/core/Clone.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/UiModule.h"
#include "game/balls/BallComponents.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/ButtonPricingManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/NewBoxesPrices.h"
#include "game/economy/PricingComponents.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/track/LevelSetManager.h"
#include "game/track/TrackComponents.h"

namespace rollworks::testing {
namespace {

using TweakablesTest = TweakablesFixture;

// The three balls cover a listed level, a level listed twice and a level left out. Lvl3 appears
// with 40 and then 50 and its ball gets 40, so a later duplicate must not overwrite the first.
// Lvl2 has no entry and gets 0 rather than the authored 7: once the table is loaded, a missing
// level still replaces the ball's value.
TEST_F(TweakablesTest, BallValueComesFromTheFirstEntryOfItsLevel) {
    WriteBallTable(R"([{"ballType": "Lvl1", "value": 5}, {"ballType": "Lvl3", "value": 40},
                       {"ballType": "Lvl3", "value": 50}])");
    MakeRegistry();
    struct Case {
        BallType level;
        int value;
    };
    for (const Case& c : {Case{BallType::Lvl1, 5}, Case{BallType::Lvl3, 40}, Case{BallType::Lvl2, 0}})
        EXPECT_EQ(MakeBall(c.level).value, c.value) << BallTypeName(c.level);
}

// Reading is lazy: making the registry leaves it uninitialized, and the first balancer that asks
// makes it read the asset.
TEST_F(TweakablesTest, AssetIsReadOncePerRegistryHoweverManyBalancersAsk) {
    WriteBallTable(R"([{"ballType": "Lvl1", "value": 40}])");
    TweakablesManager& first = MakeRegistry();
    EXPECT_FALSE(first.initialized);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MakeBall(BallType::Lvl1).value, 40);
    EXPECT_TRUE(first.initialized);

    // Rewriting the file under a filled registry exposes a second read, since the ball made next
    // would then get 99 instead of 40.
    WriteBallTable(R"([{"ballType": "Lvl1", "value": 99}])");
    EXPECT_EQ(MakeBall(BallType::Lvl1).value, 40) << "the first registry keeps the map it filled";
    // The first registry is still in the scene, so the 99 below also shows that balancers ask the
    // registry made last.
    MakeRegistry();
    EXPECT_EQ(MakeBall(BallType::Lvl1).value, 99) << "a new registry fills a new one";
}

TEST_F(TweakablesTest, BallMadeDuringPlayTakesItsValueFromTheTable) {
    // The template names its component types as text, so they are registered before that text is
    // read.
    RegisterBallComponents();
    RegisterPricingComponents();
    WriteBallTable(R"([{"ballType": "Lvl2", "value": 12}])");
    TemplateLibrary templates;
    // The reference to "Ball" has to lead to the copy's own handler once the template is
    // instantiated. Were it still bound to the template, the copy would keep 999 and the template
    // would turn into 12, which the last two checks would catch.
    const TemplateResult ball = templates.Add("Ball Lvl2", R"({"nodes": [{"name": "Ball", "components": [
        {"type": "BallTypeHandler", "fields": {"ballType": "Lvl2", "value": 999}},
        {"type": "BallTypeBalancer", "fields": {"typeHandler": "Ball"}}]}]})");
    ASSERT_TRUE(ball.ok()) << ball.error.ToString();
    MakeRegistry();
    // Ten frames pass first, so the copy is made in a running scene and not along with the
    // registry.
    Frames(10);

    Node* copy = Instantiate(*ball.root, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<BallTypeHandler>()->value, 12);
    EXPECT_EQ(ball.root->GetComponent<BallTypeHandler>()->value, 999) << "the template is left as authored";
}

// Both cases end with the ball at its authored 7, but for different reasons: one registry is told
// not to load, the other fails on a value written as the string "3". This differs from a loaded
// table that lacks the level, which yields 0.
TEST_F(TweakablesTest, WithoutRecordsEveryConsumerKeepsItsOwnValues) {
    struct Case {
        const char* name;
        const char* file;
        bool loadValues;
        const char* errorField;  // nullptr: the file reads
    };
    // Held in a named string because the case keeps only the pointer from c_str(), which must stay
    // valid for the whole loop. Its value 3 differs from 7, so a registry that loaded it despite
    // being switched off would show.
    const std::string valid =
        R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": [{"ballType": "Lvl1", "value": 3}]}})";
    for (const Case& c :
         {Case{"switched off", valid.c_str(), false, nullptr},
          Case{"broken file", R"({"ballTypesAndValueTweaks": {"TypesAndValuesArray": [{"value": "3"}]}})", true,
               "ballTypesAndValueTweaks.TypesAndValuesArray[0].value"}}) {
        SCOPED_TRACE(c.name);
        WriteBalance(c.file);
        // The registry of the previous pass stays in the scene; the new one takes over for the
        // ball made next.
        TweakablesManager& registry = MakeRegistry(c.loadValues);
        EXPECT_EQ(MakeBall(BallType::Lvl1).value, kAuthoredValue);
        const SceneFileError& error = registry.GetLoadError();
        if (!c.errorField) {
            EXPECT_TRUE(error.message.empty()) << error.ToString();
            continue;
        }
        // The path names the array index as well as the field, so a bad entry can be found in a
        // long table.
        EXPECT_EQ(error.field, c.errorField) << error.ToString();
        EXPECT_NE(error.file.find("tweakables.json"), std::string::npos) << error.ToString();
    }
}

TEST_F(TweakablesTest, BallWithoutRegistryKeepsItsAuthoredValue) {
    EXPECT_EQ(MakeBall(BallType::Lvl1).value, kAuthoredValue);
}

// The game's start-up as a scene file authors it: the save (-10) is read before the registry
// (-2) registers and the balancers (-1) fill the pricing manager, all before the set starts.
TEST_F(TweakablesTest, BalancersFillThePricingManagerBeforeTheSetStarts) {
    RegisterUiComponents();
    RegisterCoreComponents();
    RegisterTrackComponents();
    RegisterEconomyComponents();
    RegisterPricingComponents();
    // Each list has two entries with different numbers, so the results tell which index was used:
    // 30, 40 and 600 belong to index 1, while 10, 20 and 500 would mean that the saved index was
    // not applied. The file name must match the registry's tweakablesSO field below.
    WriteBalance(R"({
      "levelTweaks": {"LevelInGame": [
        {"setPieceBuilds": [{"addBricks": {"min": 1, "max": 2}}], "newBuild": {"min": 10, "max": 20}},
        {"setPieceBuilds": [{"addBricks": {"min": 3, "max": 4}}], "newBuild": {"min": 30, "max": 40}}]},
      "newBoxesPrices": {"NewBoxesPricing": [500, 600]}})",
                 "balance/main.json");
    SaveAndLoadManager::saveData = true;
    // Saved before the scene is loaded, because the level is picked while the scene's components
    // are being created.
    SaveAndLoadManager::SaveCurrentSetIndex(1);

    TemplateLibrary templates;
    // Pricing with its balancers is listed ahead of Save and Tweakables on purpose: taken in file
    // order, the balancers would run before there was a registry to ask. The set manager has
    // initOnStart off, so it waits for the explicit call at the end.
    const SceneLoadResult result = SceneFile::LoadText(R"({"nodes": [
      {"name": "Pricing", "components": [
        {"type": "ButtonPricingManager", "fields": {"levelSetManager": "Sets", "newBuildButton": "NewBuild",
                                                    "newBoxeButton": "NewBox"}},
        {"type": "ButtonPricingManagerBalancer", "fields": {"buttonPricingManager": "Pricing"}},
        {"type": "NewBoxesPricingBalancer", "fields": {"buttonPricingManager": "Pricing"}}]},
      {"name": "Save", "components": [{"type": "SaveAndLoadManager"}]},
      {"name": "Tweakables", "components": [{"type": "TweakablesManager", "fields": {"tweakablesSO": "balance/main.json"}}]},
      {"name": "NewBuild", "components": [{"type": "Button"},
        {"type": "RangedInteractableButton", "fields": {"button": "NewBuild", "maxCount": 1}}]},
      {"name": "NewBox", "components": [{"type": "Button"}, {"type": "NewBoxButton", "fields": {"button": "NewBox"}}]},
      {"name": "Sets", "components": [{"type": "LevelSetManager", "fields": {"getItemsFromChildren": true, "initOnStart": false}}],
       "children": [{"name": "Set 0", "active": false, "components": [{"type": "Set"}]},
                    {"name": "Set 1", "active": false, "components": [{"type": "Set"}]}]}
    ]})",
                                                       "startup.json", *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();

    auto* pricing = scene->Find("Pricing")->GetComponent<ButtonPricingManager>();
    // No frame has run yet, so the balancers must have done their work during the load itself.
    ASSERT_NE(pricing->currentLevelData, nullptr);
    EXPECT_EQ(pricing->currentLevelData->newBuild.min, 30);
    ASSERT_NE(pricing->pricesData, nullptr);
    Frames(8);
    EXPECT_EQ(scene->Find("NewBuild")->GetComponent<RangedInteractableButton>()->maxPrice, 40);

    // The box price is taken when the set starts: index 1 of the price list gives 600.
    scene->Find("Sets")->GetComponent<LevelSetManager>()->Initialize();
    EXPECT_EQ(scene->Find("NewBox")->GetComponent<NewBoxButton>()->currentPrice, 600);
}

}  // namespace
}  // namespace rollworks::testing
