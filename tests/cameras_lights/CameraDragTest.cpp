// Turning the gameplay camera by dragging across the play area: the pivot, the horizontal share
// of each drag, and the holds of a picked-up piece and of the tutorial.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CameraRigFixture.h"

namespace rollworks::testing {
namespace {

// Drives the drag panel with simulated pointer drags and reads back the pivot's yaw, the count of
// camera-moved events and the panel's canDrag flag. Each test builds the rig and runs a frame
// before its first drag. A drag turns the pivot, and the camera and light hung under it follow.
// The pad's events and the tutorial flag are two separate holds, and a turn needs both to be
// released.
constexpr float kNear = 1e-3f;

TEST_F(CameraRigTest, ThePivotAtTheOriginCarriesTheCameraAndTheLightRoundIt) {
    MakeRig();
    Frames(1);
    Node* pivot = panel->GetCameraParent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->name(), "CamCenterView");
    EXPECT_EQ(gameplayCam->node().parent(), pivot);
    EXPECT_EQ(gameplayLight->parent(), pivot);
    EXPECT_EQ(gameplayCam->node().worldPosition(), glm::vec3(0, 5, 10)) << "hung under the pivot where it stood";

    // Nine drags of 10 degrees make 90, which swings the camera from (0, 5, 10) to (10, 5, 0). The
    // light stands on the axis, so it keeps its place.
    for (int i = 0; i < 9; ++i) Drag({80, 0});
    EXPECT_NEAR(Yaw(), 90, kNear);
    EXPECT_NEAR(glm::distance(gameplayCam->node().worldPosition(), glm::vec3(10, 5, 0)), 0, kNear);
    EXPECT_NEAR(glm::distance(gameplayLight->worldPosition(), glm::vec3(0, 10, 0)), 0, kNear);
    EXPECT_EQ(cameraMoved, 9);
}

TEST_F(CameraRigTest, EachDragTurnsByTheHorizontalShareOfItsDirectionWhateverItsSpeed) {
    MakeRig();
    Frames(1);
    struct Case {
        glm::vec2 delta;
        float degrees;
    };
    // The share is the horizontal part over the length: (30, 40) has length 50, so 30 / 50 gives
    // 0.6 of the full 10 degrees. The 600 drag ends beyond the 1080-wide screen and still counts
    // as one full step.
    for (const Case c : {Case{{0, 80}, 0}, Case{{0, -300}, 0}, Case{{80, 0}, kSens}, Case{{600, 0}, kSens},
                         Case{{-80, 0}, -kSens}, Case{{30, 40}, 0.6f * kSens}, Case{{-30, -40}, -0.6f * kSens}}) {
        SCOPED_TRACE(::testing::Message() << c.delta.x << ", " << c.delta.y);
        // Back to no turn, so that the yaw read below belongs to this drag alone.
        panel->GetCameraParent()->SetWorldRotation(glm::quat(1, 0, 0, 0));
        Drag(c.delta);
        EXPECT_NEAR(Yaw(), c.degrees, kNear);
        EXPECT_NEAR(panel->GetCameraParent()->up().y, 1, kNear) << "pitch and roll stay";
    }
}

TEST_F(CameraRigTest, AHeldPieceStopsTheTurnAndTheCatchOfDragsUntilItIsLetGo) {
    MakeRig();
    Frames(1);
    pad->onIsDraggingPieceChanged.Invoke(true);
    EXPECT_FALSE(panel->canDrag);
    EXPECT_FALSE(panelImage->enabled()) << "the panel no longer catches the pointer";
    Drag({80, 0});
    EXPECT_NEAR(Yaw(), 0, kNear);
    EXPECT_EQ(cameraMoved, 0);

    pad->onIsDraggingPieceChanged.Invoke(false);
    EXPECT_TRUE(panelImage->enabled());
    Drag({80, 0});
    EXPECT_NEAR(Yaw(), kSens, kNear);
}

TEST_F(CameraRigTest, TheTutorialHoldsTheCameraUntilThePieceIsPlacedAndLetGo) {
    struct Case {
        const char* name;
        bool setBeforeCreation;
    };
    for (const Case c :
         {Case{"set by the tutorial's enable hook", false}, Case{"set before the panel's creation", true}}) {
        SCOPED_TRACE(c.name);
        scene->Unload();
        transitions.clear();
        cameraMoved = 0;
        // Unloading took the old world's nodes with the scene, so the world and the rig are built
        // again for each case and the counters start from zero.
        world = MakeWorld(*scene, 1, 2, 0);
        MakeRig(c.setBeforeCreation);
        if (!c.setBeforeCreation) panel->SetTutorialActive(true);
        // What the tutorial does on a placement, heard before the pad lets go of the piece.
        pad->onReachedCorrectPosition.AddListener([this] { panel->SetTutorialActive(false); });
        Frames(1);
        Drag({80, 0});
        pad->onIsDraggingPieceChanged.Invoke(true);
        pad->onIsDraggingPieceChanged.Invoke(false);  // sent back: still held by the tutorial
        Drag({80, 0});
        EXPECT_EQ(cameraMoved, 0);

        pad->onIsDraggingPieceChanged.Invoke(true);
        pad->onReachedCorrectPosition.Invoke();
        EXPECT_FALSE(panel->canDrag) << "releasing the hold alone allows no turn";
        // The placement lifted the tutorial's hold while the piece was still in hand. Letting go
        // lifts the other one, and only now does a drag turn the camera.
        pad->onIsDraggingPieceChanged.Invoke(false);
        Drag({80, 0});
        EXPECT_EQ(cameraMoved, 1);
        EXPECT_NEAR(Yaw(), kSens, kNear);
    }
}

}  // namespace
}  // namespace rollworks::testing
