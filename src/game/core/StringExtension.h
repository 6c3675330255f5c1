// Rich-text markup for text labels.
#pragma once

#include <string>
#include <string_view>

namespace rollworks {

class StringExtension {
public:
    static std::string Bold(std::string_view str) { return "<b>" + std::string(str) + "</b>"; }
    static std::string Italic(std::string_view str) { return "<i>" + std::string(str) + "</i>"; }
    // `clr` is a colour as the text labels read it: a name ("red") or "#RRGGBB[AA]".
    static std::string Color(std::string_view str, std::string_view clr) {
        return "<color=" + std::string(clr) + ">" + std::string(str) + "</color>";
    }
    static std::string Size(std::string_view str, int size) {
        return "<size=" + std::to_string(size) + ">" + std::string(str) + "</size>";
    }
};

}  // namespace rollworks
