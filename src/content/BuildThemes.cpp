/*
 * Keeps two fixed tables, one of themes and one of piece styles, and answers questions about them
 * by name. Each table is built the first time it is needed and never changes afterwards, so
 * references handed out stay valid until the program exits and several threads can read them at
 * once. The Is functions accept or refuse a name; the lookups throw std::out_of_range for a name
 * that is not in the tables.
 */
#include "content/BuildThemes.h"

#include <map>

namespace rollworks {
namespace {

struct Theme {
    // Filled by position (channel, rail, support, floor, lift, ornament): all six are strings, so
    // swapping two still compiles but changes which part gets which material.
    ThemeMaterials materials;
    std::map<std::string, std::vector<PropPart>> props;
};

const std::map<std::string, Theme>& Themes() {
    static const std::map<std::string, Theme> themes = {
        {"meadow",
         {{"MeadowChannel", "MeadowRail", "MeadowWood", "MeadowGrass", "MeadowLift", "MeadowFlower"},
          {{"tree",
            {{"primitive:cylinder", {0, 1, 0}, {0.35f, 1, 0.35f}, "MeadowWood"},
             {"primitive:sphere", {0, 2.6f, 0}, {1.8f, 1.8f, 1.8f}, "MeadowLeaves"}}},
           {"bush", {{"primitive:sphere", {0, 0.4f, 0}, {1.2f, 0.8f, 1.2f}, "MeadowLeaves"}}},
           {"rock", {{"primitive:sphere", {0, 0.2f, 0}, {0.9f, 0.5f, 0.7f}, "MeadowRock"}}},
           {"flower",
            {{"primitive:cylinder", {0, 0.3f, 0}, {0.06f, 0.3f, 0.06f}, "MeadowLeaves"},
             {"primitive:sphere", {0, 0.65f, 0}, {0.3f, 0.3f, 0.3f}, "MeadowFlower"}}}}}},
        {"candy",
         {{"CandyChannel", "CandyRail", "CandyStick", "CandyFloor", "CandyLift", "CandySprinkle"},
          {{"lollipop",
            {{"primitive:cylinder", {0, 1, 0}, {0.12f, 1, 0.12f}, "CandyStick"},
             {"primitive:sphere", {0, 2.3f, 0}, {1.2f, 1.2f, 0.3f}, "CandySwirl"}}},
           {"gumdrop", {{"primitive:sphere", {0, 0.35f, 0}, {0.9f, 0.8f, 0.9f}, "CandyGum"}}},
           {"cupcake",
            {{"primitive:cylinder", {0, 0.3f, 0}, {0.7f, 0.3f, 0.7f}, "CandyStick"},
             {"primitive:sphere", {0, 0.7f, 0}, {1.3f, 0.8f, 1.3f}, "CandySwirl"},
             {"primitive:sphere", {0, 1.15f, 0}, {0.3f, 0.3f, 0.3f}, "CandySprinkle"}}}}}},
        {"neon",
         {{"NeonChannel", "NeonRail", "NeonMetal", "NeonFloor", "NeonLift", "NeonGlowPink"},
          {{"pylon",
            {{"primitive:cube", {0, 1.5f, 0}, {0.3f, 3, 0.3f}, "NeonMetal"},
             {"primitive:sphere", {0, 3.2f, 0}, {0.5f, 0.5f, 0.5f}, "NeonGlowCyan"}}},
           {"crystal", {{"primitive:capsule", {0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}, "NeonGlowPink"}}},
           {"panel",
            {{"primitive:cube", {0, 0.05f, 0}, {2, 0.1f, 2}, "NeonMetal"},
             {"primitive:cube", {0, 0.12f, 0}, {1.6f, 0.05f, 1.6f}, "NeonGlowCyan"}}}}}},
    };
    return themes;
}

const std::map<std::string, PieceStyle>& Styles() {
    // Wall height, rails and support spacing, in that order. The trough has the highest walls and
    // no raised rails, so RailsMesh centres its strips 0.03 above the walls instead of 0.14.
    static const std::map<std::string, PieceStyle> styles = {
        {"chute", {0.32f, true, 3}},
        {"trough", {0.5f, false, 2.5f}},
        {"rails", {0.22f, true, 2}},
    };
    return styles;
}

}  // namespace

bool IsTheme(const std::string& theme) {
    return Themes().count(theme) != 0;
}

bool IsPieceStyle(const std::string& style) {
    return Styles().count(style) != 0;
}

bool IsPropKind(const std::string& theme, const std::string& kind) {
    // IsTheme has to come first: at() would throw for an unknown theme, where the answer is simply
    // false.
    return IsTheme(theme) && Themes().at(theme).props.count(kind) != 0;
}

const ThemeMaterials& MaterialsOf(const std::string& theme) {
    return Themes().at(theme).materials;
}

const PieceStyle& StyleOf(const std::string& style) {
    return Styles().at(style);
}

const std::vector<PropPart>& PropParts(const std::string& theme, const std::string& kind) {
    // A kind belongs to its theme: "bush" is found under "meadow" but throws under "candy".
    return Themes().at(theme).props.at(kind);
}

}  // namespace rollworks
