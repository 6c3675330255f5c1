// The gameplay canvas as the game loads it: every control the scene and the auto-player look up
// by name is there once, big enough for a thumb, clear of the others on common portrait
// screens and reachable by a tap; the behaviours on it are wired to their own widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/NewBoxButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/feedback/ClickerAnim.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/feedback/LevelProgressIconChanger.h"
#include "game/feedback/LevelProgressUi.h"
#include "game/feedback/SettingMenu.h"
#include "game/input/InputComponents.h"
#include "game/input/SpeedBarHandler.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// The names the game scene and the auto-player find the interface's parts by.
const std::vector<std::string> kLookedUpNames = {
    "AddBallButton",    "MergeButton", "AddBrickButton", "NewBuildButton", "NewBoxButton", "LeftArrowButton",
    "RightArrowButton", "DragPad",     "ScreenTapPanel", "SettingsButton", "SettingsMenu", "SoundToggle",
    "VibrationToggle",  "MoneyText",   "IncomeText",     "LeftBuildsText", "SpeedBar",     "TapHint",
    "DragHint",         "SwipeHint",   "PointerFinger"};

// Controls that share the screen with nothing else. The full-screen tap panel lies behind all
// of them, the hints lie on top on purpose, and the settings menu pops up over the top bar.
const std::vector<std::string> kLaidOutSideBySide = {
    "AddBallButton",    "MergeButton",   "AddBrickButton", "NewBuildButton", "LeftArrowButton",
    "RightArrowButton", "DragPad",       "SettingsButton", "MoneyPanel",     "IncomePanel",
    "LeftBuildsPanel",  "LevelProgress", "SpeedBar",       "SpeedIcon"};

// The menu's own parts form a separate group. They are checked against each other and against the
// screen edge, but not against the top bar that the open menu may cover.
const std::vector<std::string> kInsideTheMenu = {"MenuTitle", "CloseButton", "SoundToggle", "VibrationToggle"};

// Walks the tree depth first and records the node itself as well as everything below it. It never
// looks at the active flag, so hidden nodes are collected too.
void CollectByName(Node& node, std::multimap<std::string, Node*>& out) {
    out.emplace(node.name(), &node);
    for (const auto& child : node.children()) CollectByName(*child, out);
}

// Shows the node and its whole subtree, so that parts which start hidden take part in the layout
// checks. Nothing is switched back, which is fine because gtest builds a new fixture for each
// test.
void ActivateAll(Node& node) {
    node.SetActive(true);
    for (const auto& child : node.children()) ActivateAll(*child);
}

// The comparisons are strict, so boxes that only share an edge do not overlap. With a spanning x 0
// to 100 and b spanning x 100 to 200, b.min.x < a.max.x is 100 < 100, which is false.
bool Overlap(const UiBox& a, const UiBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const UiBox& box) {
    return "(" + std::to_string(box.min.x) + ", " + std::to_string(box.min.y) + ") - (" + std::to_string(box.max.x) +
           ", " + std::to_string(box.max.y) + ")";
}

// Loads the interface scene anew for each test and indexes the canvas's nodes by name. The tests
// then either lay the canvas out directly for a chosen screen size or run frames and tap on it.
class GameplayCanvasTest : public LoopFixture {
protected:
    // The component types are registered before the scene is loaded, because the scene file names
    // its components by type and the loader has to know them by then.
    GameplayCanvasTest() : templates(std::string(ROLLWORKS_SOURCE_DIR) + "/assets/templates") {
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterCoreComponents();
        RegisterEconomyComponents();
        RegisterInputComponents();
        RegisterFeedbackComponents();
        Input::SetScreenSize({1080, 1920});
        // The loop belongs to the base fixture and outlives the systems, which are a member of
        // this class. TearDown therefore has to take them out of the loop again.
        loop.AddSystem(systems);
        Scene::SetActive(scene);
        const SceneLoadResult result =
            SceneFile::Load(std::string(ROLLWORKS_SOURCE_DIR) + "/assets/scenes/ui_preview.json", *scene, templates);
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here. The canvas then stays null, which is why each test begins by asserting that it is
        // set.
        EXPECT_TRUE(result.ok()) << result.error.ToString();
        // If several roots carry a Canvas, the last one wins.
        for (Node* root : result.roots)
            if (root->GetComponent<Canvas>()) canvas = root->GetComponent<Canvas>();
        if (canvas) CollectByName(canvas->node(), nodes);
    }
    // The systems leave the loop only after the base class has finished its own teardown, and
    // before this fixture's members are destroyed.
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    // The name must exist on the canvas, since the result is a reference. If several nodes share
    // the name, which one comes back is not specified, so this suits names that occur once.
    Node& Named(const std::string& name) {
        const auto found = nodes.find(name);
        EXPECT_NE(found, nodes.end()) << name;
        return *found->second;
    }
    // This box is in canvas units and reflects the latest layout. Taps need the screenBox of the
    // same UiRect instead.
    const UiBox& Box(const std::string& name) { return Named(name).GetComponent<UiRect>()->canvasBox(); }
    // Takes a point on the screen. Press and release are both queued at that point before the
    // single frame that lets the event system handle them.
    void Tap(glm::vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        Frames(1);
    }

