/*
 * Copies node subtrees in two passes. Add creates the nodes and components and records which copy
 * belongs to which original; Finish then copies the reflected values. Values wait for the second
 * pass because a reference may point at something added later, even in another subtree, and can be
 * remapped only once its copy exists. To copy values, the source reflects its fields into a list
 * and the copy then reflects its own against that list, position by position. The roots get their
 * active flags back last, when fields and bindings are in place.
 */
#include "engine/core/Cloner.h"

#include <algorithm>
#include <functional>

#include "engine/core/ComponentRegistry.h"

namespace rollworks {

// Collects the source's fields in declaration order; the copy, of the same class, declares
// the same fields in the same order.
class Cloner::SourceFields : public Fields {
public:
    explicit SourceFields(std::vector<FieldRef>& out) : out_(out) {}
    void Field(std::string_view, const FieldRef& field) override { out_.push_back(field); }

private:
    std::vector<FieldRef>& out_;
};

// Receives the copy's fields in turn and pairs each with the source field at the same position,
// within the range [begin, end) of the shared vector.
class Cloner::CopyFields : public Fields {
public:
    CopyFields(Cloner& cloner, std::size_t begin, std::size_t end) : cloner_(cloner), next_(begin), end_(end) {}

    void Field(std::string_view name, const FieldRef& field) override {
        // The position advances even when the field is then skipped, so later fields stay aligned
        // with their sources.
        const std::size_t index = next_++;
        if (index >= end_) return;
        // A copy, not a reference: nested records append to the same vector.
        const FieldRef source = cloner_.sourceFields_[index];
        // Storage is reinterpreted by kind, so a pair of different kinds would read one type as
        // another; the copy keeps its own value instead.
        if (source.kind != field.kind) return;
        // The path is extended for this field and cut back afterwards: inside "panel", a field
        // "closed" is copied under "panel.closed", and the path is "panel" again for the next one.
        const std::size_t mark = cloner_.path_.size();
        if (cloner_.bindings_) {
            if (mark > 0) cloner_.path_ += '.';
            cloner_.path_ += name;
        }
        cloner_.CopyValue(source, field);
        cloner_.path_.resize(mark);
    }

private:
    Cloner& cloner_;
    std::size_t next_;
    std::size_t end_;
};

Node* Cloner::Add(const Node& source, Node* parent) {
    if (source.IsDestroyed() || (parent && parent->IsDestroyed())) return nullptr;
    // The subtree is listed before anything is made, so a copy placed inside its own source is
    // not copied again.
    struct Entry {
        const Node* node;
        std::size_t parent;  // index into `entries`; the root's is unused
    };
    // Listed breadth-first while the vector grows, hence the index instead of an iterator. A
    // parent stands before its children, so made[entries[i].parent] is filled by the time a child
    // needs it.
    std::vector<Entry> entries{{&source, 0}};
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const auto& child : entries[i].node->children())
            if (!child->IsDestroyed()) entries.push_back({child.get(), i});

    const ComponentRegistry& registry = ComponentRegistry::Instance();
    std::vector<Node*> made;
    made.reserve(entries.size());
    // Three entries per node, itself and two components, is an estimate; a node with more only
    // costs a reallocation.
    copies_.reserve(copies_.size() + 3 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Node& from = *entries[i].node;
        Node& copy = scene_.CreateNode(from.name(), i == 0 ? parent : made[entries[i].parent]);
        // The root stays inactive until Finish, so no hook sees a half-made copy.
        copy.SetActive(i == 0 ? false : from.activeSelf());
        copy.SetTag(from.tag());
        copy.SetLayer(from.layer());
        copy.SetLocalPosition(from.localPosition());
        copy.SetLocalRotation(from.localRotation());
        copy.SetLocalScale(from.localScale());
        copies_.emplace_back(&from, &copy);
        made.push_back(&copy);

        for (const auto& component : from.components()) {
            if (component->IsDestroyed()) continue;
            // An unregistered type has an empty name, which normally yields no component. As it
            // gets no entry in copies_, references to it keep pointing at the original.
            std::unique_ptr<Component> fresh = registry.Create(registry.NameOf(*component));
            if (!fresh) continue;
            Component& added = copy.AddComponent(std::move(fresh));
            // The enabled flag is carried over separately from the reflected fields. The copied
            // root is inactive here, so the call runs no disable hook.
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
                behaviour && !behaviour->enabled())
                static_cast<Behaviour&>(added).SetEnabled(false);
            copies_.emplace_back(component.get(), &added);
            components_.push_back({component.get(), &added});
        }
    }
    roots_.push_back({&source, made.front()});
    return made.front();
}

