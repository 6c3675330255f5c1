// The unboxing half of the scene built in code as the game authors it: the state manager with
// its buttons, the tap panels and hints on one full-screen canvas, the box and knife with their
// clips (tests/unboxing/data/anims), the event containers, the cameras with the two markers,
// the box material and the sound table; the loop runs the interface, animations, cameras and
// audio on a 1080 x 1920 screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/systems/StandardSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveAndLoadManager.h"
#include "game/feedback/AudioManager.h"
#include "game/flow/BoxAnimationEventContainer.h"
#include "game/flow/BoxTextureChanger.h"
#include "game/flow/KnifeAnimationEventConatiner.h"
#include "game/flow/SpawnSetPieces.h"
#include "game/flow/TapToCut.h"
#include "game/flow/TapToShowKnife.h"
#include "game/flow/UnboxingAnimationHandler.h"
#include "game/flow/UnboxingCamsHandler.h"
#include "game/flow/UnboxingStateManager.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

using UnboxingStates = UnboxingStateManager::UnboxingStates;

// Builds an unboxing scene in code and plays it with taps and timed frames. Build creates the
// sounds, panels, models and cameras, stores pointers to them in an UnboxingScene, and then wires
// the game components together through those pointers, so they are null until it has run.
// Afterwards ReachOpenBox and CutOpen tap through the states, RunUntil waits for a given one, and
// heard collects the state changes in order.
struct UnboxingScene {
    UnboxingStateManager* manager = nullptr;
    UnboxingAnimationHandler* animations = nullptr;
    TapToCut* cut = nullptr;
    UnboxingCamsHandler* cams = nullptr;
    KnifeAnimationEventConatiner* knifeEvents = nullptr;
    AnimationController* box = nullptr;
    AnimationController* knife = nullptr;
    Node* knifeModel = nullptr;
    Button* buyBox = nullptr;
    Button* tapToPlay = nullptr;
    Node* knifePanel = nullptr;
    Node* cutPanel = nullptr;
    Node* knifeHint = nullptr;
    Node* cutHint = nullptr;
    VirtualCamera* dropCamera = nullptr;
    VirtualCamera* viewCamera = nullptr;
    MeshRenderer* markers[2] = {nullptr, nullptr};
    AudioManager* audio = nullptr;
};

// Holds the systems and the scene pointers for one test. The constructor also fills state shared
// by the whole process, namely the screen size, clip libraries and audio backend; a test calls
// Build before any helper that reads u.
class UnboxingTest : public LoopFixture {
protected:
    static constexpr float kKnifeDelay = 0.3f;  // delayBeforKnifeStartCutting
    static constexpr float kHintDelay = 0.5f;   // delayBeforShowingTutorialInfos
    static constexpr float kTimerMax = 0.25f;   // seconds of cutting per tap
    static constexpr float kMoveOnDelay = 0.2f;

    UnboxingTest() {
        Input::SetScreenSize({1080, 1920});
        // The clip paths given in Animated, such as anims/box_in.json, are relative to this root.
        AnimationClipLibrary::SetRoot(std::string(ROLLWORKS_SOURCE_DIR) + "/tests/unboxing/data");
        AudioDevice::SetBackend(std::make_unique<NullAudioBackend>());
        AudioClipLibrary::Clear();
        // The samples start at zero, so the clip is silent. MakeAudio refers to it by the name
        // "long" for all three sounds, so the two must match.
        AudioClipLibrary::Add("long", std::make_shared<AudioClip>("long", 1000, 1, std::vector<std::int16_t>(10000)));
        loop.AddSystem(systems);
    }
    void TearDown() override {
        // The base goes first, while the systems, the audio backend and the clips are all still in
        // place. The systems then leave the loop before they are destroyed with this class, and
        // the shared backend and libraries are emptied so that nothing carries over into the next
        // test.
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
        AudioDevice::SetBackend(nullptr);
        AudioClipLibrary::Clear();
        AnimationClipLibrary::Clear();
    }

    // The saved unboxing-tutorial flag as a first (true) or a later (false) unboxing finds it.
    static void SeedTutorialFlag(bool firstUnboxing) {
        // Set before the call, so that the flag is written with saving switched on.
        SaveAndLoadManager::saveData = true;
        SaveAndLoadManager::SaveUnboxingTutorialState(firstUnboxing);
    }

