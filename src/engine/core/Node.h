// A node of the scene graph: placement (local values, world values derived and cached),
// hierarchy, activation, tag, layer and the components it owns.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rollworks {

class Scene;

class Node : public Object {
public:
    // Nodes are made by a scene (Scene::CreateNode) or as children of another node.
    Node(Scene& scene, std::string name);
    ~Node() override;

    Scene& scene() const { return *scene_; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_[index]; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    // Moves this node under `parent` (nullptr: the scene's top level), as its last child.
    // With keepWorld the world placement stays as it is; otherwise the local one does.
    void SetParent(Node* parent, bool keepWorld = true);
    // A descendant by a path of child names separated by '/', or nullptr.
    Node* Find(std::string_view path) const;
    Node& CreateChild(std::string name);
    bool IsDescendantOf(const Node& ancestor) const;

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Local placement.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const;                  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);  // applied Z, then X, then Y

    // World placement.
    const glm::mat4& worldMatrix() const;
    glm::vec3 worldPosition() const;
    glm::quat worldRotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 worldEulerAngles() const;
    void SetWorldPosition(const glm::vec3& position);
    void SetWorldRotation(const glm::quat& rotation);
    void SetWorldEulerAngles(const glm::vec3& degrees);
    // The node's axes in world space: forward is local -Z, right local +X, up local +Y.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    // Turns the node so that its forward axis points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // Adds a component made elsewhere (the component registry, cloning).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) return match;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed())
                out.push_back(match);
    }
    // Depth-first from this node, skipping inactive nodes unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (!child->IsDestroyed())
                if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : children_)
            if (!child->IsDestroyed()) child->GetComponentsInChildren(out, includeInactive);
    }
    // This node or the nearest ancestor that has a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_)
            if (T* found = node->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void MarkWorldDirty();
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Node*>& changed);

    Scene* scene_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::string tag_ = "Untagged";
    int layer_ = 0;

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    mutable glm::mat4 worldMatrix_{1};
    mutable bool worldDirty_ = true;
};

}  // namespace rollworks
