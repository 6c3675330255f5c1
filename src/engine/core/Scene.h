// A scene: the top-level nodes, the lifecycle bookkeeping of their behaviours (creation,
// enabling, pending starts, deferred destruction) and the per-frame hook dispatch.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace rollworks {

class Scene {
public:
    // A scene that is not live (a store of templates) never runs hooks.
    explicit Scene(std::string name = "Scene", bool live = true);
    // Frees every node without running hooks; Unload runs them first.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }

    // The scene the frame loop runs, or nullptr.
    static Scene* Active();
    static void SetActive(Scene* scene);

    Node& CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // A node by a path of names from the top level ("Level/Build 1/Piece 3"), or nullptr.
    Node* Find(std::string_view path) const;

    // Every T in depth-first scene order; inactive nodes only when asked for. Destroyed
    // objects are never found.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : roots_)
            if (!root->IsDestroyed()) root->GetComponentsInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (!root->IsDestroyed())
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    // The same list as FindAll<T>(), kept between calls for the frame systems that ask every
    // frame: it is made afresh only after a T is added or destroyed, or a node holding one is
    // switched on or off, moved to another parent or destroyed.
    template <class T>
    std::vector<T*> FindAllTracked() const {
        TrackedOf<T>& list = Tracked<T>();
        if (list.stale) {
            list.items = FindAll<T>();
            list.stale = false;
        }
        return list.items;
    }

    // While loading, nodes and components are assembled without hooks. EndLoad then runs every
    // creation hook in execution order, then every enable hook; the start hooks follow before
    // the first frame.
    void BeginLoad();
    void EndLoad();
    bool loading() const { return loading_; }

    // Marks a node (with its subtree) or a component destroyed at once; its disable and
    // destroy hooks run and its memory is freed at the end of the frame.
    void Destroy(Object& object);
    // Destroys everything and frees it now, running the hooks.
    void Unload();

    // Frame dispatch, driven by the frame loop.
    void FlushPendingStarts();
    void DispatchPhysicsStep();
    void DispatchFrame();
    void DispatchLateFrame();
    void DispatchPause(bool paused);
    void FreeDestroyed();
    // Behaviours that currently receive frame hooks.
    std::size_t ActiveBehaviourCount() const;

private:
    friend class Node;
    friend class Behaviour;

    std::vector<std::unique_ptr<Node>>& mutableRoots() { return roots_; }
    void OnHierarchyActivationMaybeChanged(Node& node);
    void OnComponentAdded(Component& component);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    bool RunsHooks() const { return live_ && !loading_; }

    void Activate(const std::vector<Node*>& nodes);
    void Deactivate(const std::vector<Node*>& nodes);
    void CreateAll(std::vector<Behaviour*>& behaviours);
    void EnableOne(Behaviour& behaviour);
    void DisableOne(Behaviour& behaviour);

    void AddToDispatch(Behaviour& behaviour);
    void RemoveFromDispatch(Behaviour& behaviour);
    void PrepareDispatch();
    template <class Hook>
    void Dispatch(Hook hook);

    void DestroyNode(Node& node);
    void DestroyComponent(Component& component);
    void FreeNode(Node& node);
    static void RunDestroyHook(Behaviour& behaviour);

    struct TrackedList {
        explicit TrackedList(std::type_index t) : type(t) {}
        virtual ~TrackedList() = default;
        virtual bool Holds(const Component& component) const = 0;
        std::type_index type;
        bool stale = true;
    };
    template <class T>
    struct TrackedOf : TrackedList {
        TrackedOf() : TrackedList(typeid(T)) {}
        bool Holds(const Component& component) const override { return dynamic_cast<const T*>(&component); }
        std::vector<T*> items;
    };
    template <class T>
    TrackedOf<T>& Tracked() const {
        for (const auto& list : tracked_)
            if (list->type == typeid(T)) return static_cast<TrackedOf<T>&>(*list);
        tracked_.push_back(std::make_unique<TrackedOf<T>>());
        return static_cast<TrackedOf<T>&>(*tracked_.back());
    }
    // Marks the tracked lists that may hold `component`, or a component of the subtree, stale.
    void Touch(const Component& component);
    void TouchSubtree(const Node& node);

    std::string name_;
    bool live_;
    bool loading_ = false;
    std::vector<std::unique_ptr<Node>> roots_;

    std::vector<Behaviour*> dispatch_;  // sorted by (execution order, creation sequence)
    std::vector<Behaviour*> dispatchAdded_;
    bool dispatchHoles_ = false;
    int dispatchDepth_ = 0;

    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Node*> pendingNodeFrees_;
    std::vector<Component*> pendingComponentFrees_;
    mutable std::vector<std::unique_ptr<TrackedList>> tracked_;
};

// Destroys a node or a component of whichever scene it belongs to.
void Destroy(Object& object);
inline void Destroy(Object* object) {
    if (object) Destroy(*object);
}

}  // namespace rollworks
