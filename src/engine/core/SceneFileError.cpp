/*
 * Formats a load error as one line of text and turns byte offsets into line numbers.
 */
#include "engine/core/SceneFileError.h"

#include <algorithm>

namespace rollworks {

std::string SceneFileError::ToString() const {
    std::string text = file.empty() ? std::string("<text>") : file;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!nodePath.empty()) text += "node '" + nodePath + "', ";
    if (!field.empty()) text += "field '" + field + "', ";
    return text + message;
}

int SceneFileError::LineOfOffset(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace rollworks