    // Loads the unboxing half; the start hooks run with the first frame.
    void Build() {
        // Components are added first and get their references afterwards, so the whole build sits
        // between BeginLoad and EndLoad. By the first frame, when the start hooks run, the wiring
        // is complete.
        scene->BeginLoad();
        scene->CreateNode("Save").AddComponent<SaveAndLoadManager>();
        // These four calls fill u and must come before the wiring, which dereferences the panels,
        // the box and the knife events straight away.
        MakeAudio();
        MakeInterface();
        MakeBoxAndKnife();
        MakeCameras();
        Node& unboxing = scene->CreateNode("Unboxing");
        u.manager = &unboxing.AddComponent<UnboxingStateManager>();
        u.manager->buyBoxButton = u.buyBox;
        u.manager->tapToPlayButton = u.tapToPlay;
        u.manager->showInboxingTutorial = true;
        u.animations = &unboxing.AddComponent<UnboxingAnimationHandler>();
        u.animations->unboxingStateManager = u.manager;
        u.animations->boxAnimator = u.box;
        u.animations->knifeAnimator = u.knife;
        u.animations->delayBeforKnifeStartCutting = kKnifeDelay;
        u.animations->knifeVisual = u.knifeModel;
        TapToShowKnife& show = unboxing.AddComponent<TapToShowKnife>();
        show.unboxingStateManager = u.manager;
        show.showKnifePanel = u.knifePanel->GetComponent<PointerEventTrigger>();
        show.tutorialInfo = u.knifeHint;
        show.delayBeforShowingTutorialInfos = kHintDelay;
        u.cut = &unboxing.AddComponent<TapToCut>();
        u.cut->unboxingStateManager = u.manager;
        u.cut->unboxingAnimationHandler = u.animations;
        u.cut->cutPanel = u.cutPanel->GetComponent<PointerEventTrigger>();
        u.cut->cuttingInfo = u.cutHint;
        u.cut->timerMax = kTimerMax;
        u.cams = &unboxing.AddComponent<UnboxingCamsHandler>();
        u.cams->setPieceDropCamera = u.dropCamera;
        u.cams->setPieceViewCamera = u.viewCamera;
        u.cams->fovBalls = {u.markers[0], u.markers[1]};
        u.cams->fovChangeSpeed = 100;
        u.cams->startingFov = 40;
        SpawnSetPieces& spawner = scene->CreateNode("Spawner").AddComponent<SpawnSetPieces>();
        // Found on the box's own node, where MakeBoxAndKnife puts it; the result is used without a
        // null check, so it has to stay there.
        BoxAnimationEventContainer& boxEvents = *u.box->node().GetComponent<BoxAnimationEventContainer>();
        boxEvents.unboxingStateManager = u.manager;
        boxEvents.spawnSetPieces = spawner;
        boxEvents.moveOnDelay = kMoveOnDelay;
        u.knifeEvents->unboxingStateManager = u.manager;
        scene->EndLoad();
        // Subscribed after loading, so heard starts empty and a change raised during the load
        // would not be in it. The listener keeps a pointer to this fixture.
        u.manager->onUnboxingStateChanged.Subscribe(
            [this](Object*, const UnboxingStates& state) { heard.push_back(state); });
    }

    UnboxingStates State() const { return u.manager->currentUnboxingState; }
    // A tap at the middle of the screen, where every panel and button lies.
    void TapScreen() {
        // Press and release are both given before the one frame runs. The full-screen panels share
        // this point, so what the tap does depends on which of them is active.
        input.PointerDown({540, 960});
        input.PointerUp({540, 960});
        Frames(1);
    }
    // Frames of 1/60 s covering `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `state` is current; false if it is not reached within `seconds`.
    bool RunUntil(UnboxingStates state, float seconds = 5) {
        // The state is tested before each frame, so the loop runs no frame if it is already
        // current and stops right after the frame that reaches it. The default of 5 s allows at
        // most 300 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) && State() != state; ++i) Frames(1);
        return State() == state;
    }
    // From the start to the cutting state: buy the box, bring the knife.
    void ReachOpenBox() {
        // Lets the start hooks run before the first tap arrives.
        Frames(1);
        TapScreen();
        // A failed assertion returns from this method alone. The calling test goes on unless it
        // checks for the failure itself.
        ASSERT_TRUE(RunUntil(UnboxingStates::ShowBox));
        TapScreen();
        ASSERT_TRUE(RunUntil(UnboxingStates::OpenBox));
    }
    // Keeps tapping faster than the cutting time runs out until the box is opened.
    void CutOpen() {
        // One round is a tap frame plus 6 waiting frames, about 0.117 s, well inside the 0.25 s of
        // cutting that a tap buys, so the cutting never pauses. The limit of 60 rounds, about 7 s,
        // ends the loop even if the box stays closed, so the caller should check the state.
        for (int i = 0; i < 60 && State() == UnboxingStates::OpenBox; ++i) {
            TapScreen();
            Wait(0.1f);
        }
    }
    // Works after Build for the three names used in MakeAudio; another name is not guarded
    // against. MakeAudio leaves source unset, so the manager must have filled it before this is
    // called.
    AudioSource& Sound(const std::string& name) { return *u.audio->FindSound(name)->source; }

