/*
 * Turns template names into root nodes, building each from JSON text on first request and
 * remembering most failures as well as successes. Get tries loaded_ and failed_, then reads the
 * file and passes its text to Build; Add enters Build with text of its own. Build hands this
 * library to the builder, so a template inside a template comes back through Get while loading_
 * still names the outer ones.
 */
#include "engine/core/TemplateLibrary.h"

#include <algorithm>

#include "engine/core/SceneFileBuilder.h"
#include "engine/core/SceneFileText.h"

namespace rollworks {

TemplateLibrary::TemplateLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The loop also runs when start equals the size, which catches a trailing slash: for "balls/"
// start becomes 6, the size, and the part found there is empty.
bool TemplateLibrary::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

TemplateResult TemplateLibrary::Get(std::string_view name) {
    // Checked before failed_, so a root that loaded stays available when a later Add under its
    // name fails.
    if (const auto it = loaded_.find(name); it != loaded_.end() && it->second) return {it->second.get(), {}};
    if (const auto it = failed_.find(name); it != failed_.end()) return {nullptr, it->second};
    TemplateResult result;
    if (!IsSafeName(name)) {
        result.error.message = "'" + std::string(name) + "' is not a template name";
        return result;
    }
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        // Not cached: the template that closes the cycle is reported by every file on it.
        std::string chain;
        for (const std::string& each : loading_) chain += each + " -> ";
        result.error.message = "template '" + std::string(name) + "' instantiates itself: " + chain + std::string(name);
        return result;
    }
    // Appended as text, so a dot in the name survives: "Ball v1.2" gives "Ball v1.2.json".
    const std::filesystem::path file = folder_ / (std::string(name) + ".json");
    std::string text;
    if (!SceneFileText::Read(file, text, result.error)) {
        failed_.emplace(std::string(name), result.error);
        return result;
    }
    return Build(std::string(name), text, file.string());
}

TemplateResult TemplateLibrary::Add(std::string name, std::string_view text) {
    // Build records errors with emplace, which keeps an existing entry, so an old error left here
    // would hide the new one.
    failed_.erase(name);
    return Build(name, text, name + ".json");
}

TemplateResult TemplateLibrary::Build(const std::string& name, std::string_view text, const std::string& fileName) {
    TemplateResult result;
    nlohmann::json document;
    if (!SceneFileText::Parse(text, fileName, document, result.error)) {
        failed_.emplace(name, result.error);
        return result;
    }
    loading_.push_back(name);
    SceneFileBuilder builder(fileName, store_, this);
    const bool built = builder.Build(document) && builder.RequireSingleRoot();
    // Popped before either return, so a failed build leaves no name behind to be taken for a
    // cycle.
    loading_.pop_back();
    if (!built) {
        builder.DestroyBuilt();
        result.error = builder.error();
        failed_.emplace(name, result.error);
        return result;
    }
    result.root = builder.roots().front();
    // Assignment replaces an earlier root, so after a second Add the next Get returns the new one.
    loaded_[name] = Ref<Node>(result.root);
    return result;
}

}  // namespace rollworks
