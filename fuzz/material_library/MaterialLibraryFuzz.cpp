// Feeds arbitrary text to the material library as a materials file. Beyond not crashing: a
// failed load names the file, and every material of a good load can be found by its name.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/render/MaterialLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rollworks;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string error = MaterialLibrary::LoadText(text, "fuzz.json");
    if (!error.empty()) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
    } else {
        const nlohmann::json file = nlohmann::json::parse(text);
        for (const auto& [name, fields] : file["materials"].items())
            if (!MaterialLibrary::Find(name)) std::abort();
    }
    // Every input starts from the built-in materials, so the store does not grow without end.
    MaterialLibrary::ForgetLoaded();
    return 0;
}
