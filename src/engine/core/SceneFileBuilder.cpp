/*
 * Turns a parsed JSON document into nodes in two passes. The first walks the node tree depth
 * first, creates or clones each node, applies its own keys and components, and queues the field
 * values in pending_. The second reads that queue through FieldReader, which gets this builder as
 * its resolver for references and signal bindings. Queue entries point into the JSON, so the
 * document must stay unchanged until the second pass ends. Build does not reset the collected
 * roots, queue or node count, so a builder serves one document.
 */
#include "engine/core/SceneFileBuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/core/Cloner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/SignalBindings.h"
#include "engine/core/TemplateLibrary.h"

namespace rollworks {
namespace {

using nlohmann::json;

// The first key of `object` that is not in `allowed`, or null.
const std::string* UnknownKey(const json& object, std::initializer_list<std::string_view> allowed) {
    // Callers check that `object` is a JSON object first, because key() throws on other kinds of
    // value. The returned pointer refers to the key inside `object` and is valid only as long as
    // that is.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return &it.key();
    return nullptr;
}

// Converts a JSON value to a signal argument and returns false for lists, objects and numbers out
// of range. Integers are tested before numbers in general, because is_number is true for both: 3
// becomes an int, 3.0 a float.
bool ArgumentOf(const json& value, PlainValue& out) {
    if (value.is_null()) {
        out = std::monostate{};
    } else if (value.is_boolean()) {
        out = value.get<bool>();
    } else if (value.is_number_integer()) {
        // Unsigned values are compared as unsigned. Read as a signed 64-bit number,
        // 18446744073709551615 would become -1 and pass the range check.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<std::int64_t>() > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value.get<std::int64_t>());
    } else if (value.is_number()) {
        const double number = value.get<double>();
        // The comparison is negated so that NaN, which compares false with everything, is refused
        // along with values such as 1e39 that a float cannot hold.
        if (!(std::abs(number) <= FLT_MAX)) return false;
        out = static_cast<float>(number);
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

SceneFileBuilder::SceneFileBuilder(std::string fileName, Scene& scene, TemplateLibrary* templates)
    : fileName_(std::move(fileName)), scene_(scene), templates_(templates) {}

// Returns false so that a caller can record the error and leave in one statement. The line is 0
// because errors found here are located by node path and field.
bool SceneFileBuilder::Fail(const std::string& nodePath, const std::string& field, std::string message) {
    error_ = {fileName_, 0, nodePath, field, std::move(message)};
    return false;
}

// On failure the nodes made so far stay in the scene; freeing them is left to the caller, through
// DestroyBuilt or by dropping the scene.
bool SceneFileBuilder::Build(const json& document) {
    try {
        if (!document.is_object()) return Fail("", "", "expected an object with \"nodes\"");
        if (const std::string* key = UnknownKey(document, {"nodes", "layers"})) return Fail("", *key, "unknown key");
        // Layers are registered before the first node is built, because ApplyNodeKeys looks a
        // node's layer up by name and refuses one that is not registered.
        if (document.contains("layers")) {
            const json& layers = document["layers"];
            if (!layers.is_array()) return Fail("", "layers", "expected a list of layer names");
            for (const json& layer : layers) {
                if (!layer.is_string() || layer.get_ref<const std::string&>().empty())
                    return Fail("", "layers", "expected a list of layer names");
                if (Layers::Register(layer.get_ref<const std::string&>()) < 0)
                    return Fail("", "layers", "no free layer for '" + layer.get<std::string>() + "'");
            }
        }
        const auto nodes = document.find("nodes");
        // An empty list is accepted and makes no nodes; a missing one is an error.
        if (nodes == document.end() || !nodes->is_array()) return Fail("", "nodes", "expected a list of nodes");
        for (const json& node : *nodes)
            if (!BuildNode(node, nullptr, "", 0)) return false;
        // Entries are read in the order they were queued: a node's components, then its overrides,
        // then its children's. If two entries set the same field, the later value is read last.
        for (const PendingFields& pending : pending_)
            if (!ReadPending(pending)) return false;
        return true;
    } catch (const json::exception& failure) {
        // Every access is checked first; this only keeps an overlooked case from ending the game.
        return Fail("", "", std::string("unreadable value: ") + failure.what());
    }
}

// Call this after Build, which fills roots_. A file with no top-level node fails here just like
// one with two.
bool SceneFileBuilder::RequireSingleRoot() {
    if (roots_.size() == 1) return true;
    return Fail("", "nodes",
                "a template has exactly one top-level node, this file has " + std::to_string(roots_.size()));
}

void SceneFileBuilder::DestroyBuilt() {
    for (Node* root : roots_) scene_.Destroy(*root);
    roots_.clear();
    // Queued entries hold pointers to components of the nodes just destroyed, so they must go too.
    pending_.clear();
}

// Counts the root and everything below it: a root with two children and one grandchild gives 4. An
// explicit stack replaces recursion, so a deep tree does not use up the call stack.
std::size_t SceneFileBuilder::CountNodes(const Node& root) {
    std::size_t count = 0;
    std::vector<const Node*> open{&root};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        ++count;
        for (const auto& child : node->children()) open.push_back(child.get());
    }
    return count;
}

// Makes one node and, by recursion, its children. Top-level nodes have depth 0, so depth 200
// passes and 201 fails, which bounds the recursion. Errors found before the node's name is settled
// are reported under the parent's path.
bool SceneFileBuilder::BuildNode(const json& node, Node* parent, const std::string& parentPath, int depth) {
    if (depth > kMaxDepth)
        return Fail(parentPath, "children", "nodes nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!node.is_object()) return Fail(parentPath, "", std::string("expected a node object, got ") + node.type_name());
    const auto nameIt = node.find("name");
    if (nameIt != node.end() && !nameIt->is_string())
        return Fail(parentPath, "name", std::string("expected a text, got ") + nameIt->type_name());
    const auto instanceIt = node.find("instance");
    const bool isInstance = instanceIt != node.end();

    Node* made = nullptr;
    std::string name = nameIt != node.end() ? nameIt->get<std::string>() : "Node";
    if (isInstance) {
        if (!instanceIt->is_string()) return Fail(parentPath, "instance", "expected a template name");
        if (!templates_) return Fail(parentPath, "instance", "templates are not available here");
        const TemplateResult found = templates_->Get(instanceIt->get_ref<const std::string&>());
        if (!found.ok()) {
            // A fault inside the template is reported where it is; one with the template as a
            // whole (missing, cyclic, badly named) where it is instantiated.
            if (!found.error.nodePath.empty() || found.error.line > 0 || !found.error.field.empty()) {
                error_ = found.error;
                return false;
            }
            const std::string inner =
                found.error.file.empty() ? found.error.message : found.error.message + " (" + found.error.file + ")";
            // The node does not exist yet, so its path is put together here. Without a "name" key
            // it ends in "Node", as there is no template root to take a name from.
            return Fail(parentPath.empty() ? name : parentPath + "/" + name, "instance",
                        "template '" + instanceIt->get<std::string>() + "': " + inner);
        }
        // A name in the file wins over that of the template's root.
        if (nameIt == node.end()) name = found.root->name();
        // The copy is counted before it is made, so a file over the limit fails without the cost
        // of the clone. In a file of nothing but copies of a 200-node template, the 500th reaches
        // exactly 100000 and passes; the 501st fails.
        nodeCount_ += CountNodes(*found.root);
        if (nodeCount_ > kMaxNodes)
            return Fail(parentPath, "instance", "more than " + std::to_string(kMaxNodes) + " nodes in one file");
        Cloner cloner(scene_);
        made = cloner.Add(*found.root, parent);
        // The copy is finished before ApplyNodeKeys runs, because overrides look up nodes and
        // components inside it.
        cloner.Finish();
        made->SetName(name);
    } else {
        if (++nodeCount_ > kMaxNodes)
            return Fail(parentPath, "", "more than " + std::to_string(kMaxNodes) + " nodes in one file");
        made = &scene_.CreateNode(name, parent);
    }
    // The root is recorded before its keys are applied, so DestroyBuilt also reaches one whose
    // keys or children fail. Child nodes are not listed, as they belong to their parent.
    if (!parent) roots_.push_back(made);
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (!ApplyNodeKeys(node, *made, path, isInstance)) return false;

    // Children come after the node's own keys, so overrides are matched against the template's
    // nodes and not against children added here.
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) return Fail(path, "children", "expected a list of nodes");
        for (const json& child : *children)
            if (!BuildNode(child, made, path, depth + 1)) return false;
    }
    return true;
}

bool SceneFileBuilder::ApplyNodeKeys(const json& node, Node& made, const std::string& path, bool isInstance) {
    if (const std::string* key = UnknownKey(node, {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                   "components", "children", "instance", "overrides"}))
        return Fail(path, *key, "unknown key");
    // Placement and flags are read like fields of those types, with the same value rules.
    FieldReader reader(*this);
    // An absent key counts as success and leaves `value` as it was.
    const auto read = [&](const char* key, auto& value) {
        const auto it = node.find(key);
        if (it == node.end()) return true;
        if (reader.Read(*it, MakeFieldRef(value), key)) return true;
        return Fail(path, key, reader.error());
    };
    // The locals start from the node's present state, so an instance keeps its template's setting
    // for a key the file leaves out. The setters run only after all five values have been read.
    std::string tag = made.tag();
    bool active = made.activeSelf();
    glm::vec3 position = made.localPosition(), scale = made.localScale();
    glm::quat rotation = made.localRotation();
    if (!read("tag", tag) || !read("active", active) || !read("position", position) || !read("rotation", rotation) ||
        !read("scale", scale))
        return false;
    made.SetTag(std::move(tag));
    made.SetActive(active);
    made.SetLocalPosition(position);
    made.SetLocalRotation(rotation);
    made.SetLocalScale(scale);

    if (const auto layer = node.find("layer"); layer != node.end()) {
        if (!layer->is_string()) return Fail(path, "layer", "expected a layer name");
        const int index = Layers::IndexOf(layer->get_ref<const std::string&>());
        // A misspelt layer name is an error here and does not claim a new layer.
        if (index < 0) return Fail(path, "layer", "unknown layer '" + layer->get<std::string>() + "'");
        made.SetLayer(index);
    }
    // Components are added before overrides are looked up, so an override with the path "." can
    // also reach a component added here.
    if (const auto components = node.find("components"); components != node.end())
        if (!AddComponents(*components, made, path)) return false;
    if (const auto overrides = node.find("overrides"); overrides != node.end()) {
        if (!isInstance) return Fail(path, "overrides", "only a template instance has overrides");
        if (!AddOverrides(*overrides, made, path)) return false;
    }
    return true;
}

bool SceneFileBuilder::AddComponents(const json& components, Node& made, const std::string& path) {
    if (!components.is_array()) return Fail(path, "components", "expected a list of components");
    for (const json& entry : components) {
        // The key must be known to exist before entry["type"] is used, because operator[] on a
        // const JSON object requires a key that is present.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Fail(path, "components", "expected a component object with a \"type\"");
        const std::string& type = entry["type"].get_ref<const std::string&>();
        if (const std::string* key = UnknownKey(entry, {"type", "enabled", "fields"}))
            return Fail(path, type + "." + *key, "unknown key");
        std::unique_ptr<Component> created = ComponentRegistry::Instance().Create(type);
        if (!created) return Fail(path, type, "unknown component type '" + type + "'");
        // The node takes ownership; the reference stays useful for the enabled flag and the queued
        // fields.
        Component& component = made.AddComponent(std::move(created));
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            auto* behaviour = dynamic_cast<Behaviour*>(&component);
            if (!enabled->is_boolean()) return Fail(path, type + ".enabled", "expected true or false");
            if (!behaviour) return Fail(path, type + ".enabled", "only a behaviour can be disabled");
            // Only the flag changes here: a scene that is not live runs no enable or disable
            // hooks.
            behaviour->SetEnabled(enabled->get<bool>());
        }
        // Only a pointer to the field values is stored, while the path and type are copied for
        // error messages. A component without "fields" keeps the values it was created with.
        if (const auto fields = entry.find("fields"); fields != entry.end())
            pending_.push_back({&component, &*fields, path, type});
    }
    return true;
}

// Overrides map a node path to component types, and each type to field values. On an instance at
// "Yard/Robot", the key "Arm/Hand" is looked up below the instance and reported as
// "Yard/Robot/Arm/Hand".
bool SceneFileBuilder::AddOverrides(const json& overrides, Node& instance, const std::string& path) {
    if (!overrides.is_object()) return Fail(path, "overrides", "expected an object of node paths");
    for (const auto& [nodePath, byType] : overrides.items()) {
        Node* target = nodePath == "." ? &instance : instance.Find(nodePath);
        // An empty key is refused whatever Find returns; the instance itself is written ".".
        if (!target || nodePath.empty()) return Fail(path, "overrides", "no node '" + nodePath + "' in the instance");
        const std::string targetPath = nodePath == "." ? path : path + "/" + nodePath;
        if (!byType.is_object()) return Fail(targetPath, "overrides", "expected an object of component types");
        for (const auto& [type, fields] : byType.items()) {
            // If the node has several components of this type, the override goes to the first.
            Component* component = FindComponent(*target, type);
            if (!component) return Fail(targetPath, type, "no component '" + type + "' to override");
            // `fields` refers to the element inside the document, not to a copy made by the loop,
            // so its address is still good when the queue is read.
            pending_.push_back({component, &fields, targetPath, type});
        }
    }
    return true;
}

bool SceneFileBuilder::ReadPending(const PendingFields& pending) {
    // BindSignal takes the component that owns the signal from reading_, so it must be set before
    // the reader runs.
    reading_ = pending.component;
    FieldReader reader(*this);
    const bool read = reader.ReadFields(*pending.fields, FieldList::Of(*pending.component), "");
    reading_ = nullptr;
    if (read) return true;
    // With no field to blame, the error names just the component type, as in "Door"; otherwise it
    // reads like "Door.speed".
    const std::string field = reader.errorField().empty() ? pending.type : pending.type + "." + reader.errorField();
    return Fail(pending.nodePath, field, reader.error());
}

// Looks only among the roots this builder made. "Level/Build 1/Piece 3" picks the root "Level" and
// passes "Build 1/Piece 3" to its Find. If two roots share a name, the first decides, even when
// only the second has the rest of the path.
Node* SceneFileBuilder::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Node* root : roots_)
        if (root->name() == first) return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Matches the registered name exactly and skips destroyed components; the first match wins.