// Sorting comes first because Mapped does a binary search on copies_ for references and signal
// targets. std::less gives a total order even for pointers to unrelated objects, which a plain <
// does not promise.
void Cloner::Finish() {
    std::sort(copies_.begin(), copies_.end(),
              [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
    for (const ComponentPair& pair : components_) CopyComponent(pair);
    // Hooks can run inside this call, so it must follow the value copying of the whole batch: a
    // hook of the first root may follow a reference into the second and finds its fields filled
    // in.
    for (const RootPair& root : roots_) root.copy->SetActive(root.source->activeSelf());
    roots_.clear();
    components_.clear();
    copies_.clear();
}

// Sets up the state that the recursive walk shares: the owner for new bindings, the recorded
// bindings and an empty path. A null bindings_ also tells the walk to skip building paths, which
// saves string work for components without bindings.
void Cloner::CopyComponent(const ComponentPair& pair) {
    copyOwner_ = pair.copy;
    bindings_ = SignalBindings::Of(*pair.source);
    if (bindings_ && bindings_->empty()) bindings_ = nullptr;
    path_.clear();
    CopyReflected([&](Fields& f) { pair.source->Reflect(f); }, [&](Fields& f) { pair.copy->Reflect(f); });
}

void Cloner::CopyRecord(const FieldRef& source, const FieldRef& copy) {
    CopyReflected([&](Fields& f) { source.recordAccess->reflect(source.storage, f); },
                  [&](Fields& f) { copy.recordAccess->reflect(copy.storage, f); });
}

// Uses sourceFields_ as a stack. If a component has three fields they take indices 0 to 2; a
// record among them puts its own from index 3 on and shrinks the vector back to 3 when done, so
// the outer walk goes on with its entries intact.
template <class ReflectSource, class ReflectCopy>
void Cloner::CopyReflected(ReflectSource reflectSource, ReflectCopy reflectCopy) {
    const std::size_t begin = sourceFields_.size();
    SourceFields source(sourceFields_);
    reflectSource(source);
    CopyFields copy(*this, begin, sourceFields_.size());
    reflectCopy(copy);
    sourceFields_.resize(begin);
}

// Gives the copy of an object that was added, or the object itself when it lies outside the copied
// subtrees. Null is not in the table and comes back as null.
Object* Cloner::Mapped(Object* object) const {
    const auto it = std::lower_bound(copies_.begin(), copies_.end(), object, [](const auto& entry, const Object* key) {
        return std::less<const Object*>()(entry.first, key);
    });
    return it != copies_.end() && it->first == object ? it->second : object;
}

// Both fields must be of the same kind, as the switch looks at the source alone. Lists and records
// recurse, so nested values end up in the same cases.
void Cloner::CopyValue(const FieldRef& source, const FieldRef& copy) {
    switch (source.kind) {
        case FieldKind::Bool:
            copy.As<bool>() = source.As<bool>();
            break;
        case FieldKind::Int:
            copy.As<int>() = source.As<int>();
            break;
        case FieldKind::Float:
            copy.As<float>() = source.As<float>();
            break;
        case FieldKind::Double:
            copy.As<double>() = source.As<double>();
            break;
        case FieldKind::String:
            copy.As<std::string>() = source.As<std::string>();
            break;
        case FieldKind::Vec2:
            copy.As<glm::vec2>() = source.As<glm::vec2>();
            break;
        case FieldKind::Vec3:
            copy.As<glm::vec3>() = source.As<glm::vec3>();
            break;
        case FieldKind::Vec4:
            copy.As<glm::vec4>() = source.As<glm::vec4>();
            break;
        case FieldKind::Quat:
            copy.As<glm::quat>() = source.As<glm::quat>();
            break;
        case FieldKind::Color:
            copy.As<Color>() = source.As<Color>();
            break;
        case FieldKind::Enum:
            // Goes through the accessors because the concrete enum type is not known here.
            copy.enumAccess->set(copy.storage, source.enumAccess->get(source.storage));
            break;
        case FieldKind::Ref:
            copy.As<RefBase>().SetObject(Mapped(source.As<RefBase>().GetObject()));
            break;
        case FieldKind::List: {
            const std::size_t size = source.listAccess->size(source.storage);
            copy.listAccess->resize(copy.storage, size);
            // The size is asked for again after the resize: if the copy did not take the requested
            // length, the loop stops at the shorter of the two.
            const std::size_t count = std::min(size, copy.listAccess->size(copy.storage));
            const std::size_t mark = path_.size();
            for (std::size_t i = 0; i < count; ++i) {
                // The third element of "slots" is walked as "slots[2]", and a field "used" of a
                // record in it as "slots[2].used".
                if (bindings_) path_ += "[" + std::to_string(i) + "]";
                CopyValue(source.listAccess->element(source.storage, i), copy.listAccess->element(copy.storage, i));
                path_.resize(mark);
            }
            break;
        }
        case FieldKind::Record:
            CopyRecord(source, copy);
            break;
        case FieldKind::Signal:
            CopyBindings(copy);
            break;
    }
}

// Called once per signal field, while the list holds the bindings of the whole component;
// comparing the path picks out those of this signal.
void Cloner::CopyBindings(const FieldRef& copy) {
    if (!bindings_) return;
    // Binding the copy may sweep the table, so walk a copy of the source's list.
    const std::vector<SignalBinding> bindings = *bindings_;
    Component* owner = copyOwner_;
    for (const SignalBinding& binding : bindings) {
        if (binding.signalField != path_) continue;
        Object* target = binding.target.GetObject();
        if (!target) continue;  // the listener would do nothing
        // A target inside the copied subtrees is replaced by its copy, others stay shared with the
        // original. The cast relies on components being paired with components in copies_.
        SignalBindings::Bind(*owner, path_, copy, *static_cast<Component*>(Mapped(target)), binding.method,
                             binding.argument);
    }
}

}  // namespace rollworks
