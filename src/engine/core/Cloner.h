// The one cloning mechanism behind Clone, Instantiate and scene loading: copies whole subtrees
// with every component's reflected values. A reference that points inside what is copied is
// remapped to the copy, one that points outside is kept; persistent signal bindings are bound
// again the same way. Members a class does not reflect keep their defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SignalBindings.h"

namespace rollworks {

class Cloner {
public:
    explicit Cloner(Scene& target) : scene_(target) {}

    // Copies `source` and its subtree under `parent` (nullptr: the target's top level). The
    // copy stays inactive, and runs no hook, until Finish. Nullptr for a destroyed source or parent.
    // Components of types that are not registered by name cannot be made again and are left out.
    Node* Add(const Node& source, Node* parent);

    // Copies the values of everything added (references remapped across all added subtrees),
    // binds the recorded signals, then gives each copied root its own active flag back: in a
    // live scene that runs the creation and enable hooks of the copies in execution order.
    void Finish();

private:
    class SourceFields;
    class CopyFields;
    struct ComponentPair {
        Component* source;
        Component* copy;
    };
    struct RootPair {
        const Node* source;
        Node* copy;
    };

    void CopyComponent(const ComponentPair& pair);
    template <class ReflectSource, class ReflectCopy>
    void CopyReflected(ReflectSource reflectSource, ReflectCopy reflectCopy);
    void CopyRecord(const FieldRef& source, const FieldRef& copy);
    void CopyValue(const FieldRef& source, const FieldRef& copy);
    void CopyBindings(const FieldRef& copy);
    Object* Mapped(Object* object) const;

    Scene& scene_;
    std::vector<RootPair> roots_;
    std::vector<ComponentPair> components_;
    // (original, copy) of every node and component added, sorted by original for lookups.
    std::vector<std::pair<const Object*, Object*>> copies_;
    // The source fields of the records being copied, nested records stacked after their
    // parents', so the walk allocates only while this grows.
    std::vector<FieldRef> sourceFields_;

    // The component being copied, its recorded bindings and the field path the walk is at;
    // the path is kept only while the component has bindings.
    Component* copyOwner_ = nullptr;
    const std::vector<SignalBinding>* bindings_ = nullptr;
    std::string path_;
};

}  // namespace rollworks
