// Which virtual camera is live, and the brain's blends and reports.
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/render/Camera.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// Fixture and tests that drive a brain on a main camera node through real loop frames and read the
// result back from that Camera. Each test creates virtual cameras, advances time in tenths of a
// second and compares the picture's position, lens and blend state. With a blend time of 1 s, ten
// such frames make one whole blend, and the frame that first sees a new live camera already counts
// as the first tenth.
class CameraBrainTest : public LoopFixture {
protected:
    CameraBrainTest() {
        loop.AddSystem(systems);
        Node& main = scene->CreateNode("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->blendTime = 1;
    }
    // The systems must leave the loop here, because they are a member of this class and are
    // destroyed before the inherited loop.
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }
    // At equal priority the order of these calls decides which camera is live. The priority is set
    // after the component is added, but no frame runs in between, so the brain meets only the
    // final value.
    VirtualCamera& MakeCamera(const std::string& name, glm::vec3 position, int priority = 10) {
        Node& node = scene->CreateNode(name);
        node.SetWorldPosition(position);
        VirtualCamera& cam = node.AddComponent<VirtualCamera>();
        cam.priority = priority;
        return cam;
    }
    // Frames of a tenth of a second.
    void Tenths(int count) { Frames(count, 0.1f); }

    StandardSystems systems{kCameras};
    // Refers into systems, so it has to be declared after it.
    CameraSystem& cameras = systems.cameras();
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, LiveCameraIsTheActiveOneOfHighestPriorityNewestFirst) {
    VirtualCamera& low = MakeCamera("Low", {0, 0, 0}, 5);
    VirtualCamera& a = MakeCamera("A", {1, 0, 0});
    VirtualCamera& b = MakeCamera("B", {2, 0, 0});
    Tenths(1);
    EXPECT_EQ(brain->ActiveCamera(), &b) << "equal priorities: the one activated last";
    EXPECT_FALSE(brain->IsBlending()) << "the first live camera is a cut";
    EXPECT_EQ(camera->node().worldPosition(), glm::vec3(2, 0, 0));

    a.node().SetActive(false);
    a.node().SetActive(true);
    Tenths(1);
    EXPECT_EQ(brain->ActiveCamera(), &a) << "reactivated: now the newest";

    a.node().SetActive(false);
    b.SetEnabled(false);
    // Two seconds outlast the blend; before its end the camera blended from would still count as
    // live.
    Tenths(20);
    EXPECT_EQ(brain->ActiveCamera(), &low);
    EXPECT_TRUE(brain->IsLive(low));
    EXPECT_FALSE(brain->IsLive(a));
}

