// One stretch of a text label with one style, the result of reading its rich-text tags.
#pragma once

#include <string>

#include "engine/core/Color.h"

namespace rollworks {

struct TextRun {
    std::string text;  // UTF-8, may contain line breaks
    bool bold = false;
    bool italic = false;
    Color color;     // before the label's tint
    float size = 0;  // font size in canvas units
    bool operator==(const TextRun&) const = default;
};

}  // namespace rollworks
