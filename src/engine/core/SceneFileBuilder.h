// Builds the nodes of one scene or template file into a scene that is not live: nodes with
// their placement, flags and components first, template instances copied in, then every
// field value, reference and signal binding once all nodes exist, so paths may point
// anywhere in the file. The first error stops the build and names the file, node and field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFileError.h"
#include "engine/core/SceneFileLinks.h"

namespace rollworks {

class TemplateLibrary;

class SceneFileBuilder : private SceneFileLinks {
public:
    // A file may not nest nodes deeper, nor make more nodes (template copies included).
    static constexpr int kMaxDepth = 200;
    static constexpr std::size_t kMaxNodes = 100000;

    // `templates` may be null: then template instances and references are errors.
    SceneFileBuilder(std::string fileName, Scene& scene, TemplateLibrary* templates);

    // Builds {"nodes": [...]} as top-level nodes of the scene.
    bool Build(const nlohmann::json& document);
    // For templates: fails unless the file made exactly one top-level node.
    bool RequireSingleRoot();
    // Frees what was built (the scene is not live, so at once and without hooks).
    void DestroyBuilt();

    const std::vector<Node*>& roots() const { return roots_; }
    const SceneFileError& error() const { return error_; }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string nodePath;
        std::string type;
    };

    bool Fail(const std::string& nodePath, const std::string& field, std::string message);
    bool BuildNode(const nlohmann::json& node, Node* parent, const std::string& parentPath, int depth);
    bool ApplyNodeKeys(const nlohmann::json& node, Node& made, const std::string& path, bool isInstance);
    bool AddComponents(const nlohmann::json& components, Node& made, const std::string& path);
    bool AddOverrides(const nlohmann::json& overrides, Node& instance, const std::string& path);
    bool ReadPending(const PendingFields& pending);
    Node* FindPath(std::string_view path) const;
    static Component* FindComponent(const Node& node, std::string_view type);
    static std::size_t CountNodes(const Node& root);

    bool ResolveReference(const nlohmann::json& value, const RefAccess& access, Object*& out,
                          std::string& error) override;
    bool BindSignal(const nlohmann::json& binding, const FieldRef& signal, const std::string& fieldPath,
                    std::string& error) override;

    std::string fileName_;
    Scene& scene_;
    TemplateLibrary* templates_;
    std::vector<Node*> roots_;
    std::vector<PendingFields> pending_;
    std::size_t nodeCount_ = 0;
    Component* reading_ = nullptr;  // the component whose fields are being read
    SceneFileError error_;
};

}  // namespace rollworks
