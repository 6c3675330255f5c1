/*
 * Brings together a node's mesh, material names and world position, and tells whether the result
 * is on screen. The mesh comes from the MeshHolder on the same node, its bounds go through the
 * node's world matrix, and that box is tested against the camera's frustum. Renderers join a
 * shared set when enabled and leave it when disabled or destroyed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Frustum.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshHolder.h"

namespace rollworks {

// With two names listed, slot 2 gives the Missing material, just as an unknown name does.
const Material& MeshRenderer::MaterialAt(std::size_t slot) const {
    return slot < materials.size() ? MaterialLibrary::Get(materials[slot])
                                   : MaterialLibrary::Get(MaterialLibrary::kMissing);
}

const Mesh* MeshRenderer::GetMesh() const {
    const MeshHolder* holder = node().GetComponent<MeshHolder>();
    return holder ? holder->GetMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = GetMesh();
    // Frustum::Intersects rejects an empty box, so a renderer without a mesh counts as out of
    // view.
    if (!mesh) return BoundsMath::Empty();
    return BoundsMath::Transformed(mesh->bounds(), node().worldMatrix());
}

const Mesh* MeshRenderer::DrawnMesh() const {
    // A renderer with no materials is not drawn, even if its node has a mesh.
    return isActiveAndEnabled() && !IsDestroyed() && !materials.empty() ? GetMesh() : nullptr;
}

bool MeshRenderer::IsVisibleFrom(const Camera& camera, glm::vec2 screenSize) const {
    if (!IsDrawn() || screenSize.x <= 0 || screenSize.y <= 0) return false;
    return Frustum::FromCamera(camera, screenSize).Intersects(WorldBounds());
}

bool MeshRenderer::isVisible() const {
    const Camera* camera = Camera::Main();
    return camera && IsVisibleFrom(*camera, Input::ScreenSize());
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return EnabledSet<MeshRenderer>::Items();
}

MeshRenderer::~MeshRenderer() {
    // The set holds plain pointers, so one left in it would dangle.
    EnabledSet<MeshRenderer>::Remove(enabledSlot_, &MeshRenderer::enabledSlot_);
}

void MeshRenderer::OnEnable() {
    EnabledSet<MeshRenderer>::Add(this, enabledSlot_);
}

void MeshRenderer::OnDisable() {
    EnabledSet<MeshRenderer>::Remove(enabledSlot_, &MeshRenderer::enabledSlot_);
}

void MeshRenderer::Reflect(Fields& f) {
    f("materials", materials);
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
}

}  // namespace rollworks
