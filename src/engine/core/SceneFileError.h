// What went wrong while loading a scene or template file: the file, the line when the JSON
// parser knows it, the node path inside the file and the field, so authors can find the spot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rollworks {

struct SceneFileError {
    std::string file;
    int line = 0;          // 1-based; 0 when the position is not known
    std::string nodePath;  // the node inside the file, empty for file-level errors
    std::string field;     // the field or key, empty when the node as a whole is wrong
    std::string message;

    // "file:line: node 'path', field 'name': message", leaving out what is not known.
    std::string ToString() const;

    // The 1-based line that holds the byte at `offset` of `text`.
    static int LineOfOffset(std::string_view text, std::size_t offset);
};

}  // namespace rollworks
