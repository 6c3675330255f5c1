// The feedback paths that run many times a frame in a busy build: a sound cue by name, a
// vibration cue by name (every ball passing a gain gate), the re-evaluation of the purchase
// buttons on every change of the money, and a draining speed bar telling every ball its speed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/economy/IncreaseInteractableButton.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/input/ScreenTapManager.h"
#include "game/input/SpeedBarHandler.h"

namespace rollworks {
namespace {

const std::vector<std::string> kCueNames{"ButtonPress", "NewBuild",   "Merge",    "SpecialPiece",
                                         "DropBox",     "BringKnife", "BallPass", "KnifeCutting"};

// Builds the behaviour on an inactive node, lets `setUp` author it, then activates it.
template <class T, class SetUp>
T& Make(Scene& scene, const std::string& name, SetUp setUp) {
    Node& node = scene.CreateNode(name);
    node.SetActive(false);
    T& behaviour = node.AddComponent<T>();
    setUp(behaviour);
    node.SetActive(true);
    return behaviour;
}

void BM_SoundCueByName(benchmark::State& state) {
    AudioDevice::SetBackend(std::make_unique<NullAudioBackend>());
    AudioClipLibrary::Add("tick", std::make_shared<AudioClip>("tick", 1000, 1, std::vector<std::int16_t>(10)));
    Scene scene("bench");
    auto& audio = Make<AudioManager>(scene, "audio", [](AudioManager& m) {
        for (const std::string& name : kCueNames) {
            Sound sound;
            sound.name = name;
            sound.clip = "tick";
            sound.loop = name == "KnifeCutting";
            m.sounds.push_back(sound);
        }
    });
    // The last row, looping and already running: the lookup, the variation and the rule.
    audio.Play("KnifeCutting", false);
    for (auto _ : state) audio.Play("KnifeCutting", false);
    scene.Unload();
    AudioDevice::SetBackend(nullptr);
    AudioClipLibrary::Clear();
}
BENCHMARK(BM_SoundCueByName);

void BM_VibrationCueByName(benchmark::State& state) {
    Scene scene("bench");
    auto& vibrations = Make<VibrationsManager>(scene, "vibrations", [](VibrationsManager& m) {
        for (const std::string& name : kCueNames) m.vibrationsArray.push_back({name, HapticType::LightImpact});
        m.active = true;
    });
    for (auto _ : state) vibrations.Play("BallPass");
    scene.Unload();
}
BENCHMARK(BM_VibrationCueByName);

void BM_ButtonsOnMoneyChange(benchmark::State& state) {
    Scene scene("bench");
    std::vector<InteractableButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        Node& node = scene.CreateNode("button");
        Button& control = node.AddComponent<Button>();
        auto& button = Make<IncreaseInteractableButton>(scene, "purchase", [&](IncreaseInteractableButton& b) {
            b.button = &control;
            b.currentPrice = 100.0f * static_cast<float>(i + 1);
        });
        buttons.push_back(&button);
    }
    float money = 0;
    for (auto _ : state) {
        // Every gain gate pass changes the money a little; the flags rarely change.
        money += 0.5f;
        for (InteractableButton* b : buttons) b->UpdateInteractablity(money);
        if (money > 1000) money = 0;
    }
    scene.Unload();
}
BENCHMARK(BM_ButtonsOnMoneyChange);

void BM_DrainingSpeedBar(benchmark::State& state) {
    Scene scene("bench");
    auto& taps = Make<ScreenTapManager>(scene, "taps", [](ScreenTapManager&) {});
    auto& bar = Make<SpeedBarHandler>(scene, "bar", [&](SpeedBarHandler& b) { b.screenTapManager = &taps; });
    float sum = 0;
    for (int ball = 0; ball < state.range(0); ++ball) bar.onSpeedChanged.AddListener([&sum](float v) { sum += v; });
    taps.StopTime();  // the countdown is done: the bar drains every frame
    for (auto _ : state) bar.OnFrame();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    scene.Unload();
}
BENCHMARK(BM_DrainingSpeedBar)->Arg(50)->Arg(500);

}  // namespace
}  // namespace rollworks

BENCHMARK_MAIN();
