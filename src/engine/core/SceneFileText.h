// Reading and parsing scene and template files: the file's text, then its JSON, with parse
// errors placed on their line.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/SceneFileError.h"

namespace rollworks {

class SceneFileText {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;

    static bool Read(const std::filesystem::path& file, std::string& text, SceneFileError& error);
    static bool Parse(std::string_view text, const std::string& fileName, nlohmann::json& document,
                      SceneFileError& error);
};

}  // namespace rollworks