    TemplateLibrary templates;
    // Only interface events and tweens are asked for. The two references below are initialised
    // from this member, so it has to be declared before them.
    StandardSystems systems{kInterfaceEvents | kTweens};
    UiEventSystem& events = systems.events();
    TweenSystem& tweens = systems.tweens();  // the settings menu scales in and out
    Canvas* canvas = nullptr;
    // A multimap keeps nodes with equal names apart, which lets a test count duplicates; a plain
    // map would silently drop them.
    std::multimap<std::string, Node*> nodes;
};

TEST_F(GameplayCanvasTest, EveryLookedUpNameIsThereExactlyOnce) {
    ASSERT_NE(canvas, nullptr);
    for (const std::string& name : kLookedUpNames) EXPECT_EQ(nodes.count(name), 1u) << name;
}

// activeSelf reads a node's own switch and ignores its parents, so the finger can count as on
// while the hint that holds it is hidden.
TEST_F(GameplayCanvasTest, HintsMenuAndBoxButtonStartHidden) {
    ASSERT_NE(canvas, nullptr);
    for (const char* name : {"TapHint", "DragHint", "SwipeHint", "SettingsMenu", "NewBoxButton"})
        EXPECT_FALSE(Named(name).activeSelf()) << name;
    // The finger shows as soon as the tutorial shows its drag hint.
    EXPECT_TRUE(Named("PointerFinger").activeSelf());
}

// A control is any node with a Button or a PointerEventTrigger, so newly added ones are measured
// without being listed here.
TEST_F(GameplayCanvasTest, EveryControlIsBigEnoughToTouch) {
    ASSERT_NE(canvas, nullptr);
    ActivateAll(canvas->node());
    canvas->UpdateLayout({1080, 1920});
    std::vector<std::string> controls;
    for (const auto& [name, node] : nodes) {
        if (!node->GetComponent<Button>() && !node->GetComponent<PointerEventTrigger>()) continue;
        controls.push_back(name);
        const glm::vec2 size = node->GetComponent<UiRect>()->canvasBox().size();
        // The shorter side decides: a box of 300 x 100 canvas units fails because its minimum,
        // 100, is below 110.
        EXPECT_GE(std::min(size.x, size.y), 110) << name << " is " << size.x << " x " << size.y;
    }
    // Without this list the size check would pass unnoticed for a control that had lost its Button
    // or trigger, because the scan above would skip it.
    for (const char* name : {"AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton", "NewBoxButton",
                             "LeftArrowButton", "RightArrowButton", "DragPad", "ScreenTapPanel", "SettingsButton",
                             "SoundToggle", "VibrationToggle", "CloseButton"})
        EXPECT_NE(std::find(controls.begin(), controls.end(), name), controls.end()) << name << " is no control";
}

