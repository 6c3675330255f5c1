// A wallet, a payer that follows the pricing manager's rule (spend the pressed price if the
// money covers it, then evaluate every button against the new money), purchase buttons with
// their controls and labels, and the sound and haptic registries their feedback goes to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ScoreManager.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/economy/RangedInteractableButton.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

class ButtonFixture : public LoopFixture {
protected:
    ButtonFixture() {
        AudioDevice::SetBackend(std::make_unique<NullAudioBackend>());
        AudioClipLibrary::Clear();
        AudioClipLibrary::Add("click", std::make_shared<AudioClip>("click", 1000, 1, std::vector<std::int16_t>(1000)));
        auto haptics = std::make_unique<RecordingHapticsBackend>();
        hapticCalls = &haptics->calls;
        Haptics::SetBackend(std::move(haptics));

        Node& walletNode = scene->CreateNode("wallet");
        walletNode.SetActive(false);
        wallet = &walletNode.AddComponent<ScoreManager>();
        wallet->testMode = true;
        walletNode.SetActive(true);
        // Re-evaluates every button on every change of the money, as the pricing manager does.
        wallet->onScoreValueChanged.Subscribe([this](Object*, const float& score) {
            for (InteractableButton* b : payable) b->UpdateInteractablity(score);
        });

        Node& audioNode = scene->CreateNode("audio");
        audioNode.SetActive(false);
        audio = &audioNode.AddComponent<AudioManager>();
        for (const char* name : {"ButtonPress", "NewBuild"}) {
            Sound sound;
            sound.name = name;
            sound.clip = "click";
            audio->sounds.push_back(sound);
        }
        audioNode.SetActive(true);

        Node& hapticNode = scene->CreateNode("haptics");
        hapticNode.SetActive(false);
        vibrations = &hapticNode.AddComponent<VibrationsManager>();
        vibrations->vibrationsArray = {{"ButtonPress", HapticType::LightImpact}};
        vibrations->active = true;
        hapticNode.SetActive(true);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        AudioDevice::SetBackend(nullptr);
        AudioClipLibrary::Clear();
        Haptics::SetBackend(nullptr);
    }

    // A button on an active node with its face, control and label, listening to its clicks and
    // paid by the payer.
    template <class T>
    T& MakeButton(const std::string& name) {
        Node& node = scene->CreateNode(name);
        node.SetActive(false);
        node.AddComponent<Image>().color = kFace;
        Button& control = node.AddComponent<Button>();
        T& button = node.AddComponent<T>();
        button.button = &control;
        button.priceText = &node.CreateChild("price").AddComponent<Text>();
        button.onButtonGetPressed.Subscribe([this](Object*, ButtonPress& press) {
            charged.push_back(press.price);
            press.paid = wallet->SpendScore(press.price);
        });
        payable.push_back(&button);
        node.SetActive(true);
        return button;
    }
    IncreaseInteractableButton& MakeIncrease(int start, float factor) {
        auto& button = MakeButton<IncreaseInteractableButton>("increase");
        button.SetButtonData({start, factor});
        return button;
    }
    // A ranged button with its data applied (after the button's 0.1 s wait).
    RangedInteractableButton& MakeRanged(int min, int max, int count, int maxCount) {
        auto& button = MakeButton<RangedInteractableButton>("ranged");
        button.SetCurrentCount(count, maxCount);
        button.SetButtonData({min, max});
        Frames(8);
        return button;
    }
    void SetMoney(float money) {
        wallet->score = money;
        wallet->IncreaseScore(0);
    }
    static const std::string& Shown(const InteractableButton& button) { return button.priceText->text; }
    static Color Face(const InteractableButton& button) { return button.GetInternalButton()->Target()->color; }
    static Color PriceColor(const InteractableButton& button) { return button.priceText->color; }

    static constexpr Color kFace{1, 0.6f, 0.18f, 1};
    static bool Interactable(const InteractableButton& button) { return button.GetInternalButton()->IsInteractable(); }
    int SoundsPlaying(const char* name) { return audio->FindSound(name)->source->OneShotsPlaying(); }

    SaveFolder folder;
    ScoreManager* wallet = nullptr;
    AudioManager* audio = nullptr;
    VibrationsManager* vibrations = nullptr;
    std::vector<RecordingHapticsBackend::Call>* hapticCalls = nullptr;
    std::vector<InteractableButton*> payable;
    std::vector<float> charged;  // every price a press asked for, paid or not
};

}  // namespace rollworks::testing
