// The settings menu: sound and vibration switched on at every start, the toggles' icons and
// their effect on the audio and vibration managers, and the panel's scale animations with the
// close-while-closed and reopen-while-closing cases.
#include "game/feedback/SettingMenu.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/services/Haptics.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

constexpr float kStep = 0.125f;  // 4 frames make the 0.5 s animation, exactly

// The menu's scene as authored: an audio manager, a registry with one vibration, two sources
// (one on an inactive node), the four buttons, the two icons showing the off icon and the
// closed panel.
struct MenuScene {
    SettingMenu* menu = nullptr;
    VibrationsManager* vibrations = nullptr;
    AudioSource* music = nullptr;
    AudioSource* hiddenSource = nullptr;
    Button* sound = nullptr;
    Button* vibration = nullptr;
    Button* settings = nullptr;
    Button* close = nullptr;
    Image* soundIcon = nullptr;
    Image* vibrationIcon = nullptr;
    Node* panel = nullptr;

    // Builds the scene and points `s` at its parts.
    static std::unique_ptr<Scene> Make(MenuScene& s) {
        auto owned = std::make_unique<Scene>("Menu");
        Scene& scene = *owned;
        scene.BeginLoad();
        scene.CreateNode("Audio").AddComponent<AudioManager>();
        s.vibrations = &scene.CreateNode("Vibrations").AddComponent<VibrationsManager>();
        s.vibrations->vibrationsArray = {{"ButtonPress", HapticType::LightImpact}};
        s.music = &scene.CreateNode("Music").AddComponent<AudioSource>();
        s.music->mute = true;
        Node& hidden = scene.CreateNode("Hidden");
        hidden.SetActive(false);
        s.hiddenSource = &hidden.AddComponent<AudioSource>();

        Node& canvas = scene.CreateNode("Canvas");
        s.sound = &canvas.CreateChild("Sound").AddComponent<Button>();
        s.vibration = &canvas.CreateChild("Vibration").AddComponent<Button>();
        s.settings = &canvas.CreateChild("Settings").AddComponent<Button>();
        s.close = &canvas.CreateChild("Close").AddComponent<Button>();
        s.soundIcon = &canvas.CreateChild("SoundIcon").AddComponent<Image>();
        s.vibrationIcon = &canvas.CreateChild("VibrationIcon").AddComponent<Image>();
        s.soundIcon->sprite = s.vibrationIcon->sprite = "off";
        s.panel = &canvas.CreateChild("Panel");
        UiRect& panelRect = s.panel->AddComponent<UiRect>();
        s.panel->SetActive(false);

        s.menu = &canvas.AddComponent<SettingMenu>();
        s.menu->onIcon = "on";
        s.menu->offIcon = "off";
        s.menu->soundImageIconIndicator = s.soundIcon;
        s.menu->vibrationImageIconIndicator = s.vibrationIcon;
        s.menu->soundButton = s.sound;
        s.menu->vibrationButton = s.vibration;
        s.menu->settingButton = s.settings;
        s.menu->closeSettingButton = s.close;
        s.menu->settingMenuVisual = &panelRect;
        scene.EndLoad();
        return owned;
    }
};

class SettingMenuTest : public LoopFixture {
protected:
    SettingMenuTest() {
        loop.AddSystem(systems);
        auto owned = std::make_unique<RecordingHapticsBackend>();
        haptics = &owned->calls;
        Haptics::SetBackend(std::move(owned));
        loop.SetScene(MenuScene::Make(s));
        Frames(1, kStep);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
        Haptics::SetBackend(nullptr);
    }
    float PanelScale() const { return s.panel->localScale().x; }

    StandardSystems systems{kTweens};
    TweenSystem& tweens = systems.tweens();
    std::vector<RecordingHapticsBackend::Call>* haptics = nullptr;
    MenuScene s;
};

TEST_F(SettingMenuTest, EveryStartSwitchesSoundAndVibrationOnWhateverTheyWere) {
    auto expectOn = [this] {
        EXPECT_TRUE(s.menu->isSoundActive);
        EXPECT_TRUE(s.menu->isVibrationActive);
        EXPECT_EQ(s.soundIcon->sprite, "on");
        EXPECT_EQ(s.vibrationIcon->sprite, "on");
        EXPECT_FALSE(s.music->mute);
        EXPECT_TRUE(s.vibrations->active);  // the registry starts off: the menu switches it on
    };
    expectOn();

    s.sound->Click();
    s.vibration->Click();
    ASSERT_TRUE(s.music->mute);
    loop.SetSceneFactory([this] { return MenuScene::Make(s); });
    loop.ReloadScene();
    Frames(2, kStep);
    expectOn();
}

