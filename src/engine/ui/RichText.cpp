/*
 * Turns marked-up text into runs of uniformly styled text. Parse looks for '<' and '>' pairs and
 * tries each on a copy of the current style through ApplyTag. When the tag is accepted, the
 * literal text before it goes out through Append in the old style and the copy takes over; a
 * rejected tag stays in the literal text. Plain uses the same Append without looking for tags.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/NumberText.h"

namespace rollworks {

namespace {

// Larger sizes only come from broken text; capping keeps glyph rasterising bounded.
constexpr float kMaxTagSize = 4096;

// Bold and italic are nesting depths, colours and sizes are stacks, so a closing tag brings back
// the enclosing value. Each kind is tracked apart, so "<b><i></b></i>" is accepted.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A size of 9999 becomes 4096, while -1 or a non-number gives nullopt, which makes ApplyTag reject
// the tag.
std::optional<float> ParseSize(std::string_view value) {
    value = Unquoted(value);
    const std::optional<float> size = ParseFloatText(value);
    if (!size || !std::isfinite(*size) || *size < 0) return std::nullopt;
    return std::min(*size, kMaxTagSize);
}

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style, const Color& baseColor,
            float baseSize) {
    if (text.empty()) return;
    TextRun run;
    run.bold = style.bold > 0;
    run.italic = style.italic > 0;
    run.color = style.colors.empty() ? baseColor : style.colors.back();
    run.size = style.sizes.empty() ? baseSize : style.sizes.back();
    // Equal neighbours merge, so "a<b></b>c" gives one run "ac", not two.
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.bold == run.bold && last.italic == run.italic && last.color == run.color && last.size == run.size) {
            last.text.append(text);
            return;
        }
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

// Applies the tag `tag` (the text between '<' and '>') to `style`; false when it is not a
// well-formed known tag, which then shows as text.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "b") return ++style.bold, true;
    if (tag == "i") return ++style.italic, true;
    // The depth is tested before it is lowered, so a stray closing tag fails and the count never
    // goes below zero.
    if (tag == "/b") return style.bold > 0 && (--style.bold, true);
    if (tag == "/i") return style.italic > 0 && (--style.italic, true);
    if (tag == "/color") return !style.colors.empty() && (style.colors.pop_back(), true);
    if (tag == "/size") return !style.sizes.empty() && (style.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        const auto color = RichText::ParseColor(Unquoted(tag.substr(6)));
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (tag.starts_with("size=")) {
        const auto size = ParseSize(tag.substr(5));
        if (!size) return false;
        style.sizes.push_back(*size);
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    static const std::array<std::pair<std::string_view, Color>, 14> names{{
        {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"yellow", {1, 0.92f, 0.016f}},
        {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
        {"orange", {1, 0.65f, 0}},
        {"purple", {0.5f, 0, 0.5f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
        {"clear", {0, 0, 0, 0}},
        {"lime", {0, 1, 0}},
    }};
    // Names match exactly: "Red" is not found here and goes on to ParseHexColor.
    for (const auto& [name, color] : names)
        if (value == name) return color;

    return ParseHexColor(value);
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    Style style;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        // Without a further '>' no later tag can close either, so the rest is literal text for the
        // last Append.
        if (close == std::string_view::npos) break;
        const std::size_t nextOpen = text.find('<', i + 1);
        if (nextOpen < close) {
            // "a < b <b>": this '<' opens no tag; the next one may.
            i = nextOpen;
            continue;
        }
        Style changed = style;
        if (ApplyTag(text.substr(i + 1, close - i - 1), changed)) {
            // In "ab<b>c</b>" the first tag sends out "ab" as plain and moves literalStart to 5;
            // the second sends out "c" as bold and moves it to 10, the end.
            Append(runs, text.substr(literalStart, i - literalStart), style, baseColor, baseSize);
            style = std::move(changed);
            literalStart = close + 1;
        }
        i = close + 1;
    }
    // Tags left open stay in force to the end of the text.
    Append(runs, text.substr(literalStart), style, baseColor, baseSize);
    return runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    Append(runs, text, Style{}, baseColor, baseSize);
    return runs;
}

}  // namespace rollworks
