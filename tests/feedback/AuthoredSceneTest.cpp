// The feedback, input and purchase components as a scene file authors them: every field by
// its name, records in tables, enumerations by name and persistent bindings to the bindable
// methods; a misspelt field is refused with the file and the field named.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"
#include "game/economy/EconomyComponents.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/input/InputComponents.h"
#include "game/input/SpeedBarHandler.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// A scene is written as JSON text, loaded into the fixture's live scene through SceneFile and then
// checked on the components it produced. The fixture registers the component types first, since
// the text names them only by string. One test loads kScene, runs a frame and follows the authored
// bindings from their sources, a button click and a raised event, to the mixer and the audio
// manager. The other loads a field name with one letter missing and reads the error text.
constexpr const char* kScene = R"({
  "nodes": [
    {"name": "Mixer", "components": [{"type": "AudioMixer"}]},
    {"name": "Sfx"},
    {"name": "Audio", "components": [{"type": "AudioManager", "fields": {
      "mainMixer": "Mixer", "sfxNodesParent": "Sfx",
      "sounds": [{"name": "ButtonPress", "clip": "sounds/press.wav", "volume": 0.5, "loop": false},
                 {"name": "Merge", "clip": "sounds/merge.wav", "clipsArray": ["a.wav", "b.wav"], "spatialBlend": 0}]
    }}]},
    {"name": "Effects", "components": [{"type": "FXManager", "fields": {"effects": [{"name": "BlastEffect", "effect": "Sfx"}]}}]},
    {"name": "Haptics", "components": [{"type": "VibrationsManager", "fields": {
      "vibrationsArray": [{"name": "ButtonPress", "type": "LightImpact"}]}}]},
    {"name": "Tap", "components": [
      {"type": "Button"},
      {"type": "ScreenTapManager", "fields": {"screenTapPanel": "Tap", "speedUpTimerMax": 2, "maxSpeedTapCount": 4}},
      {"type": "SpeedBarHandler", "fields": {"screenTapManager": "Tap", "increaseDuration": 0.1, "decreaseSpeed": 1,
        "onSpeedChanged": [{"target": "Audio", "component": "AudioManager", "method": "SetSoundVolume"}]}}
    ]},
    {"name": "AddBall", "components": [
      {"type": "Button"},
      {"type": "IncreaseInteractableButton", "fields": {"button": "AddBall", "minPrice": 25, "buttonTypeID": "NewBuild",
        "updatePricingValue": 1.5,
        "onInteract": [{"target": "Audio", "component": "AudioManager", "method": "SetMute", "argument": true}]}}
    ]}
  ]
})";

class AuthoredSceneTest : public LoopFixture {
protected:
    AuthoredSceneTest() {
        RegisterUiComponents();
        RegisterAudioComponents();
        RegisterFeedbackComponents();
        RegisterInputComponents();
        RegisterEconomyComponents();
    }
    // The text comes from memory, so "feedback.json" is only the label that errors carry; the
    // misspelling test searches the message for it.
    SceneLoadResult Load(const std::string& text) {
        return SceneFile::LoadText(text, "feedback.json", *scene, templates);
    }

    TemplateLibrary templates;
};

TEST_F(AuthoredSceneTest, ComponentsLoadWithTheirFieldsAndBindings) {
    const SceneLoadResult result = Load(kScene);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    Frames(1);

    auto* audio = scene->Find("Audio")->GetComponent<AudioManager>();
    ASSERT_EQ(audio->sounds.size(), 2u);
    EXPECT_EQ(audio->sounds[1].clipsArray, (std::vector<std::string>{"a.wav", "b.wav"}));
    // Half is exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(audio->sounds[0].volume, 0.5f);
    // kScene declares no such node: it appears at run time under Sfx, the authored sfxNodesParent,
    // and takes its name from the sound "Merge".
    EXPECT_EQ(scene->Find("Sfx/Merge_AudioSource")->GetComponent<AudioSource>()->spatialBlend, 0);

    // A tap raises the speed, which the binding hands to the sound volume: a quarter step of
    // the bar's fill after the tap's first frame-long part.
    auto* bar = scene->Find("Tap")->GetComponent<SpeedBarHandler>();
    // The 4 is authored as maxSpeedTapCount on the ScreenTapManager, not on the bar, so it can
    // only come through the screenTapManager reference.
    EXPECT_EQ(bar->maxTapCount, 4);
    scene->Find("Tap")->GetComponent<Button>()->Click();
    float decibels = 0;
    // No frame runs between the click and this read, so the mixer must already agree with the bar
    // when Click returns.
    scene->Find("Mixer")->GetComponent<AudioMixer>()->GetFloat("SoundVolume", decibels);
    EXPECT_NEAR(decibels, AudioManager::NormalizedToDecibels(bar->GetCurrentSpeedNormalized()), 1e-4);
    // The local starts at 0, so this line also fails if GetFloat wrote nothing.
    EXPECT_LT(decibels, 0);

    auto* addBall = scene->Find("AddBall")->GetComponent<IncreaseInteractableButton>();
    EXPECT_EQ(addBall->buttonTypeID, InteractableButton::ButtonsTypeID::NewBuild);
    EXPECT_EQ(addBall->currentPrice, 25);  // the authored price until level data arrives
    // Raising the event directly leaves out the button press. This binding carries its own
    // argument, so SetMute receives the authored true, while the speed binding has none and hands
    // on the event's value.
    addBall->onInteract.Invoke();
    EXPECT_TRUE(audio->sounds[0].source->mute);
}

TEST_F(AuthoredSceneTest, MisspeltFieldNamesTheFileAndTheField) {
    const SceneLoadResult result = Load(
        R"({"nodes": [{"name": "Tap", "components": [{"type": "SpeedBarHandler", "fields": {"decreaseSped": 1}}]}]})");
    ASSERT_FALSE(result.ok());
    const std::string message = result.error.ToString();
    // Only the two names are searched for, so the wording around them can change freely.
    EXPECT_NE(message.find("feedback.json"), std::string::npos) << message;
    EXPECT_NE(message.find("decreaseSped"), std::string::npos) << message;
}

}  // namespace
}  // namespace rollworks::testing
