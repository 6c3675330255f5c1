/*
 * Keeps a tree in which each node owns its children and components, and the scene owns the
 * top-level nodes. Local position, rotation and scale are the stored values; world values are
 * worked out from them through the parent chain, and the world setters convert back to local ones.
 * Changes of placement mark the cached matrices below as stale, to be rebuilt on the next read.
 * Changes of parent or active state are passed on to the scene.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Check.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/Scene.h"

namespace rollworks {

Node::Node(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene) {}

Node::~Node() {
    // Children first, then components, so that nothing outlives what it points back to.
    children_.clear();
    components_.clear();
}

std::size_t Node::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

Node& Node::CreateChild(std::string name) {
    return scene_->CreateNode(std::move(name), this);
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    // Each round takes one name off the path: "a/b" finds child "a", then looks for "b" under it.
    // Only the first living child of a name is followed, so a second "a" that does hold "b" is not
    // tried. An empty path gives this node itself.
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->children_)
            if (!child->IsDestroyed() && child->name() == name) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A node under itself would leave the tree; one scene's node under another's would be
    // freed by the wrong scene.
    if (!RW_CHECK(parent != this && !(parent && parent->IsDescendantOf(*this)))) return;
    if (!RW_CHECK(!parent || &parent->scene() == scene_)) return;
    // Read before the move, since these values come from the old parent chain.
    const glm::vec3 position = worldPosition();
    const glm::quat rotation = worldRotation();
    const glm::vec3 scale = lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->mutableRoots();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : scene_->mutableRoots();
    to.push_back(std::move(self));
    parent_ = parent;

    if (keepWorld) {
        SetWorldPosition(position);
        SetWorldRotation(rotation);
        // Scale is divided out per axis: a world scale of 2 under a parent of 4 becomes 0.5. A
        // zero parent axis can't be divided by, so the old world value is kept as the local one.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    // Needed even after the setters above, because the scale was written directly, and without
    // keepWorld nothing else has marked the matrix stale.
    MarkWorldDirty();
    scene_->OnHierarchyActivationMaybeChanged(*this);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    scene_->OnHierarchyActivationMaybeChanged(*this);
}

void Node::UpdateActiveInHierarchy(bool parentActive, std::vector<Node*>& changed) {
    const bool now = parentActive && activeSelf_;
    // Children depend on their ancestors only through this value, so if it is unchanged the
    // subtree needs no visit. Parents enter the list before their children.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (const auto& child : children_) child->UpdateActiveInHierarchy(now, changed);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& result = *component;
    components_.push_back(std::move(component));
    // Told last, when the component already knows its node and is in the list.
    scene_->OnComponentAdded(result);
    return result;
}

void Node::MarkWorldDirty() {
    // A stale node has only stale descendants, because worldMatrix() refreshes the ancestors
    // before the node itself. Stopping here is therefore enough, and repeated moves in a frame
    // stay cheap.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : children_) child->MarkWorldDirty();
}

void Node::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Node::SetLocalRotation(const glm::quat& rotation) {
    // mat4_cast expects a unit quaternion, and normalizing also stops rounding errors from
    // building up over repeated turns.
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

void Node::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

glm::vec3 Node::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

const glm::mat4& Node::worldMatrix() const {
    if (worldDirty_) {
        // Applied to a point from right to left: scale, then rotation, then translation, then the
        // parent's matrix.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        worldMatrix_ = parent_ ? parent_->worldMatrix() * local : local;
        worldDirty_ = false;
    }
    return worldMatrix_;
}

glm::vec3 Node::worldPosition() const {
    return glm::vec3(worldMatrix()[3]);
}

glm::quat Node::worldRotation() const {
    glm::quat rotation = localRotation_;
    // Multiplied up from the quaternions rather than taken from the matrix, whose axes also carry
    // scale.
    for (const Node* node = parent_; node; node = node->parent_) rotation = node->localRotation_ * rotation;
    return rotation;
}

glm::vec3 Node::lossyScale() const {
    glm::vec3 scale = localScale_;
    // A per-axis product that ignores rotation, so it is only approximate when a rotated node sits
    // under an unevenly scaled one.
    for (const Node* node = parent_; node; node = node->parent_) scale *= node->localScale_;
    return scale;
}

glm::vec3 Node::worldEulerAngles() const {
    return ToEulerDegrees(worldRotation());
}

void Node::SetWorldPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1)) : position);
}

void Node::SetWorldRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->worldRotation()) * rotation : rotation);
}

void Node::SetWorldEulerAngles(const glm::vec3& degrees) {
    SetWorldRotation(FromEulerDegrees(degrees));
}

glm::vec3 Node::forward() const {
    return worldRotation() * glm::vec3(0, 0, -1);
}
glm::vec3 Node::right() const {
    return worldRotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::up() const {
    return worldRotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1));
}
glm::vec3 Node::TransformDirection(const glm::vec3& local) const {
    // Uses rotation alone, so position and scale have no effect and the length is kept.
    return worldRotation() * local;
}
glm::vec3 Node::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(worldRotation()) * world;
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - worldPosition();
    // A target at the node's own position gives no direction to normalize, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    glm::vec3 up = worldUp;
    // An up vector within about 0.8 degrees of the view line can't fix the roll. Looking straight
    // down with the default up gives a dot product of -1, so +Z is used instead.
    if (std::abs(glm::dot(glm::normalize(direction), glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    SetWorldRotation(glm::quatLookAt(glm::normalize(direction), up));
}

}  // namespace rollworks