TEST_F(SettingMenuTest, SoundToggleSwitchesItsIconAndMutesEveryActiveSource) {
    s.sound->Click();
    EXPECT_FALSE(s.menu->isSoundActive);
    EXPECT_EQ(s.soundIcon->sprite, "off");
    EXPECT_TRUE(s.music->mute);
    EXPECT_FALSE(s.hiddenSource->mute);  // inactive sources are left alone
    EXPECT_EQ(s.vibrationIcon->sprite, "on");
    EXPECT_TRUE(s.vibrations->active);

    s.sound->Click();
    EXPECT_EQ(s.soundIcon->sprite, "on");
    EXPECT_FALSE(s.music->mute);
}

TEST_F(SettingMenuTest, VibrationToggleSwitchesItsIconAndSilencesTheRegistryUntilSwitchedBack) {
    s.vibration->Click();
    EXPECT_EQ(s.vibrationIcon->sprite, "off");
    EXPECT_EQ(s.soundIcon->sprite, "on");
    EXPECT_FALSE(s.music->mute);
    s.vibrations->Play("ButtonPress");
    EXPECT_TRUE(haptics->empty());

    s.vibration->Click();
    EXPECT_EQ(s.vibrationIcon->sprite, "on");
    s.vibrations->Play("ButtonPress");
    EXPECT_EQ(haptics->size(), 1u);
}

TEST_F(SettingMenuTest, EitherButtonOpensTheClosedMenuAndEitherClosesItOnceTheAnimationEnds) {
    struct Case {
        const char* name;
        Button* MenuScene::*opener;
        Button* MenuScene::*closer;
    };
    // The close button pressed while the menu is closed opens it, as the settings button does.
    for (const Case& c : {Case{"settings, close", &MenuScene::settings, &MenuScene::close},
                          Case{"close, settings", &MenuScene::close, &MenuScene::settings}}) {
        SCOPED_TRACE(c.name);
        (s.*c.opener)->Click();
        EXPECT_TRUE(s.menu->isSettingMenuActive);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_EQ(PanelScale(), 0);
        Frames(2, kStep);
        EXPECT_GT(PanelScale(), 0);
        EXPECT_LT(PanelScale(), 1);
        Frames(2, kStep);
        EXPECT_EQ(s.panel->localScale(), glm::vec3(1));

        (s.*c.closer)->Click();
        EXPECT_FALSE(s.menu->isSettingMenuActive);
        Frames(3, kStep);
        EXPECT_TRUE(s.panel->activeSelf());  // shown until the closing animation ends
        EXPECT_GT(PanelScale(), 0);
        Frames(1, kStep);
        EXPECT_EQ(PanelScale(), 0);
        EXPECT_FALSE(s.panel->activeSelf());
    }
}

TEST_F(SettingMenuTest, MenuReopenedWhileClosingStaysShownAtFullSize) {
    s.settings->Click();
    Frames(4, kStep);
    s.close->Click();
    Frames(2, kStep);
    s.settings->Click();
    Frames(2, kStep);  // the closing animation ends here, with the menu open again
    EXPECT_TRUE(s.panel->activeSelf());
    Frames(2, kStep);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.panel->localScale(), glm::vec3(1));
}

TEST_F(SettingMenuTest, DisabledMenuIgnoresItsButtonsAndListensOnceWhenEnabledAgain) {
    s.menu->SetEnabled(false);
    s.sound->Click();
    s.settings->Click();
    EXPECT_TRUE(s.menu->isSoundActive);
    EXPECT_FALSE(s.menu->isSettingMenuActive);

    s.menu->SetEnabled(true);
    s.sound->Click();
    EXPECT_FALSE(s.menu->isSoundActive);  // flipped once, not back again by a second listener
    s.settings->Click();
    EXPECT_TRUE(s.menu->isSettingMenuActive);
}

}  // namespace
}  // namespace rollworks::testing
