// Paths and balls built in code for the ball motion tests (and the track's, which reuse them):
// a straight path, a circle in the xz plane, and a ball whose steering the tests drive.
#pragma once

#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/path/PathOwner.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallTypeHandler.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {

// An open path from `from` to `to`, straight, with its handles a third of the way along.
inline PathOwner& StraightPath(Scene& scene, const std::string& name, glm::vec3 from, glm::vec3 to) {
    PathOwner& owner = scene.CreateNode(name).AddComponent<PathOwner>();
    const glm::vec3 handle = (to - from) / 3.0f;
    owner.path.anchors = {{from, -handle, handle}, {to, -handle, handle}};
    return owner;
}

// A closed circle around `center` in the xz plane, run from +x towards +z.
inline PathOwner& CirclePath(Scene& scene, const std::string& name, glm::vec3 center, float radius) {
    PathOwner& owner = scene.CreateNode(name).AddComponent<PathOwner>();
    owner.path.isClosed = true;
    const float handle = radius * 0.5523f;  // the Bezier handle length of a quarter circle
    for (int i = 0; i < 4; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i);
        const glm::vec3 radial(std::cos(a), 0, std::sin(a));
        const glm::vec3 tangent(-std::sin(a), 0, std::cos(a));
        owner.path.anchors.push_back({center + radius * radial, -handle * tangent, handle * tangent});
    }
    return owner;
}

// A ball as the templates author it: body, sphere, level handler and steering on one node.
inline Ball& MakeBall(Scene& scene, glm::vec3 position, int value = 1, const std::string& name = "Ball") {
    Node& node = scene.CreateNode(name);
    node.SetWorldPosition(position);
    RigidBody& body = node.AddComponent<RigidBody>();
    node.AddComponent<SphereCollider>().SetRadius(0.25f);
    BallTypeHandler& handler = node.AddComponent<BallTypeHandler>();
    handler.value = value;
    Ball& ball = node.AddComponent<Ball>();
    ball.rb = body;
    ball.typeHandler = handler;
    return ball;
}

class BallMotionTest : public LoopFixture {
protected:
    // `which`: the standard systems the fixture runs (the value animations at least).
    explicit BallMotionTest(unsigned which = kTweens) : systems(which | kTweens) {
        Time::SetFixedDelta(0.02f);
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    Ball& NewBall(glm::vec3 position = {0, 0, 0}) { return MakeBall(*scene, position); }
    // One physics step of the ball's own steering, from a body velocity of `v`.
    glm::vec3 Step(Ball& ball, glm::vec3 v) {
        ball.rb->SetVelocity(v);
        ball.OnPhysicsStep();
        return ball.rb->velocity();
    }

    StandardSystems systems;
    TweenSystem& tweens = systems.tweens();
};

// The same with a physics world, for motion under gravity and trigger entries.
class BallPhysicsTest : public BallMotionTest {
protected:
    explicit BallPhysicsTest(unsigned which = kPhysics) : BallMotionTest(which | kPhysics) {}
    PhysicsWorld& world = systems.physics();
};

}  // namespace rollworks::testing