    SaveFolder folder;
    // The references below point into this object, and members are initialised in the order of
    // declaration, so it has to come before them.
    StandardSystems systems{kInterfaceEvents | kAnimations | kCameras | kAudio};
    UiEventSystem& ui = systems.events();
    AnimationSystem& animation = systems.animations();
    CameraSystem& cameras = systems.cameras();
    AudioSystem& audioSystem = systems.audio();
    // These pointers own nothing: the nodes and components belong to the scene and must not be
    // used once it is gone.
    UnboxingScene u;
    std::vector<UnboxingStates> heard;

private:
    void MakeAudio() {
        Node& node = scene->CreateNode("Audio");
        u.audio = &node.AddComponent<AudioManager>();
        for (const char* name : {"DropBox", "BringKnife", "KnifeCutting"}) {
            // The qualified name is needed because the method Sound hides the type of the same
            // name inside this class.
            rollworks::Sound sound;
            sound.name = name;
            sound.clip = "long";
            // Just the cutting sound repeats; the other two play through once.
            sound.loop = std::string(name) == "KnifeCutting";
            u.audio->sounds.push_back(sound);
        }
    }

    Node& FullScreen(Node& parent, const std::string& name, bool active) {
        Node& node = parent.CreateChild(name);
        // Set before the components are added, so those of a hidden panel join a node that is
        // already inactive.
        node.SetActive(active);
        UiRect& rect = node.AddComponent<UiRect>();
        // Anchors on opposite corners with no size difference make the rectangle cover its parent
        // at any screen size. The Image gives the button or trigger that the caller adds a graphic
        // of the same extent.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        node.AddComponent<Image>();
        return node;
    }

    // The four panels overlap completely and Buy Box alone starts active, so the first tap goes to
    // it. Both hints start hidden and carry no graphic; they are bare nodes whose active flag can
    // be read.
    void MakeInterface() {
        Node& canvas = scene->CreateNode("Unboxing Canvas");
        canvas.AddComponent<UiRect>();
        canvas.AddComponent<Canvas>();
        u.buyBox = &FullScreen(canvas, "Buy Box", true).AddComponent<Button>();
        u.knifePanel = &FullScreen(canvas, "Show Knife Panel", false);
        u.knifePanel->AddComponent<PointerEventTrigger>();
        u.cutPanel = &FullScreen(canvas, "Cut Panel", false);
        u.cutPanel->AddComponent<PointerEventTrigger>();
        u.tapToPlay = &FullScreen(canvas, "Tap To Play", false).AddComponent<Button>();
        u.knifeHint = &canvas.CreateChild("Knife Hint");
        u.knifeHint->SetActive(false);
        u.cutHint = &canvas.CreateChild("Cut Hint");
        u.cutHint->SetActive(false);
    }

    // A state's name is also its file name: "box_in" becomes anims/box_in.json, so renaming one
    // means renaming the other.
    static AnimationController& Animated(Node& node, std::initializer_list<const char*> states) {
        AnimationController& controller = node.AddComponent<AnimationController>();
        for (const char* state : states) controller.states.push_back({state, std::string("anims/") + state + ".json"});
        return controller;
    }

    void MakeBoxAndKnife() {
        Node& box = scene->CreateNode("Box");
        u.box = &Animated(box, {"box_in", "box_open", "box_out"});
        box.AddComponent<BoxAnimationEventContainer>();
        box.CreateChild("Lid");
        Node& knife = scene->CreateNode("Knife");
        u.knife = &Animated(knife, {"cuter_in", "cuter_cut", "cuter_out"});
        u.knifeEvents = &knife.AddComponent<KnifeAnimationEventConatiner>();
        // The model is a child of its own, so switching it off leaves the controller and the event
        // container on the parent active.
        u.knifeModel = &knife.CreateChild("Model");
    }

    MeshRenderer& Marker(const std::string& name, glm::vec3 position) {
        Node& node = scene->CreateNode(name);
        node.SetWorldPosition(position);
        node.AddComponent<MeshHolder>().mesh = PrimitiveMesh::LibraryName(PrimitiveType::Cube);
        return node.AddComponent<MeshRenderer>();
    }

    void MakeCameras() {
        Node& main = scene->CreateNode("Main Camera");
        main.AddComponent<Camera>();
        // With no blend time, a change of virtual camera takes effect at once instead of over
        // several frames.
        main.AddComponent<CameraBrain>().blendTime = 0;
        u.dropCamera = &scene->CreateNode("Drop Camera").AddComponent<VirtualCamera>();
        u.dropCamera->node().SetWorldPosition({0, 0, -50});  // the markers are behind it
        Node& view = scene->CreateNode("View Camera");
        // Inactive before it gets its camera, so the drop camera is the one in use at first.
        view.SetActive(false);
        u.viewCamera = &view.AddComponent<VirtualCamera>();
        // The view camera stays at the origin and looks along negative z, so both markers are in
        // front of it. Their centres lie 5 units aside at a depth of 10, about 27 degrees off the
        // axis, which is more than half of the startingFov of 40. They therefore begin outside the
        // view and come into it only as the angle widens.
        u.markers[0] = &Marker("Marker A", {-5, 0, -10});
        u.markers[1] = &Marker("Marker B", {5, 0, -10});
    }
};

}  // namespace rollworks::testing
