// Reads the rich-text tags of text labels: <b>, <i>, <color=name or #RRGGBB[AA]> and
// <size=N>, each closed by its </tag>. Tags nest; a closing tag ends the innermost open tag of
// its kind. Anything that is not a well-formed known tag (an unknown tag, a bad colour or size,
// an unmatched closing tag) is shown as plain text, so no label text can break the parser.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextRun.h"

namespace rollworks {

class RichText {
public:
    // The runs of `text` with `baseColor` and `baseSize` where no tag says otherwise. Adjacent
    // runs of the same style are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, float baseSize);
    // The text as one run, tags and all (labels whose rich text is off).
    static std::vector<TextRun> Plain(std::string_view text, const Color& baseColor, float baseSize);
    // A colour value as tags write it: a name (red, green, blue, white, black, yellow, cyan,
    // magenta, orange, purple, grey/gray, clear) or #RGB, #RGBA, #RRGGBB, #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace rollworks
