// Assets by the names scene data gives them ("sounds/merge.wav"): loaded on first use from the
// first root folder that holds the file (authored assets, then assets made at build time) and
// kept for the process. A failed load is kept too (as nullptr), so a missing or
// broken file is read only once; its error, naming the file, is kept for the app to report.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rollworks {

// `Load(path, error)` reads one asset file, or returns nullptr and says why in `error`.
template <class Asset, std::shared_ptr<const Asset> (*Load)(const std::string& path, std::string& error)>
class NamedAssetCache {
public:
    // The folder names are relative to.
    static void SetRoot(std::string folder) { State().roots = {std::move(folder)}; }
    // Folders searched in order; a name found in none loads (and fails) from the first.
    static void SetRoots(std::vector<std::string> folders) { State().roots = std::move(folders); }
    // An asset made in code (tests, generated content) under a name.
    static void Add(std::string name, std::shared_ptr<const Asset> asset) {
        State().assets[std::move(name)] = std::move(asset);
    }
    // The named asset, loading it on first use; nullptr for an empty name or a failed load.
    static std::shared_ptr<const Asset> Find(std::string_view name) {
        if (name.empty()) return nullptr;
        CacheState& state = State();
        if (auto it = state.assets.find(name); it != state.assets.end()) return it->second;
        const std::string path = PathOf(state.roots, name);
        std::string error;
        std::shared_ptr<const Asset> asset = Load(path, error);
        if (!asset) state.errors.push_back(error);
        state.assets.emplace(std::string(name), asset);
        return asset;
    }
    // Every load error so far, each naming its file.
    static const std::vector<std::string>& Errors() { return State().errors; }
    // Forgets every asset, error and root.
    static void Clear() { State() = CacheState{}; }

private:
    struct CacheState {
        std::vector<std::string> roots;
        std::map<std::string, std::shared_ptr<const Asset>, std::less<>> assets;
        std::vector<std::string> errors;
    };
    static std::string PathOf(const std::vector<std::string>& roots, std::string_view name) {
        const auto under = [&](const std::string& root) {
            return root.empty() ? std::string(name) : (std::filesystem::path(root) / std::string(name)).string();
        };
        std::error_code error;
        for (const std::string& root : roots)
            if (std::filesystem::exists(under(root), error)) return under(root);
        return roots.empty() ? std::string(name) : under(roots.front());
    }
    static CacheState& State() {
        static CacheState state;
        return state;
    }
};

}  // namespace rollworks