TEST_F(GameplayCanvasTest, NothingOverlapsOnCommonPortraitScreens) {
    ASSERT_NE(canvas, nullptr);
    ActivateAll(canvas->node());
    // A 16:9 phone, a tall 20:9 phone, a 3:4 tablet and a small 16:9 screen.
    for (const glm::vec2 screen :
         {glm::vec2(1080, 1920), glm::vec2(1080, 2400), glm::vec2(1536, 2048), glm::vec2(720, 1280)}) {
        canvas->UpdateLayout(screen);
        // The canvas's own size is the limit, not the screen's pixels, because the boxes compared
        // with it are in canvas units.
        const UiBox whole{{0, 0}, canvas->size()};
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        // Pairs are formed only within a group, never across the two, since the open menu is meant
        // to lie over other parts.
        for (const auto* group : {&kLaidOutSideBySide, &kInsideTheMenu}) {
            for (std::size_t i = 0; i < group->size(); ++i) {
                const UiBox a = Box((*group)[i]);
                EXPECT_TRUE(whole.Contains(a.min) && whole.Contains(a.max)) << (*group)[i] << " " << Describe(a);
                // Starting at i + 1 compares each pair once and never a box with itself: 14 names
                // give 91 pairs and the menu's 4 give 6, for each screen size.
                for (std::size_t j = i + 1; j < group->size(); ++j)
                    EXPECT_FALSE(Overlap(a, Box((*group)[j]))) << (*group)[i] << " " << Describe(a) << " and "
                                                               << (*group)[j] << " " << Describe(Box((*group)[j]));
            }
        }
        // The box offer takes exactly the place of the next-build offer; they never show together.
        EXPECT_EQ(Box("NewBoxButton"), Box("NewBuildButton"));
        // The menu as a whole belongs to neither group, so it is checked here: it must stay on the
        // screen and leave the button that opens it uncovered.
        const UiBox menu = Box("SettingsMenu");
        EXPECT_TRUE(whole.Contains(menu.min) && whole.Contains(menu.max)) << Describe(menu);
        EXPECT_FALSE(Overlap(menu, Box("SettingsButton")));
    }
}

TEST_F(GameplayCanvasTest, TapsReachEachControlAndTheHintsLetTapsThrough) {
    ASSERT_NE(canvas, nullptr);
    // The hints are switched on to prove that they do not block taps even while shown. The
    // settings menu is left as loaded.
    for (const char* name : {"TapHint", "DragHint", "SwipeHint", "NewBuildButton"}) Named(name).SetActive(true);
    Frames(1);
    // Finds the control that would get a tap at a point. Each hit graphic is followed up through
    // its parents, so an icon or label inside a button leads to that button. A hit with no control
    // above it is passed over for the next one, and null means that no control is there.
    const auto receiverAt = [&](glm::vec2 point) -> Node* {
        for (Graphic* hit : UiEventSystem::RaycastAll(*scene, point))
            for (Node* node = &hit->node(); node; node = node->parent())
                if (node->GetComponent<Button>() || node->GetComponent<PointerEventTrigger>()) return node;
        return nullptr;
    };
    for (const char* name : {"AddBallButton", "MergeButton", "AddBrickButton", "NewBuildButton", "LeftArrowButton",
                             "RightArrowButton", "DragPad", "SettingsButton"}) {
        const UiBox screen = Named(name).GetComponent<UiRect>()->screenBox();
        // Comparing node addresses shows that nothing else takes the tap: a control lying over
        // this one would be returned in its place.
        EXPECT_EQ(receiverAt(screen.center()), &Named(name)) << name;
    }
    // The middle of the screen, where the hints sit, is the play area; no part of a hint
    // catches a tap meant for the play area or the pad below it.
    EXPECT_EQ(receiverAt({540, 960}), &Named("ScreenTapPanel"));
    EXPECT_EQ(receiverAt({540, 1250}), &Named("ScreenTapPanel"));
    // The two probes above test single points only. Requiring raycastTarget to be off on the
    // graphics under each hint covers the rest of their area.
    for (const char* hint : {"TapHint", "DragHint", "SwipeHint"}) {
        std::vector<Graphic*> graphics;
        Named(hint).GetComponentsInChildren(graphics, true);
        for (const Graphic* graphic : graphics) EXPECT_FALSE(graphic->raycastTarget) << graphic->node().name();
    }
}

