// Draws the mesh of the MeshHolder on its node with a list of materials, one per sub-mesh
// slot; a slot past the mesh's last sub-mesh draws that last sub-mesh again. The game swaps
// whole material lists (highlighting a piece), so the list is a plain public field of names.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"

namespace rollworks {

class Camera;
class Mesh;

class MeshRenderer : public Behaviour {
public:
    std::vector<std::string> materials{"Default"};
    bool castShadows = true;
    bool receiveShadows = true;

    // The material of a slot (the Missing material for an unknown name or a slot past the end).
    const Material& MaterialAt(std::size_t slot) const;
    // The first slot's material; a renderer without materials draws nothing.
    const Material& material() const { return MaterialAt(0); }
    void SetMaterial(const std::string& name) { materials = {name}; }

    // The mesh of the MeshHolder on this node, or nullptr.
    const Mesh* GetMesh() const;
    // The world-space box around the mesh; empty without a mesh.
    Bounds WorldBounds() const;
    // Whether this renderer is drawn and on screen for the main camera (a frustum test), so
    // headless runs give the same answer as the window.
    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera, glm::vec2 screenSize) const;
    // Enabled, on an active node, with a mesh and at least one material.
    bool IsDrawn() const { return DrawnMesh() != nullptr; }
    // The mesh when the renderer is drawn, otherwise nullptr: one look-up for both answers.
    const Mesh* DrawnMesh() const;

    // Renderers of the live scene that are enabled on active nodes.
    static const std::vector<MeshRenderer*>& Enabled();

    // A scene freed without its hooks still must not leave this renderer listed.
    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Fields& f) override;

private:
    std::ptrdiff_t enabledSlot_ = -1;
};

}  // namespace rollworks
