#include "engine/core/SceneFileText.h"

#include <fstream>
#include <sstream>

namespace rollworks {

bool SceneFileText::Read(const std::filesystem::path& file, std::string& text, SceneFileError& error) {
    error = {};
    error.file = file.string();
    std::error_code code;
    // Only a regular file is opened: a folder would read as empty and a pipe would block the start.
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    if (!std::filesystem::is_regular_file(status)) {
        error.message = !std::filesystem::exists(status)        ? "no such file"
                        : std::filesystem::is_directory(status) ? "is a folder, not a file"
                                                                : "is not a regular file";
        return false;
    }
    if (std::filesystem::file_size(file, code) > kMaxBytes || code) {
        error.message = code ? "cannot read the file" : "the file is too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        error.message = "cannot read the file";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

bool SceneFileText::Parse(std::string_view text, const std::string& fileName, nlohmann::json& document,
                          SceneFileError& error) {
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& failure) {
        // Syntax errors say where they are; a number too large for a double does not.
        error = {};
        error.file = fileName;
        if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&failure))
            // The parser counts the byte it stopped at from 1.
            error.line = SceneFileError::LineOfOffset(text, syntax->byte > 0 ? syntax->byte - 1 : 0);
        // Drop the library's "[json.exception.parse_error.N] " prefix; the rest reads well.
        const std::string_view what = failure.what();
        const std::size_t prefix = what.find("] ");
        error.message =
            "malformed JSON: " + std::string(prefix == std::string_view::npos ? what : what.substr(prefix + 2));
        return false;
    }
}

}  // namespace rollworks
