// The templates: each a subtree loaded once from "<folder>/<name>.json" and kept in a scene
// that is not live, so it never runs hooks; Instantiate copies it into the running scene.
// A template that instantiates itself, directly or through others, fails to load.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFileError.h"

namespace rollworks {

struct TemplateResult {
    Node* root = nullptr;  // the template's node, or nullptr when it failed
    SceneFileError error;
    bool ok() const { return root != nullptr; }
};

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path folder = {});
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The template's root node, loaded on first use. Names are relative paths inside the
    // folder without ".json" ("balls/Ball Lvl1"); names that climb out of it are refused.
    TemplateResult Get(std::string_view name);
    // Loads a template from text instead of its file (tools, tests); a later Get finds it.
    TemplateResult Add(std::string name, std::string_view text);

    Scene& store() { return store_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    TemplateResult Build(const std::string& name, std::string_view text, const std::string& fileName);
    static bool IsSafeName(std::string_view name);

    std::filesystem::path folder_;
    Scene store_{"Templates", false};
    std::map<std::string, Ref<Node>, std::less<>> loaded_;
    std::map<std::string, SceneFileError, std::less<>> failed_;
    std::vector<std::string> loading_;  // the templates being built, outermost first
};

}  // namespace rollworks
