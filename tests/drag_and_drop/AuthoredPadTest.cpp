// The pad and the camera drag panel as a scene file authors them: the hit layers by name, the
// pad's trigger bound to ETR_GetCurrentPiece, and the panel hearing the pad it names.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UiModule.h"
#include "game/input/DragAndDropPad.h"
#include "game/input/GameplayInputPanel.h"
#include "game/input/InputComponents.h"
#include "game/track/BuildPiece.h"
#include "game/track/TrackComponents.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {
namespace {

// References are plain text resolved by the loader: nodes by name or path (Pad/Spawn), colliders
// and the pad by the node that carries them, and the trigger's callback by node, component and
// method name.
constexpr const char* kScene = R"({
  "layers": ["DragPlane", "RaycastedBuildPiece"],
  "nodes": [
    {"name": "Plane", "layer": "DragPlane", "components": [{"type": "BoxCollider"}]},
    {"name": "Piece", "components": [{"type": "BuildPiece"}], "children": [{"name": "Frag", "tag": "Frag"}]},
    {"name": "Pad", "children": [{"name": "Spawn", "position": [0, -2, 5]}], "components": [
      {"type": "DragAndDropPad", "fields": {"spawnTransform": "Pad/Spawn", "planeCollider": "Plane",
        "hitlayer": ["DragPlane", "RaycastedBuildPiece"], "distanceZ": 12, "pieceDragSmoothing": 20,
        "returnDuration": 0.4}},
      {"type": "PointerEventTrigger", "fields": {"triggers": [{"eventID": "PointerDown",
        "callback": [{"target": "Pad", "component": "DragAndDropPad", "method": "ETR_GetCurrentPiece"}]}]}}
    ]},
    {"name": "Panel", "components": [{"type": "GameplayInputPanel", "fields": {"dragAndDropPad": "Pad", "camSensMove": 3}}]}
  ]
})";

class AuthoredPadTest : public LoopFixture {
protected:
    // The scene names its component types as text, so they have to be registered before LoadText
    // runs in the test body.
    AuthoredPadTest() {
        RegisterPhysicsComponents();
        RegisterUiComponents();
        RegisterTrackComponents();
        RegisterInputComponents();
    }
    TemplateLibrary templates;
};

TEST_F(AuthoredPadTest, TheBoundTriggerPicksTheCopyUpAndThePanelStopsTurning) {
    // An ASSERT, since the lines below dereference what Find and GetComponent return.
    const SceneLoadResult result = SceneFile::LoadText(kScene, "pad.json", *scene, templates);
    ASSERT_TRUE(result.ok()) << result.error.ToString();
    auto* pad = scene->Find("Pad")->GetComponent<DragAndDropPad>();
    auto* panel = scene->Find("Panel")->GetComponent<GameplayInputPanel>();
    // The scene spells the second layer out, while the expected mask takes it from the BuildPiece
    // constant, so renaming only one of them fails here.
    EXPECT_EQ(pad->HitLayerMask(), Layers::Mask("DragPlane") | Layers::Mask(BuildPiece::RAYCASTED_BUILD_PIECE_LAYER));
    EXPECT_EQ(pad->spawnTransform.get(), scene->Find("Pad/Spawn"));
    EXPECT_EQ(pad->returnDuration, 0.4f);
    EXPECT_EQ(panel->camSensMove, 3);

    // The pad needs a copy before the press, because ETR_GetCurrentPiece on an empty pad picks
    // nothing up.
    pad->CreatePiece(scene->Find("Piece")->GetComponent<BuildPiece>());
    PointerEventData press;
    // The event goes straight to the trigger, with no canvas or pointer position involved, so only
    // the authored binding is under test. No frame runs either: the binding and the panel's
    // listening must both be in place once LoadText returns.
    scene->Find("Pad")->GetComponent<PointerEventTrigger>()->OnPointerEvent(PointerEventType::PointerDown, press);
    EXPECT_TRUE(pad->isHoldingPiece);
    EXPECT_FALSE(panel->canDrag);
}

}  // namespace
}  // namespace rollworks::testing
