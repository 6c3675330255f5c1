// Set pieces built in code as the templates author them: a body, a box collider, the piece
// behaviour and a number label on a child, kept in a template store that runs no hooks; a
// loop with value animations and a physics world, and a fresh save folder.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextLabel.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GridCreator.h"
#include "game/flow/SetPiece.h"
#include "support/LoopFixture.h"
#include "support/SaveFolder.h"

namespace rollworks::testing {

// A piece on `scene` (a template store or the live scene) whose settling takes well under a
// second of game time.
inline SetPiece& MakePiece(Scene& scene, const std::string& name) {
    Node& node = scene.CreateNode(name);
    node.AddComponent<RigidBody>();
    node.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    SetPiece& piece = node.AddComponent<SetPiece>();
    piece.moveDuration = 0.3f;
    piece.floorDrag = 8;
    piece.changeDragDelay = 0.1f;
    piece.dragChangeDuration = 0.2f;
    piece.rotationOnPlate = {0, 90, 0};
    piece.textOffset = {0, 0.6f, 0};
    piece.scaleTextValue = {2, 2, 2};
    piece.numberOfPieceText = node.CreateChild("Label").AddComponent<TextLabel>();
    return piece;
}

// A grid from a start node at `start`, turned by `yawDegrees` about the vertical.
inline GridCreator& MakeGrid(Scene& scene, const std::string& name, glm::vec3 start, float yawDegrees, int columns,
                             int rows, float dx, float dy) {
    Node& startNode = scene.CreateNode(name + " Start");
    startNode.SetWorldPosition(start);
    startNode.SetWorldEulerAngles({0, yawDegrees, 0});
    GridCreator& grid = scene.CreateNode(name).AddComponent<GridCreator>();
    grid.gridBoxData.gridConrdinates = {columns, rows};
    grid.gridBoxData.startPosition = startNode;
    grid.gridBoxData.xoffset = dx;
    grid.gridBoxData.yoffset = dy;
    return grid;
}

class SetPieceTest : public LoopFixture {
protected:
    SetPieceTest() {
        // Copies of templates are made of registered components only.
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterFlowComponents();
        Time::SetFixedDelta(0.02f);
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    // Frames of 1/60 s covering `seconds` of game time.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    SaveFolder folder;
    Scene store{"Templates", false};
    StandardSystems systems{kTweens | kPhysics};
    TweenSystem& tweens = systems.tweens();
    PhysicsWorld& world = systems.physics();
};

}  // namespace rollworks::testing
