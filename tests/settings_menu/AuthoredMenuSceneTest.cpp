// The settings menu as a scene file authors it: its icons, buttons, images and panel by their
// field names, working together once loaded.
#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/feedback/SettingMenu.h"
#include "game/feedback/VibrationsManager.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Loads a complete menu from JSON text and then works it through button clicks, so type names,
// field names, node paths and click handling are all exercised together. The fixture registers the
// component types and adds the tween system, then the test loads the text, runs a frame and
// clicks. The panel is authored inactive and both icons as "off", so the later checks pass only if
// the menu itself changed them.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Audio", "components": [{"type": "AudioManager"}]},
    {"name": "Haptics", "components": [{"type": "VibrationsManager"}]},
    {"name": "Canvas", "children": [
      {"name": "Sound", "components": [{"type": "UiRect"}, {"type": "Button"}]},
      {"name": "Vibration", "components": [{"type": "UiRect"}, {"type": "Button"}]},
      {"name": "Settings", "components": [{"type": "UiRect"}, {"type": "Button"}]},
      {"name": "Panel", "active": false, "components": [{"type": "UiRect"}], "children": [
        {"name": "Close", "components": [{"type": "UiRect"}, {"type": "Button"}]},
        {"name": "SoundIcon", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"sprite": "off"}}]},
        {"name": "VibrationIcon", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"sprite": "off"}}]}
      ]},
      {"name": "Menu", "components": [{"type": "SettingMenu", "fields": {
        "onIcon": "ui/toggle_on", "offIcon": "ui/toggle_off",
        "soundImageIconIndicator": "Canvas/Panel/SoundIcon", "vibrationImageIconIndicator": "Canvas/Panel/VibrationIcon",
        "soundButton": "Canvas/Sound", "vibrationButton": "Canvas/Vibration",
        "settingButton": "Canvas/Settings", "closeSettingButton": "Canvas/Panel/Close",
        "settingMenuVisual": "Canvas/Panel"
      }}]}
    ]}
  ]
})";

class AuthoredMenuSceneTest : public LoopFixture {
protected:
    AuthoredMenuSceneTest() {
        // The JSON names component types as strings, so registration has to precede the load in
        // the test body.
        RegisterUiComponents();
        RegisterFeedbackComponents();
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        // The systems are a member of this class and are destroyed before the base fixture, so
        // they are detached here.
        loop.RemoveSystem(systems);
    }
    template <class T>
    T& Get(const char* path) {
        // Both lookups are dereferenced unchecked: the path must name a loaded node that carries a
        // T. Nodes under the inactive panel are found too.
        return *scene->Find(path)->GetComponent<T>();
    }

    StandardSystems systems{kTweens};
    // Refers into systems, so it must stay declared after it.
    TweenSystem& tweens = systems.tweens();
    TemplateLibrary templates;
};

TEST_F(AuthoredMenuSceneTest, MenuLoadsByItsFieldNamesAndWorksItsPanelAndToggles) {
    const SceneLoadResult result = SceneFile::LoadText(kScene, "menu.json", *scene, templates);
    // Stops the test here on a failed load, since the lookups below need the nodes.
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Frames(1);
    EXPECT_EQ(Get<Image>("Canvas/Panel/SoundIcon").sprite, "ui/toggle_on");
    EXPECT_TRUE(Get<VibrationsManager>("Haptics").active);

    Get<Button>("Canvas/Settings").Click();
    EXPECT_TRUE(scene->Find("Canvas/Panel")->activeSelf());
    Get<Button>("Canvas/Vibration").Click();
    EXPECT_EQ(Get<Image>("Canvas/Panel/VibrationIcon").sprite, "ui/toggle_off");
    EXPECT_FALSE(Get<VibrationsManager>("Haptics").active);

    Get<Button>("Canvas/Panel/Close").Click();
    // The panel stays active until its 0.5 s closing animation ends; 40 frames of 1/60 s give
    // about 0.67 s.
    Frames(40);
    EXPECT_FALSE(scene->Find("Canvas/Panel")->activeSelf());
}

}  // namespace
}  // namespace rollworks::testing
