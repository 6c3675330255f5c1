// The standard systems' order inside a frame, where it shows to a player.
#include "engine/systems/StandardSystems.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// The standard systems run in the loop with a null audio backend whose listener can be read back.
// While a camera blend moves the main camera, the listener has to match it within the same frame;
// one updated before the camera would trail by a frame's travel, which shows only during movement.
// The fixture lends its systems to the loop and its backend to AudioDevice, and TearDown undoes
// both.
class StandardSystemsTest : public LoopFixture {
protected:
    StandardSystemsTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        AudioDevice::SetBackend(std::move(backend));
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
        AudioDevice::SetBackend(nullptr);
    }
    VirtualCamera& MakeCamera(const char* name, glm::vec3 position, int priority) {
        Node& node = scene->CreateNode(name);
        node.SetWorldPosition(position);
        VirtualCamera& camera = node.AddComponent<VirtualCamera>();
        camera.priority = priority;
        return camera;
    }

    StandardSystems systems;
    NullAudioBackend* audio = nullptr;
};

TEST_F(StandardSystemsTest, TheListenerHearsFromWhereTheCameraIsInTheSameFrameOfABlend) {
    Node& main = scene->CreateNode("Main Camera");
    main.AddComponent<Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    brain.blendTime = 1;
    MakeCamera("Near", {0, 0, 0}, 10);
    Frames(1, 0.1f);
    // Priority 20 beats 10, so this camera takes over through a blend of 1 second. The eight
    // frames of 0.1 reach 0.8, so the blend is still under way at the last check.
    MakeCamera("Far", {10, 0, 0}, 20);
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1, 0.1f);
        ASSERT_TRUE(brain.IsBlending()) << "frame " << frame;
        EXPECT_EQ(audio->listener().position, main.worldPosition()) << "frame " << frame;
    }
}

}  // namespace
}  // namespace rollworks::testing
