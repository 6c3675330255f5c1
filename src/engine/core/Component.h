// A component is owned by exactly one node and lives as long as it, or until destroyed.
#pragma once

#include "engine/core/Object.h"

namespace rollworks {

class Node;
class Fields;

class Component : public Object {
public:
    Component() = default;

    Node& node() const { return *node_; }

    // Declares the component's authored fields and bindable methods, once, for scene files,
    // cloning and the debug inspector.
    virtual void Reflect(Fields&) {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
};

}  // namespace rollworks
