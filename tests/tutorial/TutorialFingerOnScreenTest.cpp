// The tutorial finger on the gameplay canvas: it shuttles on the screen between the drag pad
// and the spot where the target place shows through the main camera, at any window size.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace rollworks::testing {
namespace {

// Rebuilds the tutorial's finger, drag pad and drag hint under a canvas and adds a camera, then
// samples the finger at one-second steps after a piece is offered. PutFingerOnCanvas overwrites
// references that MakeScene has wired, so it has to come after MakeScene, and both tests call it
// before gameplay begins. With the camera enabled the expected points are in screen pixels; with
// it disabled they are world positions.
class TutorialFingerOnScreenTest : public TutorialTest {
protected:
    // Moves the finger and the pad onto a canvas, as the game's interface holds them.
    void PutFingerOnCanvas(glm::vec2 screen) {
        Input::SetScreenSize(screen);
        Node& cameraNode = scene->CreateNode("Camera");
        cameraNode.SetWorldPosition({4, 8, 24});
        camera = &cameraNode.AddComponent<Camera>();

        Node& canvasNode = scene->CreateNode("Canvas");
        canvasNode.AddComponent<UiRect>();
        canvas = &canvasNode.AddComponent<Canvas>();
        // With 0 the canvas scales by width alone, which is why the size check below multiplies by
        // screen.x / 1080: the 150-unit finger measures 75 pixels in a 540-wide window.
        canvas->matchWidthOrHeight = 0;
        padRect = &Rect(canvasNode, "Pad", {0.5f, 0}, {0, 330}, {300, 200});
        Node& hint = canvasNode.CreateChild("Drag Hint");
        hint.SetActive(false);
        Rect(hint, "Hint Rect", {0.5f, 0}, {0, 560}, {620, 90});
        finger = &Rect(hint, "Finger", {0.5f, 0}, {80, 430}, {150, 150});
        tutorial->dragToHighlightedPiece = hint;
        tutorial->pointerFinger = finger;
        tutorial->dragPad = padRect->node();
    }
    UiRect& Rect(Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        UiRect& rect = parent.CreateChild(name).AddComponent<UiRect>();
        // Equal anchors make a point rather than a stretched span, so sizeDelta is the rectangle's
        // full size.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    glm::vec2 FingerOnScreen() {
        // The layout is refreshed first so that screenBox reflects where the finger has moved
        // since the last frame.
        canvas->UpdateLayout(Input::ScreenSize());
        return finger->screenBox().center();
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    UiRect* padRect = nullptr;
};

TEST_F(TutorialFingerOnScreenTest, FingerShuttlesBetweenThePadAndWhereTheTargetShows) {
    for (const glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(540, 960)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        // Unloading frees the previous round's buttons, and MakeScene appends to the list, so the
        // list is cleared too; otherwise the new tutorial would be handed dangling pointers.
        scene->Unload();
        buttons.clear();
        MakeScene();
        PutFingerOnCanvas(screen);
        BeginGameplay();
        Wait(0.2f);

        pad->onSpawnedPiece.Invoke(target);
        canvas->UpdateLayout(screen);
        const glm::vec2 padCentre = padRect->screenBox().center();
        const glm::vec2 targetSeen = glm::vec2(camera->WorldToScreenPoint(kTarget + kOffset, screen));
        // The two ends must lie well apart (over 100 pixels at width 1080, 50 at 540), or the
        // half-pixel checks could pass with a finger that never moved.
        ASSERT_GT(glm::distance(padCentre, targetSeen), 100 * screen.x / 1080);
        EXPECT_LT(glm::distance(FingerOnScreen(), padCentre), 0.5f);
        Wait(1);
        EXPECT_LT(glm::distance(FingerOnScreen(), targetSeen), 0.5f);
        Wait(1);
        EXPECT_LT(glm::distance(FingerOnScreen(), padCentre), 0.5f);
        // The finger keeps its size on the way.
        EXPECT_EQ(finger->screenBox().size(), glm::vec2(150, 150) * screen.x / 1080.0f);
    }
}

TEST_F(TutorialFingerOnScreenTest, WithoutACameraTheFingerTravelsBetweenTheWorldPoints) {
    MakeScene();
    PutFingerOnCanvas({1080, 1920});
    camera->SetEnabled(false);
    BeginGameplay();
    Wait(0.2f);
    pad->onSpawnedPiece.Invoke(target);
    // The start is the canvas pad's node, not kPad, since PutFingerOnCanvas replaced dragPad.
    EXPECT_EQ(finger->node().worldPosition(), padRect->node().worldPosition());
    Wait(1);
    EXPECT_LT(glm::distance(finger->node().worldPosition(), kTarget + kOffset), 1e-3f);
}

}  // namespace
}  // namespace rollworks::testing
