// "Is this renderer on screen", answered from the main camera's frustum without a window.
#include <gtest/gtest.h>

#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshRenderer.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Places balls around a camera at z = 10 and asks each renderer whether it is visible. The answer
// depends on shared state: the screen size held by Input, the scene's main camera and the
// renderer's own setup. No frame is run, so a change to any of these must show at the next query.
// The frustum test at the end works without the fixture, on its own scene and an explicit screen
// size.
class VisibilityTest : public LoopFixture {
protected:
    VisibilityTest() {
        // The aspect of 540 / 960 = 0.5625 narrows the view's half height of about 5.8 at the
        // origin to a half width of about 3.25.
        Input::SetScreenSize({540, 960});
        Node& eye = scene->CreateNode("Camera");
        eye.SetWorldPosition({0, 0, 10});  // looking down -z at the origin
        camera = &eye.AddComponent<Camera>();
    }
    MeshRenderer& Ball(glm::vec3 at, float scale = 1) {
        Node& node = scene->CreateNode("Ball");
        node.SetWorldPosition(at);
        node.SetLocalScale(glm::vec3(scale));
        node.AddComponent<MeshHolder>().mesh = "primitive:sphere";
        return node.AddComponent<MeshRenderer>();
    }
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, OnScreenFollowsThePlacementAgainstTheFrustum) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool visible;
    };
    // At distance 10 the 60° portrait view spans about ±3.25 across and ±5.8 up.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"behind the camera", {0, 0, 12}, false},
        {"past the right edge", {4.5f, 0, 0}, false},
        {"straddling the right edge", {3.5f, 0, 0}, true},
        {"above the top", {0, 7, 0}, false},
        {"beyond the far plane", {0, 0, -600}, false},
        {"nearer than the near plane", {0, 0, 9.97f}, true},  // the ball still reaches past it
    };
    // A ball reaches 0.5 from its centre: at x = 3.5 it begins at 3.0, inside the edge, and at x =
    // 4.5 only at 4.0, outside it. The last one spans z = 9.47 to 10.47, so part of it lies in
    // front of the near plane's limit.
    for (const Case& c : cases) EXPECT_EQ(Ball(c.at, 1).isVisible(), c.visible) << c.what;
}

TEST_F(VisibilityTest, HiddenWhenNotDrawn) {
    // The four balls share a spot that is in view, so each can be hidden only by the one thing
    // changed on it.
    MeshRenderer& disabled = Ball({0, 0, 0});
    disabled.SetEnabled(false);
    MeshRenderer& inactive = Ball({0, 0, 0});
    inactive.node().SetActive(false);
    MeshRenderer& meshless = Ball({0, 0, 0});
    meshless.node().GetComponent<MeshHolder>()->mesh = "no-such-mesh";
    MeshRenderer& noMaterials = Ball({0, 0, 0});
    noMaterials.materials.clear();
    for (MeshRenderer* r : {&disabled, &inactive, &meshless, &noMaterials}) EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityTest, NeedsAMainCameraAndAScreen) {
    MeshRenderer& ball = Ball({0, 0, 0});
    // Without this starting point the negative answers below would prove nothing.
    ASSERT_TRUE(ball.isVisible());
    Input::SetScreenSize({0, 0});
    EXPECT_FALSE(ball.isVisible());
    // Restores the screen, so that the next refusal can come only from the camera no longer being
    // the main one.
    Input::SetScreenSize({540, 960});
    camera->isMain = false;
    EXPECT_FALSE(ball.isVisible());
}

TEST_F(VisibilityTest, FollowsACameraThatWidensItsView) {
    // The marker begins at x = 4.9, beyond the 3.25 half width. At 100 degrees the half width is
    // 10 * tan(50°) * 0.5625, about 6.7, which takes it in.
    MeshRenderer& marker = Ball({5, 0, 0}, 0.2f);
    EXPECT_FALSE(marker.isVisible());
    camera->fieldOfView = 100;
    EXPECT_TRUE(marker.isVisible());
}

TEST(FrustumTest, OrthographicBoxesAndPoints) {
    Scene scene("Ortho");
    Node& eye = scene.CreateNode("Camera");
    eye.SetWorldPosition({0, 0, 10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    // This is half the view's height, and the square screen makes it half the width too, so the
    // view runs from -2 to 2 both ways.
    camera.orthographicSize = 2;
    const Frustum frustum = Frustum::FromCamera(camera, {100, 100});
    EXPECT_TRUE(frustum.Contains({1.9f, -1.9f, 0}));
    EXPECT_FALSE(frustum.Contains({2.1f, 0, 0}));
    // A box of width 1 at 2.4 starts at 1.9 and overlaps the view, while the one at 2.6 starts at
    // 2.1 and misses it.
    EXPECT_TRUE(frustum.Intersects(BoundsMath::FromCenterSize({2.4f, 0, 0}, glm::vec3(1))));
    EXPECT_FALSE(frustum.Intersects(BoundsMath::FromCenterSize({2.6f, 0, 0}, glm::vec3(1))));
    EXPECT_FALSE(frustum.Intersects(BoundsMath::Empty()));
}

}  // namespace
}  // namespace rollworks::testing
