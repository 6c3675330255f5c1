// The gameplay camera rig over a progression of one set of two builds: a main camera with a
// brain blending in 1 s, the gameplay and the unboxing virtual cameras, one light node of
// each flow, the drag pad, a full-screen drag panel, the camera and light managers, the
// rotation reset, the build-centre follower and a flow manager that only raises its event.
#pragma once

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameFlowManager.h"
#include "game/input/CameraManager.h"
#include "game/input/CameraRotationReset.h"
#include "game/input/CameraTransition.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/LightManager.h"
#include "track_progression/ProgressionFixture.h"

namespace rollworks::testing {

class CameraRigTest : public LoopFixture {
protected:
    using GameFlow = GameFlowManager::GameFlow;
    static constexpr float kSens = 10;  // degrees per drag event
    static constexpr glm::vec2 kCenter{540, 960};

    CameraRigTest() {
        Input::SetScreenSize({1080, 1920});
        loop.AddSystem(systems);
        world = MakeWorld(*scene, 1, 2, 0);
        for (int b = 0; b < 2; ++b) {
            Build& build = *world.builds[0][static_cast<std::size_t>(b)];
            build.ownFov = 10.0f * static_cast<float>(b + 1);
            Node& center = build.node().CreateChild("Center");
            center.SetWorldPosition({50.0f * static_cast<float>(b), 0, 0});
            build.buildCenterTransform = center;
        }
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    // Builds the rig inactive, so every reference is in place when its hooks run.
    void MakeRig(bool tutorialAlreadyActive = false) {
        Node& rig = scene->CreateNode("Rig");
        rig.SetActive(false);
        Node& mainNode = rig.CreateChild("Main Camera");
        mainNode.AddComponent<Camera>();
        brain = &mainNode.AddComponent<CameraBrain>();
        brain->blendTime = 1;
        gameplayCam = &rig.CreateChild("Gameplay Cam").AddComponent<VirtualCamera>();
        gameplayCam->node().SetWorldPosition({0, 5, 10});
        gameplayCam->lens.orthographic = true;
        unboxingCam = &rig.CreateChild("Unboxing Cam").AddComponent<VirtualCamera>();
        unboxingCam->node().SetWorldPosition({100, 5, 10});
        unboxingCam->node().SetActive(false);
        gameplayLight = &rig.CreateChild("Gameplay Light");
        gameplayLight->SetWorldPosition({0, 10, 0});
        gameplayLight->SetActive(false);
        unboxingLight = &rig.CreateChild("Unboxing Light");
        flowNode = &rig.CreateChild("Flow");
        flowNode->SetActive(false);  // its own start decision stays out of these tests
        flow = &flowNode->AddComponent<GameFlowManager>();
        pad = &rig.CreateChild("Pad").AddComponent<DragAndDropPad>();

        Node& canvas = rig.CreateChild("Canvas");
        canvas.AddComponent<UiRect>();
        canvas.AddComponent<Canvas>();
        Node& panelNode = canvas.CreateChild("Panel");
        UiRect& rect = panelNode.AddComponent<UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        panelImage = &panelNode.AddComponent<Image>();
        panel = &panelNode.AddComponent<GameplayInputPanel>();
        panel->gamePlayCam = gameplayCam;
        panel->panel = panelImage;
        panel->dragAndDropPad = pad;
        panel->gameplayLight = *gameplayLight;
        panel->camSensMove = kSens;
        panel->tutorialActive = tutorialAlreadyActive;
        panel->onCameraMoved.AddListener([this] { ++cameraMoved; });

        Node& managers = rig.CreateChild("Managers");
        cameraManager = &managers.AddComponent<CameraManager>();
        cameraManager->gameFlowManager = flow;
        cameraManager->brain = brain;
        cameraManager->gameplayCam = gameplayCam;
        cameraManager->unboxingCam = unboxingCam;
        cameraManager->onTransitionChanged.AddListener([this](bool v, GameFlow f) {
            transitions.push_back(std::string(v ? "begin " : "end ") +
                                  (f == GameFlow::Gameplay ? "gameplay" : "unboxing"));
        });
        LightManager& lights = managers.AddComponent<LightManager>();
        lights.cameraManager = cameraManager;
        lights.gameplaySceneLights = {*gameplayLight};
        lights.unboxingSceneLights = {*unboxingLight};
        reset = &managers.AddComponent<CameraRotationReset>();
        reset->RotateCam = panel;
        reset->levelSetManager = world.manager;
        reset->rotationResetDelay = 0.5f;
        follower = &rig.CreateChild("Follower").AddComponent<CameraTransition>();
        rig.SetActive(true);
    }

    // Gameplay begins: the set is initialised and announces its first build on the next frame.
    void BeginGameplay() {
        world.manager->Initialize();
        Frames(1);
    }
    // One drag across the panel from the middle of the screen, moving by `delta` in one frame.
    void Drag(glm::vec2 delta) {
        input.PointerDown(kCenter);
        Frames(1);
        input.PointerMove(kCenter + delta);
        Frames(1);
        input.PointerUp(kCenter + delta);
        Frames(1);
    }
    // The pivot's turn about the vertical axis, in degrees.
    float Yaw() const {
        const glm::vec3 f = panel->GetCameraParent()->forward();
        return glm::degrees(std::atan2(-f.x, -f.z));
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    SaveFolder folder;
    StandardSystems systems{kInterfaceEvents | kTweens | kCameras};
    UiEventSystem& events = systems.events();
    TweenSystem& tweens = systems.tweens();
    CameraSystem& cameras = systems.cameras();
    World world;
    CameraBrain* brain = nullptr;
    VirtualCamera* gameplayCam = nullptr;
    VirtualCamera* unboxingCam = nullptr;
    Node* gameplayLight = nullptr;
    Node* unboxingLight = nullptr;
    Node* flowNode = nullptr;
    GameFlowManager* flow = nullptr;
    DragAndDropPad* pad = nullptr;
    Image* panelImage = nullptr;
    GameplayInputPanel* panel = nullptr;
    CameraManager* cameraManager = nullptr;
    CameraRotationReset* reset = nullptr;
    CameraTransition* follower = nullptr;
    int cameraMoved = 0;
    std::vector<std::string> transitions;
};

}  // namespace rollworks::testing
