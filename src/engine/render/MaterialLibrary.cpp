/*
 * Keeps materials in a store keyed by name, which creates its two built-in entries on first use,
 * and fills it from JSON. LoadFile reads the whole file and passes it to LoadText, which checks
 * the outer shape, has ReadMaterial fill a fresh Material for each entry and hands the finished
 * ones to Add. Add overwrites an existing entry in place, so its address and id survive a reload.
 */
#include "engine/render/MaterialLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/render/ColorText.h"

namespace rollworks {
namespace {

// Counts from 1, so the 0 a Material starts with is not the id of a stored one.
std::uint64_t NextMaterialId() {
    static std::uint64_t next = 1;
    return next++;
}

// Reads one material's fields; returns the name of the field that is wrong, or "".
std::string ReadMaterial(const nlohmann::json& data, Material& material, std::string& why) {
    if (!data.is_object()) {
        why = "expected an object";
        return "";
    }
    // Absent fields keep the defaults of Material. The first bad field ends the reading with
    // `material` partly filled; LoadText then returns without adding it.
    for (const auto& [key, value] : data.items()) {
        bool ok = true;
        if (key == "baseColor") {
            ok = ColorText::FromJson(value, material.baseColor);
        } else if (key == "emission") {
            ok = ColorText::FromJson(value, material.emission);
        } else if (key == "texture") {
            ok = value.is_string();
            if (ok) material.texture = value.get<std::string>();
        } else if (key == "transparent" || key == "unlit" || key == "castShadows") {
            ok = value.is_boolean();
            if (ok)
                (key == "transparent" ? material.transparent
                 : key == "unlit"     ? material.unlit
                                      : material.castShadows) = value.get<bool>();
        } else if (key == "textureScale") {
            // The order of the tests matters: the elements are looked at only once the value is
            // known to be an array of two.
            ok = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
            if (ok) material.textureScale = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "smoothness") {
            ok = value.is_number();
            if (ok) material.smoothness = value.get<float>();
        } else {
            // A misspelt field is reported here instead of silently leaving its default in place.
            why = "unknown field";
            return key;
        }
        if (!ok) {
            why = key == "baseColor" || key == "emission" ? "expected [r, g, b(, a)] or \"#RRGGBB(AA)\""
                  : key == "texture"                      ? "expected text"
                  : key == "smoothness"                   ? "expected a number"
                  : key == "textureScale"                 ? "expected [x, y]"
                                                          : "expected true or false";
            return key;
        }
    }
    return "";
}

}  // namespace

MaterialLibrary::Store& MaterialLibrary::Materials() {
    static Store store = [] {
        Store builtIn;
        Material white;
        white.name = std::string(kDefault);
        white.id = NextMaterialId();
        builtIn.emplace(white.name, std::make_shared<Material>(white));
        Material missing;
        missing.name = std::string(kMissing);
        missing.baseColor = {1, 0, 1, 1};
        missing.unlit = true;
        missing.id = NextMaterialId();
        builtIn.emplace(missing.name, std::make_shared<Material>(missing));
        return builtIn;
    }();
    return store;
}

void MaterialLibrary::ForgetLoaded() {
    // Missing has to survive because Get dereferences its look-up without a check. A built-in that
    // a file has replaced through Add keeps its new look.
    std::erase_if(Materials(), [](const auto& entry) { return entry.first != kDefault && entry.first != kMissing; });
}

const Material* MaterialLibrary::Find(std::string_view name) {
    const Store& store = Materials();
    const auto found = store.find(name);
    return found == store.end() ? nullptr : found->second.get();
}

const Material& MaterialLibrary::Get(std::string_view name) {
    if (const Material* found = Find(name)) return *found;
    return *Find(kMissing);
}

const Material& MaterialLibrary::Add(Material material) {
    Store& store = Materials();
    const auto found = store.find(material.name);
    // The new material takes over the stored id before the assignment, which overwrites every
    // field, the id included.
    if (found != store.end()) {
        // Replaced in place: renderers that already resolved it see the new look.
        material.id = found->second->id;
        *found->second = std::move(material);
        return *found->second;
    }
    material.id = NextMaterialId();
    auto stored = std::make_shared<Material>(std::move(material));
    // The key comes from the stored object, because `material` has been moved from by now.
    return *store.emplace(stored->name, stored).first->second;
}

std::string MaterialLibrary::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return path + ": cannot open the file";
    std::stringstream text;
    text << file.rdbuf();
    return LoadText(text.str(), path);
}

std::string MaterialLibrary::LoadText(std::string_view text, const std::string& fileName) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) return fileName + ": not valid JSON";
    if (!data.is_object() || !data.contains("materials") || !data["materials"].is_object())
        return fileName + ": field 'materials': expected an object of materials by name";
    for (const auto& [name, fields] : data["materials"].items()) {
        Material material;
        material.name = name;
        std::string why;
        const std::string field = ReadMaterial(fields, material, why);
        // The test is on `why` because a material that is not an object has no field to name; the
        // path reported is then just "materials.Glass".
        if (!why.empty()) {
            const std::string where = field.empty() ? "materials." + name : "materials." + name + "." + field;
            return fileName + ": field '" + where + "': " + why;
        }
        // Objects in nlohmann::json are sorted by key by default, so a fault in "Glass" leaves
        // "Brick" added and "Ground" not, whatever their order in the file.
        Add(std::move(material));
    }
    return "";
}

}  // namespace rollworks
