// The unboxing half inside the whole game scene: a first launch opens on it, and tap-to-play
// hands the view, the lights and the play over to gameplay.
#include <gtest/gtest.h>

#include "content_unboxing/UnboxingContentFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/input/CameraManager.h"

namespace rollworks::testing {
namespace {

TEST_F(UnboxingContentTest, AFirstLaunchUnboxesThenHandsOverToGameplay) {
    ASSERT_TRUE(LoadGameScene());
    Node& gameplay = *scene->Find("Gameplay");
    const CameraBrain& brain = *scene->Find("Main Camera")->GetComponent<CameraBrain>();
    Frames(1);
    Wait(1.5f);
    ASSERT_TRUE(Part("").activeInHierarchy()) << "a new game starts with its unboxing";
    EXPECT_FALSE(gameplay.activeSelf());
    EXPECT_EQ(brain.ActiveCamera(), &On<VirtualCamera>("Cameras/Drop Camera"));

    PlayUntilTapToPlay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(brain.ActiveCamera(), &On<VirtualCamera>("Cameras/View Camera"));
    Press("TapToPlayButton");
    Wait(2.5f);

    EXPECT_TRUE(gameplay.activeSelf());
    EXPECT_FALSE(Part("").activeSelf());
    // The gameplay camera hangs below the turning pivot by now; the camera manager knows it.
    EXPECT_EQ(brain.ActiveCamera(), scene->FindFirst<CameraManager>()->gameplayCam.get());
    EXPECT_FALSE(Part("Lights/Unboxing Sun").activeSelf());
}

}  // namespace
}  // namespace rollworks::testing