TEST_F(GameplayCanvasTest, PurchaseButtonsShowTheirOwnPrice) {
    ASSERT_NE(canvas, nullptr);
    // The parameter is auto* because the purchase components have different types but share the
    // button and priceText fields. A failed ASSERT returns from this lambda only, so the remaining
    // buttons are still checked.
    const auto check = [&](const std::string& name, auto* purchase) {
        ASSERT_NE(purchase, nullptr) << name;
        EXPECT_EQ(purchase->button.get(), Named(name).GetComponent<Button>()) << name;
        ASSERT_TRUE(purchase->priceText) << name;
        bool inside = false;
        // Climbs from the price label to the root and notes whether the named button is on the
        // way, so a label wired to another button's price fails.
        for (Node* n = &purchase->priceText->node(); n; n = n->parent()) inside = inside || n == &Named(name);
        EXPECT_TRUE(inside) << name;
    };
    check("AddBallButton", Named("AddBallButton").GetComponent<IncreaseInteractableButton>());
    check("MergeButton", Named("MergeButton").GetComponent<IncreaseInteractableButton>());
    check("AddBrickButton", Named("AddBrickButton").GetComponent<RangedInteractableButton>());
    check("NewBuildButton", Named("NewBuildButton").GetComponent<RangedInteractableButton>());
    check("NewBoxButton", Named("NewBoxButton").GetComponent<NewBoxButton>());
    EXPECT_EQ(Named("NewBuildButton").GetComponent<RangedInteractableButton>()->buttonTypeID,
              InteractableButton::ButtonsTypeID::NewBuild);
    EXPECT_EQ(Named("AddBallButton").GetComponent<IncreaseInteractableButton>()->buttonTypeID,
              InteractableButton::ButtonsTypeID::GamePlay);
}

TEST_F(GameplayCanvasTest, TappingThePlayAreaFillsTheSpeedBar) {
    ASSERT_NE(canvas, nullptr);
    auto* bar = Named("SpeedBar").GetComponent<SpeedBarHandler>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->speedBarImage);
    EXPECT_EQ(bar->speedBarImage->type, ImageType::Filled);
    Frames(1);
    // The point lies between the two heights, 960 and 1250, at which the tap test finds the
    // ScreenTapPanel.
    Tap({540, 1100});
    Frames(30);
    EXPECT_GT(bar->speedBarImage->fillAmount(), 0.05f);
    // The image must show the handler's own normalised speed, not merely some filled amount.
    EXPECT_FLOAT_EQ(bar->speedBarImage->fillAmount(), bar->GetCurrentSpeedNormalized());
}

TEST_F(GameplayCanvasTest, SettingsButtonOpensTheMenuAndTheTogglesFlipTheirIcons) {
    ASSERT_NE(canvas, nullptr);
    // The SettingMenu component sits on the canvas's own node, while the node named SettingsMenu
    // is the panel that it shows and hides.
    auto* menu = canvas->node().GetComponent<SettingMenu>();
    ASSERT_NE(menu, nullptr);
    Frames(1);
    Tap(Named("SettingsButton").GetComponent<UiRect>()->screenBox().center());
    // The menu scales in by tween, so the frames let it reach its place before the toggles' screen
    // boxes are read and tapped.
    Frames(40);
    ASSERT_TRUE(Named("SettingsMenu").activeInHierarchy());
    Image* sound = Named("SoundIndicator").GetComponent<Image>();
    EXPECT_EQ(sound->sprite, menu->onIcon);
    Tap(Named("SoundToggle").GetComponent<UiRect>()->screenBox().center());
    EXPECT_EQ(sound->sprite, menu->offIcon);
    Tap(Named("VibrationToggle").GetComponent<UiRect>()->screenBox().center());
    EXPECT_EQ(Named("VibrationIndicator").GetComponent<Image>()->sprite, menu->offIcon);
    Tap(Named("CloseButton").GetComponent<UiRect>()->screenBox().center());
    // Closing is animated as well, so the panel's own switch is read only after these frames have
    // run.
    Frames(40);
    EXPECT_FALSE(Named("SettingsMenu").activeSelf());
}