Component* SceneFileBuilder::FindComponent(const Node& node, std::string_view type) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : node.components())
        if (!component->IsDestroyed() && registry.NameOf(*component) == type) return component.get();
    return nullptr;
}

// Accepts null, a path text, or an object with "node", "component" and "template". Null succeeds
// with an empty `out`; an empty path is an error, because FindPath finds nothing for it.
bool SceneFileBuilder::ResolveReference(const json& value, const RefAccess& access, Object*& out, std::string& error) {
    out = nullptr;
    if (value.is_null()) return true;
    Node* node = nullptr;
    std::string nodeName;
    std::string component;
    if (value.is_string()) {
        nodeName = value.get<std::string>();
        node = FindPath(nodeName);
    } else if (value.is_object()) {
        if (const std::string* key = UnknownKey(value, {"node", "component", "template"})) {
            error = "unknown key '" + *key + "' in a reference";
            return false;
        }
        for (const char* key : {"node", "component", "template"})
            if (value.contains(key) && !value[key].is_string()) {
                error = std::string("\"") + key + "\" must be a text";
                return false;
            }
        nodeName = value.value("node", std::string());
        component = value.value("component", std::string());
        if (value.contains("template")) {
            const std::string name = value["template"].get<std::string>();
            if (!templates_) {
                error = "templates are not available here";
                return false;
            }
            const TemplateResult found = templates_->Get(name);
            if (!found.ok()) {
                error = "template '" + name + "' does not load (" + found.error.ToString() + ")";
                return false;
            }
            // The reference points at the library's own template node, not at a copy. {"template":
            // "Crate"} means its root, and adding "node": "Lid" searches below that root; a failed
            // lookup is then reported as "Crate:Lid".
            node = nodeName.empty() || nodeName == "." ? found.root : found.root->Find(nodeName);
            nodeName = name + (nodeName.empty() ? "" : ":" + nodeName);
        } else {
            node = FindPath(nodeName);
        }
    } else {
        error = std::string("expected a node path, a reference object or null, got ") + value.type_name();
        return false;
    }
    if (!node) {
        error = "node path '" + nodeName + "' does not resolve";
        return false;
    }
    // A field that targets a node is settled here, and naming a component for it is an error, not
    // ignored.
    if (access.targetsNode) {
        if (!component.empty()) {
            error = "a node reference names no component";
            return false;
        }
        out = node;
        return true;
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // The first component that passes both tests is taken. Without a component name the field's
    // type alone decides, so a node holding several suitable components yields the earliest.
    for (const auto& candidate : node->components())
        if (!candidate->IsDestroyed() && (component.empty() || registry.NameOf(*candidate) == component) &&
            access.accepts(candidate.get())) {
            out = candidate.get();
            return true;
        }
    error = "node '" + nodeName + "' has no " + (component.empty() ? "component" : component) + " of the field's type";
    return false;
}

// Works only while ReadPending is reading a component, since it uses reading_ as the owner of the
// signal. The target path starts at a top-level node of this file, not at the node that owns the
// signal.
bool SceneFileBuilder::BindSignal(const json& binding, const FieldRef& signal, const std::string& fieldPath,
                                  std::string& error) {
    if (!binding.is_object()) {
        error = "expected a binding object";
        return false;
    }
    if (const std::string* key = UnknownKey(binding, {"target", "component", "method", "argument"})) {
        error = "unknown key '" + *key + "' in a binding";
        return false;
    }
    // These three keys are required; the check also makes the unchecked lookups below valid.
    for (const char* key : {"target", "component", "method"})
        if (!binding.contains(key) || !binding[key].is_string()) {
            error = std::string("a binding needs \"") + key + "\" as a text";
            return false;
        }
    const std::string& targetPath = binding["target"].get_ref<const std::string&>();
    const std::string& type = binding["component"].get_ref<const std::string&>();
    const Node* node = FindPath(targetPath);
    if (!node) {
        error = "node path '" + targetPath + "' does not resolve";
        return false;
    }
    Component* target = FindComponent(*node, type);
    if (!target) {
        error = "node '" + targetPath + "' has no component '" + type + "'";
        return false;
    }
    // Without an "argument" key this stays a default-constructed value.
    PlainValue argument;
    if (binding.contains("argument") && !ArgumentOf(binding["argument"], argument)) {
        error = "the argument must be true, false, a number or a text";
        return false;
    }
    // Bind reports failure through its returned text, so an empty text means the binding was made.
    error = SignalBindings::Bind(*reading_, fieldPath, signal, *target, binding["method"].get<std::string>(),
                                 std::move(argument));
    return error.empty();
}

}  // namespace rollworks
