/*
 * Owns a tree of nodes and runs the lifecycle hooks of the behaviours attached to them. Activation
 * creates behaviours, enables them, puts them in the dispatch list and queues their start;
 * FlushPendingStarts must then run before they receive step or frame calls. Deactivation takes
 * them out of the list again. In a live scene, destruction has two stages: Destroy marks objects
 * and queues them, and FreeDestroyed later runs the closing hooks and releases the memory. Hooks
 * may re-enter the scene at nearly every stage, so flags are set before hooks are called and
 * queues are swapped out before they are walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Check.h"

namespace rollworks {
namespace {

Scene* activeScene = nullptr;
// Shared by all scenes and only ever rising, so it settles the dispatch order between behaviours
// of equal execution order: the one created first runs first.
std::uint64_t nextSequence = 1;

// Appends a parent before its children and siblings in list order. Callers work on this copy, so
// hooks that add nodes do not disturb their loops.
void CollectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.children()) CollectSubtree(*child, out);
}

// Leaves out destroyed behaviours, so this suits activation and deactivation but not
// FreeDestroyed, whose behaviours are already marked.
void CollectBehaviours(const std::vector<Node*>& nodes, std::vector<Behaviour*>& out) {
    for (Node* node : nodes)
        for (const auto& component : node->components())
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->IsDestroyed())
                out.push_back(behaviour);
}

}  // namespace

Scene::Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}

Scene::~Scene() {
    // Cleared before the nodes go, so Active() does not return this scene while its tree is being
    // freed.
    if (activeScene == this) activeScene = nullptr;
    roots_.clear();
}

Scene* Scene::Active() {
    return activeScene;
}
void Scene::SetActive(Scene* scene) {
    activeScene = scene;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    // Another scene's parent would leave the node in a tree this scene does not free.
    if (!RW_CHECK(!parent || &parent->scene() == this)) parent = nullptr;
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& result = *node;
    result.parent_ = parent;
    // A node under an inactive parent starts inactive; a root starts active. No hook is needed
    // yet, since the node was only just built.
    result.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    return result;
}

// For "A/B/C" the part before the first slash picks a root and that root resolves "B/C". Only the
// first root of that name that is not destroyed is searched; a later root with the same name is
// not tried.
Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->IsDestroyed() || root->name() != rootName) continue;
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// ---- Activation ------------------------------------------------------------------------

void Scene::BeginLoad() {
    loading_ = true;
}

void Scene::EndLoad() {
    // The whole scene is activated as one batch, so OnCreate follows execution order across all
    // roots rather than the order in which nodes were loaded. A scene that is not live stops here
    // and runs no hooks.
    loading_ = false;
    if (!live_) return;
    std::vector<Node*> active;
    for (const auto& root : roots_)
        if (root->activeInHierarchy()) {
            std::vector<Node*> subtree;
            CollectSubtree(*root, subtree);
            for (Node* node : subtree)
                if (node->activeInHierarchy()) active.push_back(node);
        }
    Activate(active);
}

void Scene::Touch(const Component& component) {
    for (const auto& list : tracked_)
        if (!list->stale && list->Holds(component)) list->stale = true;
}

void Scene::TouchSubtree(const Node& node) {
    // Saves walking the subtree when there is nothing left to mark, which includes the case of no
    // tracked lists.
    if (std::all_of(tracked_.begin(), tracked_.end(), [](const auto& list) { return list->stale; })) return;
    for (const auto& component : node.components()) Touch(*component);
    for (const auto& child : node.children()) TouchSubtree(*child);
}

void Scene::OnHierarchyActivationMaybeChanged(Node& node) {
    // A move to another parent changes the scene order even when no activity changes.
    TouchSubtree(node);
    const bool parentActive = node.parent_ ? node.parent_->activeInHierarchy_ : true;
    std::vector<Node*> changed;
    node.UpdateActiveInHierarchy(parentActive, changed);
    if (changed.empty() || !RunsHooks()) return;
    if (node.activeInHierarchy_)
        Activate(changed);
    else
        Deactivate(changed);
}

void Scene::OnComponentAdded(Component& component) {
    Touch(component);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour || !RunsHooks() || !component.node().activeInHierarchy()) return;
    std::vector<Behaviour*> one{behaviour};
    CreateAll(one);
    // OnCreate may have destroyed or disabled the behaviour or deactivated its node, so all three
    // are checked again before enabling.
    if (!behaviour->IsDestroyed() && behaviour->enabled_ && behaviour->node().activeInHierarchy())
        EnableOne(*behaviour);
}

void Scene::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    if (!RunsHooks() || !behaviour.node().activeInHierarchy() || behaviour.IsDestroyed()) return;
    // A behaviour switched on before its OnCreate has run is passed over here; Activate enables it
    // once creation is done.
    if (behaviour.enabled_ && behaviour.created_)
        EnableOne(behaviour);
    else if (!behaviour.enabled_)
        DisableOne(behaviour);
}

// Every OnCreate in the batch is handled before the first OnEnable, so an enable hook can rely on
// its neighbours having been set up. The conditions are tested per behaviour because each hook may
// change those that follow.
void Scene::Activate(const std::vector<Node*>& nodes) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(nodes, behaviours);
    CreateAll(behaviours);
    for (Behaviour* behaviour : behaviours)
        if (!behaviour->IsDestroyed() && behaviour->enabled_ && behaviour->node().activeInHierarchy())
            EnableOne(*behaviour);
}

void Scene::CreateAll(std::vector<Behaviour*>& behaviours) {
    // The order is read before any hook of the batch runs and is then kept, because the sorted
    // dispatch list depends on it not changing.
    for (Behaviour* behaviour : behaviours)
        if (!behaviour->created_) behaviour->order_ = behaviour->ExecutionOrder();
    // Stable, so equal orders keep tree order: orders 0, -5, 0 run the second behaviour, then the
    // first, then the third. The caller's vector itself is sorted, so Activate enables in the same
    // order.
    std::stable_sort(behaviours.begin(), behaviours.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
    for (Behaviour* behaviour : behaviours) {
        // An earlier hook may have destroyed or deactivated this one.
        if (behaviour->created_ || behaviour->IsDestroyed() || !behaviour->node().activeInHierarchy()) continue;
        // Set before the hook, so that activation triggered from inside OnCreate does not create
        // this behaviour twice.
        behaviour->created_ = true;
        behaviour->sequence_ = nextSequence++;
        behaviour->OnCreate();
    }
}

void Scene::EnableOne(Behaviour& behaviour) {
    if (behaviour.enableRan_ || !behaviour.created_) return;
    // The flag and the dispatch entry are in place before OnEnable, so a hook that disables its
    // own behaviour finds something to undo. The startQueued_ flag keeps repeated toggling before
    // a flush from queuing a second start.
    behaviour.enableRan_ = true;
    AddToDispatch(behaviour);
    if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        pendingStarts_.emplace_back(behaviour);
    }
    behaviour.OnEnable();
}

void Scene::DisableOne(Behaviour& behaviour) {
    // Without a preceding enable there is nothing to undo, which keeps OnEnable and OnDisable in
    // pairs.
    if (!behaviour.enableRan_) return;
    behaviour.enableRan_ = false;
    RemoveFromDispatch(behaviour);
    behaviour.OnDisable();
}

void Scene::Deactivate(const std::vector<Node*>& nodes) {
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(nodes, behaviours);
    for (Behaviour* behaviour : behaviours) {
        behaviour->StopAllTasks();
        // An earlier OnDisable may have made this node active again, in which case its behaviour
        // stays enabled.
        if (!behaviour->IsDestroyed() && !behaviour->node().activeInHierarchy()) DisableOne(*behaviour);
    }
}

void Scene::FlushPendingStarts() {
    // A start hook may activate more nodes; their starts run in the same flush.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // Start hooks can append to pendingStarts_, so the loop walks a separate batch and picks
        // up new entries on the next round.
        batch.swap(pendingStarts_);
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* behaviour = ref.get();
            if (!behaviour) continue;
            // Cleared before the checks below, otherwise EnableOne would refuse to queue a skipped
            // behaviour again.
            behaviour->startQueued_ = false;
            if (behaviour->started_) continue;
            if (!behaviour->isActiveAndEnabled()) continue;  // queued again when next enabled
            behaviour->started_ = true;
            behaviour->OnStart();
        }
    }
}

// ---- Dispatch --------------------------------------------------------------------------

void Scene::AddToDispatch(Behaviour& behaviour) {
    // dispatchIndex_ is -1 when the behaviour is in neither list, -2 while it waits in
    // dispatchAdded_, and otherwise its slot in dispatch_.
    if (behaviour.dispatchIndex_ != -1) return;
    behaviour.dispatchIndex_ = -2;  // waiting in dispatchAdded_
    dispatchAdded_.push_back(&behaviour);
}

void Scene::RemoveFromDispatch(Behaviour& behaviour) {
    if (behaviour.dispatchIndex_ >= 0) {
        // The slot is emptied rather than erased, because a walk may be in progress and the other
        // stored indices must stay valid.
        dispatch_[static_cast<std::size_t>(behaviour.dispatchIndex_)] = nullptr;
        dispatchHoles_ = true;
    } else if (behaviour.dispatchIndex_ == -2) {
        std::erase(dispatchAdded_, &behaviour);
    }
    behaviour.dispatchIndex_ = -1;
}

void Scene::PrepareDispatch() {
    // Behaviours enabled during a dispatch wait for the next one; the list never changes shape
    // while it is walked.
    if (dispatchDepth_ > 0 || (dispatchAdded_.empty() && !dispatchHoles_)) return;
    // Holes go first, since the comparison below dereferences every pointer.
    if (dispatchHoles_) std::erase(dispatch_, nullptr);
    std::sort(dispatchAdded_.begin(), dispatchAdded_.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    const std::size_t middle = dispatch_.size();
    dispatch_.insert(dispatch_.end(), dispatchAdded_.begin(), dispatchAdded_.end());
    // Both halves are already sorted by order, then sequence, so one merge is enough. Orders 0 and
    // 10 with sequences 1 and 2, joined by order 0 with sequence 3, come out as sequences 1, 3, 2.
    std::inplace_merge(dispatch_.begin(), dispatch_.begin() + static_cast<std::ptrdiff_t>(middle), dispatch_.end(),
                       [](const Behaviour* a, const Behaviour* b) {
                           return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
                       });
    dispatchAdded_.clear();
    dispatchHoles_ = false;
    // A merge can shift any entry, and RemoveFromDispatch trusts these indices.
    for (std::size_t i = 0; i < dispatch_.size(); ++i) dispatch_[i]->dispatchIndex_ = static_cast<std::int64_t>(i);
}

template <class Hook>
void Scene::Dispatch(Hook hook) {
    PrepareDispatch();
    // A counter rather than a flag, so a dispatch started from within a hook does not let the list
    // be rebuilt under the outer walk.
    ++dispatchDepth_;
    // Index loop: the vector keeps its size during the walk, slots of removed behaviours
    // turn to nullptr.
    for (std::size_t i = 0; i < dispatch_.size(); ++i) {
        Behaviour* behaviour = dispatch_[i];
        if (behaviour && behaviour->started_) hook(*behaviour);
    }
    --dispatchDepth_;
}

void Scene::DispatchPhysicsStep() {
    Dispatch([](Behaviour& b) { b.OnPhysicsStep(); });
}
void Scene::DispatchFrame() {
    Dispatch([](Behaviour& b) { b.OnFrame(); });
}
void Scene::DispatchLateFrame() {
    Dispatch([](Behaviour& b) { b.OnLateFrame(); });
}

void Scene::DispatchPause(bool paused) {
    PrepareDispatch();
    ++dispatchDepth_;
    // Unlike Dispatch, this also reaches enabled behaviours whose OnStart has not run yet.
    for (std::size_t i = 0; i < dispatch_.size(); ++i)
        if (Behaviour* behaviour = dispatch_[i]) behaviour->OnPause(paused);
    --dispatchDepth_;
}

std::size_t Scene::ActiveBehaviourCount() const {
    // Emptied slots are not counted, waiting behaviours are: five slots with one hole plus two
    // waiting give 6.
    return static_cast<std::size_t>(std::count_if(dispatch_.begin(), dispatch_.end(), [](auto* b) { return b; })) +
           dispatchAdded_.size();
}

// ---- Destruction -----------------------------------------------------------------------

void Destroy(Object& object) {
    if (auto* node = dynamic_cast<Node*>(&object))
        node->scene().Destroy(*node);
    else if (auto* component = dynamic_cast<Component*>(&object))
        component->node().scene().Destroy(*component);
}

void Scene::Destroy(Object& object) {
    // A second call must not queue the object again, as it would then be freed twice.
    if (object.IsDestroyed()) return;
    if (auto* node = dynamic_cast<Node*>(&object))
        DestroyNode(*node);
    else if (auto* component = dynamic_cast<Component*>(&object))
        DestroyComponent(*component);
}

void Scene::DestroyNode(Node& node) {
    TouchSubtree(node);
    std::vector<Node*> subtree;
    CollectSubtree(node, subtree);
    for (Node* each : subtree) {
        for (const auto& component : each->components()) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviour->StopAllTasks();
                // Calls stop at once, while enableRan_ stays set as the record that OnDisable is
                // still owed when the object is freed.
                RemoveFromDispatch(*behaviour);
            }
        }
    }
    if (!live_) {
        // Freed on the spot without hooks, so the caller's reference is dead on return.
        FreeNode(node);
        return;
    }
    // Entries already waiting inside this subtree are freed with it.
    std::erase_if(pendingNodeFrees_, [&](Node* pending) { return pending->IsDescendantOf(node); });
    std::erase_if(pendingComponentFrees_, [&](Component* pending) {
        return &pending->node() == &node || pending->node().IsDescendantOf(node);
    });
    for (Node* each : subtree) {
        for (const auto& component : each->components()) component->MarkDestroyed();
        each->MarkDestroyed();
    }
    pendingNodeFrees_.push_back(&node);
}

void Scene::DestroyComponent(Component& component) {
    Touch(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->StopAllTasks();
        RemoveFromDispatch(*behaviour);
    }
    component.MarkDestroyed();
    if (!live_) {
        auto& list = component.node().components_;
        std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
        return;
    }
    pendingComponentFrees_.push_back(&component);
}

void Scene::FreeNode(Node& node) {
    auto& siblings = node.parent_ ? node.parent_->children_ : roots_;
    // The list entry owns the node, so erasing it frees the whole subtree.
    std::erase_if(siblings, [&](const auto& owned) { return owned.get() == &node; });
}

void Scene::RunDestroyHook(Behaviour& behaviour) {
    // OnDestroy runs only after an OnCreate, and at most once because the flag is cleared first.
    if (!behaviour.created_) return;
    behaviour.created_ = false;
    behaviour.OnDestroy();
}

void Scene::FreeDestroyed() {
    // Hooks may destroy more objects; keep going until nothing waits.
    while (!pendingNodeFrees_.empty() || !pendingComponentFrees_.empty()) {
        std::vector<Component*> components;
        // Objects destroyed by the hooks below land in the emptied queue and are handled in the
        // next round.
        components.swap(pendingComponentFrees_);
        for (Component* component : components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                if (behaviour->enableRan_) {
                    behaviour->enableRan_ = false;
                    behaviour->OnDisable();
                }
                RunDestroyHook(*behaviour);
            }
            std::erase_if(component->node().components_, [&](const auto& owned) { return owned.get() == component; });
        }
        std::vector<Node*> nodes;
        nodes.swap(pendingNodeFrees_);
        for (Node* node : nodes) {
            std::vector<Node*> subtree;
            CollectSubtree(*node, subtree);
            std::vector<Behaviour*> behaviours;
            for (Node* each : subtree)
                for (const auto& component : each->components())
                    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.push_back(behaviour);
            // All OnDisable calls in the subtree come before the first OnDestroy, and the memory
            // is released only after both passes, so these hooks can still reach their neighbours.
            for (Behaviour* behaviour : behaviours)
                if (behaviour->enableRan_) {
                    behaviour->enableRan_ = false;
                    behaviour->OnDisable();
                }
            for (Behaviour* behaviour : behaviours) RunDestroyHook(*behaviour);
            FreeNode(*node);
        }
    }
}

void Scene::Unload() {
    for (const auto& root : roots_) Destroy(*root);
    FreeDestroyed();
    // Starts that were queued but not flushed are dropped without running.
    pendingStarts_.clear();
}

}  // namespace rollworks