TEST_F(CameraBrainTest, BlendEasesToTheNewCameraAndReportsWhileItRuns) {
    VirtualCamera& gameplay = MakeCamera("Gameplay", {0, 0, 0});
    gameplay.lens.fieldOfView = 40;
    VirtualCamera& unboxing = MakeCamera("Unboxing", {10, 0, 0});
    unboxing.lens.fieldOfView = 80;
    // Left active, this newer camera of equal priority would be live from the first frame and
    // there would be no change to blend.
    unboxing.node().SetActive(false);
    Tenths(1);
    ASSERT_EQ(brain->ActiveCamera(), &gameplay);

    gameplay.node().SetActive(false);
    unboxing.node().SetActive(true);
    Tenths(1);  // the blend starts in this frame: 0.1 s in
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(brain->IsLive(unboxing));
    EXPECT_TRUE(brain->IsLive(gameplay)) << "the camera blended from takes part until the end";
    Tenths(4);  // half-way: ease-in-out is symmetric, so the middle is the midpoint
    EXPECT_NEAR(camera->node().worldPosition().x, 5, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    // Six tenths in, linear motion would stand at exactly 6.0. A curve such as 3t^2 - 2t^3 gives
    // 6.48, inside the bounds, while a sine ease gives about 6.55 and falls outside.
    Tenths(1);
    EXPECT_LT(camera->node().worldPosition().x, 6.5f) << "eased: faster in the middle than linear";
    EXPECT_GT(camera->node().worldPosition().x, 6.0f);

    // The tenth frame completes the blend, and from then on the values match the new camera
    // exactly, not just nearly.
    Tenths(4);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(brain->IsLive(gameplay));
    EXPECT_EQ(camera->node().worldPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraBrainTest, OrthographicLensSwitchesAtOnceAndItsSizeBlends) {
    VirtualCamera& from = MakeCamera("From", {0, 0, 0});
    from.lens.orthographic = true;
    from.lens.orthographicSize = 4;
    Tenths(1);
    VirtualCamera& to = MakeCamera("To", {0, 0, 0});
    to.lens.orthographic = true;
    to.lens.orthographicSize = 8;
    Tenths(1);
    EXPECT_TRUE(camera->orthographic);
    // Five tenths in, the size is midway between 4 and 8.
    Tenths(4);
    EXPECT_NEAR(camera->orthographicSize, 6, 1e-3f);
    // The view size of the live camera may be animated; the brain follows it.
    Tenths(10);
    to.lens.orthographicSize = 12;
    Tenths(1);
    EXPECT_EQ(camera->orthographicSize, 12);
}

TEST_F(CameraBrainTest, ChangeDuringABlendBlendsOnFromWhereThePictureIs) {
    MakeCamera("A", {0, 0, 0});
    Tenths(1);
    MakeCamera("B", {10, 0, 0});
    Tenths(5);
    const float reached = camera->node().worldPosition().x;
    // C shares the x already reached, about 5, so x should hold still while y climbs towards 10. A
    // blend restarted from A would throw x back near 0.
    VirtualCamera& c = MakeCamera("C", {reached, 10, 0});
    Tenths(1);
    EXPECT_EQ(brain->ActiveCamera(), &c);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(camera->node().worldPosition().x, reached, 1e-3f) << "no jump back to A";
    EXPECT_GT(camera->node().worldPosition().y, 0);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCutsAndTheBrainFollowsLateMoves) {
    brain->blendTime = 0;
    MakeCamera("A", {0, 0, 0});
    Tenths(1);
    VirtualCamera& b = MakeCamera("B", {3, 0, 0});
    Tenths(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->node().worldPosition(), glm::vec3(3, 0, 0));

    // A late frame hook that moves the live camera is followed in the same frame.
    struct Mover : Behaviour {
        void OnLateFrame() override { node().SetWorldPosition(node().worldPosition() + glm::vec3(1, 0, 0)); }
    };
    b.node().AddComponent<Mover>();
    // One frame moves b from 3 to 4. A brain that placed the camera before the late hooks would
    // still show 3.
    Tenths(1);
    EXPECT_EQ(camera->node().worldPosition(), glm::vec3(4, 0, 0));
}

// A rig turning about the origin, carried to the build on show: the camera stands at its own
// place shifted by the followed node's, keeps its own turn, and moves on when the node does.
TEST_F(CameraBrainTest, AFollowedNodeCarriesTheCameraAlong) {
    Node& pivot = scene->CreateNode("Pivot");
    VirtualCamera& cam = MakeCamera("Rig Camera", {0, 5, 10});
    cam.node().SetParent(&pivot, true);
    Node& centre = scene->CreateNode("Centre");
    centre.SetWorldPosition({40, 0, 0});
    cam.follow = &centre;
    Tenths(1);
    EXPECT_EQ(camera->node().worldPosition(), glm::vec3(40, 5, 10));

    // The quarter turn takes the camera's own place from (0, 5, 10) to (10, 5, 0); adding the
    // followed node's (80, 0, 0) gives (90, 5, 0).
    pivot.SetWorldRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    centre.SetWorldPosition({80, 0, 0});
    Tenths(1);
    const glm::vec3 placed = camera->node().worldPosition();
    EXPECT_NEAR(placed.x, 90, 1e-4f);
    EXPECT_NEAR(placed.y, 5, 1e-4f);
    EXPECT_NEAR(placed.z, 0, 1e-4f);
    // For unit quaternions a dot product of 1 means the same rotation, so following shifts the
    // camera without turning it.
    EXPECT_NEAR(glm::dot(camera->node().worldRotation(), cam.node().worldRotation()), 1, 1e-5f);

    cam.follow = {};
    Tenths(1);
    EXPECT_NEAR(camera->node().worldPosition().x, 10, 1e-4f) << "without a followed node it stands where it is";
}

}  // namespace
}  // namespace rollworks::testing
