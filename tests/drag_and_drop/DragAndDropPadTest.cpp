// The drag pad: spawning the dragged copy, picking it up only through the pad's trigger,
// following the pointer's nearest ray hit, placing it over the highlighted copy and sending it
// back elsewhere.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DragPadFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEventTrigger.h"
#include "game/core/KorvaneUtils.h"

namespace rollworks::testing {
namespace {

constexpr float kNear = 1e-3f;
// Ray hits on boxes are as exact as the physics engine's convex casts.
constexpr float kOnBox = 1e-2f;

TEST_F(DragPadTest, ASpawnedCopySitsOnThePadWithoutCollidersAndTheSignalCarriesTheTarget) {
    // The original frag gets a rotation and scale unlike the defaults before Offer copies it, so a
    // copy that lost them would be noticed below.
    Node& originalFrag = *made.pieces[1]->childrenFrags[1];
    originalFrag.SetLocalEulerAngles({0, 30, 0});
    originalFrag.SetLocalScale({2, 2, 2});
    Offer();

    ASSERT_TRUE(pad->currentPiece);
    EXPECT_EQ(heard, std::vector<std::string>{"spawned"});
    ASSERT_EQ(spawnedTargets.size(), 1u);
    EXPECT_EQ(spawnedTargets[0], made.build->GetHighlightedPiece());
    EXPECT_NE(spawnedTargets[0], pad->currentPiece.get()) << "the target, not the dragged copy";

    EXPECT_TRUE(Dragged().activeInHierarchy());
    EXPECT_EQ(Dragged().parent(), pad->spawnTransform.get());
    EXPECT_EQ(Dragged().localPosition(), glm::vec3(0));
    EXPECT_TRUE(pad->currentPiece->GetIsCopy());
    const Node& frag = *pad->currentPiece->childrenFrags[1];
    // The dot product of two unit quaternions is 1 when they are equal.
    EXPECT_NEAR(glm::dot(frag.localRotation(), originalFrag.localRotation()), 1, 1e-6f);
    EXPECT_EQ(frag.localScale(), originalFrag.localScale());
    for (const Ref<Node>& each : pad->currentPiece->childrenFrags)
        EXPECT_EQ(each->GetComponent<Collider>(), nullptr) << "the pointer ray must never hit the dragged copy";
    EXPECT_TRUE(PhysicsWorld::Current()->queriesHitBackFaces());
}

TEST_F(DragPadTest, EveryFrameThePlaneFacesTheCameraDistanceZAheadAlsoWithAnEmptyPad) {
    // Turning the camera on two axes makes the plane's starting pose wrong, so the pad has to
    // correct it within one frame, although nothing has been offered yet.
    camera->node().SetWorldEulerAngles({-20, 45, 0});
    Frames(1);
    const glm::vec3 view = camera->node().forward();
    // The plane's forward points back at the camera, against the view direction. The next check
    // uses the fixture's distanceZ of 40.
    EXPECT_NEAR(glm::distance(plane->node().forward(), -view), 0, kNear);
    EXPECT_NEAR(glm::distance(plane->node().worldPosition(), camera->node().worldPosition() + view * 40.0f), 0, kNear);
}

TEST_F(DragPadTest, ReleasingOverTheHighlightedCopyPlacesTheBrick) {
    // The brick handler adds the real piece, which highlights the following one.
    pad->onReachedCorrectPosition.AddListener([this] { made.build->AddBuildPiece(true); });
    Offer();
    // Both nodes are held by Ref before the release, because the pad drops its own references on
    // placement. A Ref to a destroyed node tests false, which is what the checks below rely on.
    const Ref<Node> target = &Highlighted()->node();
    const Ref<Node> dragged = &Dragged();
    HoldOver(kTarget);
    EXPECT_TRUE(pad->isHoldingPiece);
    EXPECT_TRUE(pad->isInCorrectPosition);
    EXPECT_EQ(Look(Highlighted()), "Green");
    // The camera looks from z = 30 straight at the frag centred on (15, 1, 0). The box is 2 deep,
    // so the ray enters it at z = 1.
    EXPECT_NEAR(glm::distance(dragged->worldPosition(), glm::vec3(15, 1, 1)), 0, kOnBox) << "the box's near face";

    Release();
    // The placement is signalled before the drag ends, so a listener for "placed" runs before any
    // listener hears "let go".
    EXPECT_EQ(heard, (std::vector<std::string>{"spawned", "holding", "placed", "let go"}));
    EXPECT_FALSE(pad->isHoldingPiece);
    EXPECT_FALSE(pad->currentPiece);
    EXPECT_FALSE(pad->highlightedPiece);
    EXPECT_FALSE(dragged) << "destroyed";
    EXPECT_FALSE(target) << "destroyed";
    EXPECT_EQ(made.build->GetBuildPieceIndex(), 1);
    // The listener has already made the next highlighted copy during the "placed" signal, so the
    // clean-up may destroy only the old target and not whatever the build highlights now.
    ASSERT_NE(made.build->GetHighlightedPiece(), nullptr) << "the build's new target survives the placement";
    EXPECT_FALSE(made.build->GetHighlightedPiece()->node().IsDestroyed());
}

TEST_F(DragPadTest, ReleasingElsewhereRestoresTheHighlightAtOnceAndTheCopyArrivesAfterReturnDuration) {
    Offer();
    constexpr float kFrame = 0.125f;  // four frames make the 0.5 s way back
    HoldOver({0, 1, -10}, kFrame);
    EXPECT_FALSE(pad->isInCorrectPosition);
    EXPECT_EQ(Look(Highlighted()), "Red");
    const glm::vec3 start = Dragged().worldPosition();
    // The plane is centred 40 ahead of the camera, at 30 - 40 = -10, and is 0.1 thick, so its near
    // face lies at -9.95.
    EXPECT_NEAR(start.z, -9.95f, kOnBox) << "on the drag plane";

    Release(kFrame);
    EXPECT_EQ(heard.back(), "let go");
    EXPECT_EQ(Look(Highlighted()), "Glow");
    EXPECT_TRUE(pad->returnTask.IsRunning());
    // The way back is linear in time and already advances in the release frame: 0.125 of 0.5 s is
    // a quarter. Two more frames make 0.75 and the fourth arrives.
    EXPECT_NEAR(glm::distance(Dragged().worldPosition(), glm::mix(start, kSpawn, 0.25f)), 0, kNear);
    Frames(2, kFrame);
    EXPECT_NEAR(glm::distance(Dragged().worldPosition(), glm::mix(start, kSpawn, 0.75f)), 0, kNear);
    Frames(1, kFrame);
    EXPECT_NEAR(glm::distance(Dragged().worldPosition(), kSpawn), 0, kNear);
    // The copy is already at the spawn point, and the task is only required to have ended one
    // frame after that.
    Frames(1, kFrame);
    EXPECT_FALSE(pad->returnTask.IsRunning());
    EXPECT_TRUE(pad->currentPiece) << "back on the pad, loaded";
}

TEST_F(DragPadTest, TheCopyFollowsTheHitPointAtTheSmoothingRateAndJumpsFromRateTimesDeltaOne) {
    Offer();
    HoldOver({0, 1, -10});
    const glm::vec3 hit = Dragged().worldPosition();  // reached in one jump
    struct Case {
        float smoothing;
        float share;  // of the way to the hit point, in one frame of 1/60 s
    };
    // The share is smoothing times delta, capped at 1: 30 / 60 = 0.5, while 600 / 60 = 10 still
    // stops at the hit point instead of overshooting. A rate of 0 leaves the copy where it is.
    for (const Case c : {Case{0, 0}, Case{30, 0.5f}, Case{60, 1}, Case{600, 1}}) {
        SCOPED_TRACE(c.smoothing);
        const glm::vec3 from = kSpawn;
        // The pointer stays held and unmoved, so the hit point is the same for each case and only
        // the starting place has to be put back.
        Dragged().SetWorldPosition(from);
        pad->pieceDragSmoothing = c.smoothing;
        Frames(1);
        EXPECT_NEAR(glm::distance(Dragged().worldPosition(), glm::mix(from, hit, c.share)), 0, kNear);
    }
}

TEST_F(DragPadTest, TheNearestHitCountsSoATargetBehindThePlaneCannotBeReached) {
    Offer();
    struct Case {
        float distanceZ;
        bool correct;
    };
    HoldOver(kTarget);
    // At 40 the plane stands at z = -10, behind the target's near face at z = 1. At 20 it stands
    // at z = 10 and the ray meets it first. Returning to 40 shows that the verdict is renewed, and
    // one frame must be enough both to move the plane and to judge by it.
    for (const Case c : {Case{40, true}, Case{20, false}, Case{40, true}}) {
        SCOPED_TRACE(c.distanceZ);
        pad->distanceZ = c.distanceZ;
        Frames(1);
        EXPECT_EQ(pad->isInCorrectPosition, c.correct);
        EXPECT_EQ(Look(Highlighted()), c.correct ? "Green" : "Red");
    }
}

TEST_F(DragPadTest, OnlyThePadsTriggerPicksTheCopyUp) {
    Node& canvas = scene->CreateNode("Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<Canvas>();
    Node& padArea = canvas.CreateChild("Pad Area");
    UiRect& rect = padArea.AddComponent<UiRect>();
    // Anchors and pivot in the corner put the area at (0, 0) to (200, 200) on screen, so the later
    // press at (100, 100) lands in its middle.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {200, 200};
    padArea.AddComponent<Image>();
    KorvaneUtils::AddEventTriggerListener(padArea.AddComponent<PointerEventTrigger>(), PointerEventType::PointerDown,
                                          [this](PointerEventData&) { pad->ETR_GetCurrentPiece(); });
    Offer();

    // This point is level with the camera, so it projects to half the screen height, 960, well
    // above the pad area. The drag that follows must therefore leave the copy alone.
    input.PointerDown(Screen({0, 1, -10}));
    Frames(1);
    MoveTo(kTarget);
    EXPECT_FALSE(pad->isHoldingPiece);
    EXPECT_EQ(Dragged().worldPosition(), kSpawn);
    EXPECT_EQ(Look(Highlighted()), "Glow");
    Release();
    EXPECT_FALSE(pad->returnTask.IsRunning());

    input.PointerDown({100, 100});
    Frames(1);
    EXPECT_TRUE(pad->isHoldingPiece);
    MoveTo(kTarget);
    EXPECT_TRUE(pad->isInCorrectPosition);
    EXPECT_NEAR(glm::distance(Dragged().worldPosition(), glm::vec3(15, 1, 1)), 0, kOnBox);
}

// Soundness beyond the happy path: nothing to offer, a target that went away, a placement
// during the way back, and a new piece that must not inherit the last verdict.
TEST_F(DragPadTest, NothingToOfferLeavesThePadEmpty) {
    pad->CreatePiece(nullptr);
    // Picking up from an empty pad must stay silent as well: heard would contain "holding"
    // otherwise.
    pad->ETR_GetCurrentPiece();
    Frames(1);
    EXPECT_FALSE(pad->currentPiece);
    EXPECT_FALSE(pad->isHoldingPiece);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DragPadTest, WithTheTargetGoneNoHitIsTheRightPlaceAndReleaseSendsTheCopyBack) {
    Offer();
    HoldOver({0, 1, -10});
    Destroy(Highlighted()->node());
    MoveTo({0, 2, -10});
    EXPECT_FALSE(pad->isInCorrectPosition) << "a collider of no piece is no match for a missing target";
    // There is no highlight left to restore, yet letting go still has to start the way back.
    Release();
    EXPECT_EQ(heard.back(), "let go");
    EXPECT_TRUE(pad->returnTask.IsRunning());
}

TEST_F(DragPadTest, PlacingTheCopyWhileItTravelsBackEndsTheReturn) {
    Offer();
    HoldOver({0, 1, -10});
    Release();
    ASSERT_TRUE(pad->returnTask.IsRunning());
    HoldOver(kTarget);
    EXPECT_TRUE(pad->returnTask.IsRunning()) << "picking it up again does not stop the way back";
    Release();
    EXPECT_EQ(heard.back(), "let go");
    EXPECT_EQ(heard[heard.size() - 2], "placed");
    // Only about six frames of 1/60 s, or 0.1 s, have passed since the first release, far short of
    // the 0.5 s return. The task can only have stopped because of the placement.
    Frames(3);
    EXPECT_FALSE(pad->returnTask.IsRunning());
}

TEST_F(DragPadTest, ANewPieceTappedOnThePadInOneFrameIsNotPlacedByThePreviousVerdict) {
    pad->onReachedCorrectPosition.AddListener([this] { made.build->AddBuildPiece(true); });
    Offer();
    HoldOver(kTarget);
    Release();
    ASSERT_EQ(made.build->GetBuildPieceIndex(), 1);

    Offer();
    pad->ETR_GetCurrentPiece();
    // Down and up both arrive before the next frame, so the new copy is let go without any frame
    // having held it over a place. The true verdict that placed the first piece must not count for
    // it.
    input.PointerDown({100, 100});
    input.PointerUp({100, 100});
    Frames(1);
    EXPECT_EQ(made.build->GetBuildPieceIndex(), 1);
    EXPECT_TRUE(pad->currentPiece);
    EXPECT_TRUE(pad->returnTask.IsRunning());
}

}  // namespace
}  // namespace rollworks::testing
