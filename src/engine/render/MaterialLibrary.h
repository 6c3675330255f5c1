// The material assets of the process by name. "Default" (white) is always there; an unknown
// name draws with the "Missing" material (magenta) so a typo shows instead of vanishing.
// Content loads its materials from JSON files:
//
//     {"materials": {"Ground": {"baseColor": [0.4, 0.6, 0.3], "smoothness": 0.1},
//                    "Glass": {"baseColor": "#88CCFF80", "transparent": true}}}
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace rollworks {

class MaterialLibrary {
public:
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::string_view kMissing = "Missing";

    // The material of that name, or nullptr.
    static const Material* Find(std::string_view name);
    // The material of that name, or the Missing material.
    static const Material& Get(std::string_view name);
    // Adds or replaces a material (by its name); pointers to a replaced one stay valid.
    static const Material& Add(Material material);
    // Loads every material of a JSON file. Returns "" on success, otherwise one line naming
    // the file and the field that is wrong; materials before the fault are kept.
    static std::string LoadFile(const std::string& path);
    static std::string LoadText(std::string_view text, const std::string& fileName);
    // Drops every material but the two built-in names, for tools that load file after file
    // (the fuzzer); pointers to dropped materials dangle, so nothing may hold one.
    static void ForgetLoaded();

private:
    using Store = std::map<std::string, std::shared_ptr<Material>, std::less<>>;
    static Store& Materials();
};

}  // namespace rollworks
