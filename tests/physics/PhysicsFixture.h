// A frame loop with a physics world, and the bodies and volumes the physics tests build.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"
#include "support/LoopFixture.h"

namespace rollworks::testing {

// Records the trigger entries its node receives, by the other collider's node name.
struct EntryLog : Behaviour {
    std::vector<std::string> entries;
    std::vector<RigidBody*> bodies;
    void OnTriggerEntry(Collider& other) override {
        entries.push_back(other.node().name());
        bodies.push_back(other.attachedRigidbody());
    }
};

// A square of two triangles facing up, `half` units from its centre each way.
inline MeshCollider& AddQuad(Node& node, float half) {
    MeshCollider& mesh = node.AddComponent<MeshCollider>();
    mesh.SetMesh({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}}, {0, 1, 2, 0, 2, 3});
    return mesh;
}

class PhysicsFixture : public LoopFixture {
protected:
    PhysicsFixture() {
        Time::SetFixedDelta(0.02f);
        loop.AddSystem(systems);
    }
    void TearDown() override {
        LoopFixture::TearDown();
        loop.RemoveSystem(systems);
    }

    Node& Floor(float y = 0, float half = 20) {
        Node& node = scene->CreateNode("floor");
        node.SetWorldPosition({0, y, 0});
        AddQuad(node, half);
        return node;
    }
    RigidBody& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        Node& node = scene->CreateNode(name);
        node.SetWorldPosition(position);
        RigidBody& body = node.AddComponent<RigidBody>();
        node.AddComponent<SphereCollider>().SetRadius(radius);
        return body;
    }
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
        Node& node = scene->CreateNode(name);
        node.SetWorldPosition(position);
        BoxCollider& box = node.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    // Runs fixed steps only (two per frame at 0.02 s), for tests that count steps.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.04f + 0.5f), 0.04f); }

    StandardSystems systems{kPhysics};
    PhysicsWorld& world = systems.physics();
};

}  // namespace rollworks::testing