TEST_F(GameplayCanvasTest, EverySpriteTheCanvasNamesIsDrawn) {
    ASSERT_NE(canvas, nullptr);
    const SpriteAtlas& atlas = SpriteAtlas::Shared();
    // Each entry has the form "where: sprite", so that a failure tells which widget or field names
    // the sprite that is not in the atlas.
    std::vector<std::string> names;
    for (const auto& [name, node] : nodes)
        if (const Image* image = node->GetComponent<Image>(); image && !image->sprite.empty())
            names.push_back(name + ": " + image->sprite);
    const auto* menu = canvas->node().GetComponent<SettingMenu>();
    names.push_back("onIcon: " + menu->onIcon);
    names.push_back("offIcon: " + menu->offIcon);
    const auto* icons = Named("LevelProgress").GetComponent<LevelProgressIconChanger>();
    ASSERT_NE(icons, nullptr);
    for (const std::string& sprite : icons->levelSprites) names.push_back("levelSprites: " + sprite);
    for (const char* hint : {"TapHint", "SwipeHint"}) {
        const auto* clicker = Named(hint).GetComponent<ClickerAnim>();
        ASSERT_NE(clicker, nullptr) << hint;
        EXPECT_GE(clicker->clickerSpritesAnimationArray.size(), 2u) << hint;
        // The parentheses make a std::string first; without them two plain character pointers
        // would be added, which does not compile.
        for (const std::string& sprite : clicker->clickerSpritesAnimationArray) names.push_back(hint + (": " + sprite));
    }
    // Cuts the sprite name out after the first ": ". In an entry that begins "onIcon: " the
    // separator is at index 6, so the name starts at index 8.
    for (const std::string& entry : names) EXPECT_TRUE(atlas.Has(entry.substr(entry.find(": ") + 2))) << entry;
}

TEST_F(GameplayCanvasTest, ProgressRowFitsTheSetsOfTheBalanceData) {
    ASSERT_NE(canvas, nullptr);
    std::ifstream file(std::string(ROLLWORKS_SOURCE_DIR) + "/assets/data/tweakables.json");
    // The list is held by value because the parsed document is a temporary that is gone after this
    // statement. A missing key makes at() throw, which fails the test.
    const nlohmann::json sets = nlohmann::json::parse(file).at("levelTweaks").at("LevelInGame");
    std::size_t largestSet = 0;
    for (const nlohmann::json& set : sets) largestSet = std::max(largestSet, set.at("setPieceBuilds").size());

    const auto* progress = Named("LevelProgress").GetComponent<LevelProgressUi>();
    ASSERT_NE(progress, nullptr);
    // The row needs one indicator for each build of the largest set: sets of 4, 6 and 5 builds
    // would call for 6. The level icons, by contrast, are counted per set.
    EXPECT_EQ(progress->imagesIndicators.size(), largestSet);
    for (const Ref<Image>& indicator : progress->imagesIndicators) EXPECT_TRUE(indicator);
    EXPECT_EQ(Named("LevelProgress").GetComponent<LevelProgressIconChanger>()->levelSprites.size(), sets.size());
}

TEST_F(GameplayCanvasTest, EveryLabelFitsOnOneLineWithTheLongestAmounts) {
    ASSERT_NE(canvas, nullptr);
    ActivateAll(canvas->node());
    canvas->UpdateLayout({1080, 1920});
    GlyphAtlas glyphs;
    TextLayout layout(glyphs);
    // With no usable font each width could come out as zero and every label would seem to fit, so
    // the test stops here instead.
    ASSERT_GT(layout.Measure("$", {}).x, 0) << "no font to measure with";
    const auto fits = [&](const Text& label, const std::string& sample) {
        // Measures the sample in the label's own weight and size, and the result is held against
        // the width of the label's box in canvas units.
        const float width = layout.Measure(sample, {label.bold, false, label.color, label.fontSize}).x;
        EXPECT_LE(width, label.rect()->canvasBox().size().x) << label.node().name() << ": '" << sample << "'";
    };
    // Code writes these labels; the samples are the widest forms of their amounts.
    const std::map<std::string, std::vector<std::string>> rewritten = {
        {"MoneyText", {"$9999.99 M", "$1000.00 K"}},
        {"IncomeText", {"$9999.99 M/S ", "$1000.00 K/S "}},
        {"LeftBuildsText", {"Total: $9999.99 M/S"}},
        {"PriceText", {"$1000.00 K", "$9999.99 M", "MAX"}}};
    // Going through the nodes rather than looking names up reaches every label that shares a name,
    // such as PriceText, and each is tested with the samples for that name.
    for (const auto& [name, node] : nodes) {
        const Text* label = node->GetComponent<Text>();
        if (!label) continue;
        // The text stored in the scene is checked for every label, including those whose text code
        // later replaces.
        fits(*label, label->PlainText());
        if (const auto samples = rewritten.find(name); samples != rewritten.end())
            for (const std::string& sample : samples->second) fits(*label, sample);
    }
}

}  // namespace
}  // namespace rollworks::testing
