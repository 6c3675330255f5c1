// The looks a build can take: per theme the materials of its track, base and props, and the
// props it offers, each a few primitives. Piece styles change the channel's shape.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace rollworks {

struct ThemeMaterials {
    std::string channel, rail, support, floor, lift, ornament;
};

// One primitive of a prop, placed relative to the prop's origin on the ground.
struct PropPart {
    std::string mesh;  // a mesh library name ("primitive:sphere")
    glm::vec3 offset{0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    std::string material;
};

struct PieceStyle {
    float wallHeight = 0.32f;  // above the floor, inside
    bool rails = true;         // a rail above each wall
    float supportSpacing = 3;  // along the piece, between posts down to the base
};

bool IsTheme(const std::string& theme);
bool IsPieceStyle(const std::string& style);
bool IsPropKind(const std::string& theme, const std::string& kind);

// Only for names the Is... checks accepted.
const ThemeMaterials& MaterialsOf(const std::string& theme);
const PieceStyle& StyleOf(const std::string& style);
const std::vector<PropPart>& PropParts(const std::string& theme, const std::string& kind);

// Shared by every theme: how the next piece's place and the dragged piece look.
inline constexpr const char* kHighlightMaterial = "BuildsHighlight";
inline constexpr const char* kCorrectMaterial = "BuildsCorrect";
inline constexpr const char* kIncorrectMaterial = "BuildsIncorrect";
// The marks of a jump: one warm colour that stands out on every theme's track and ground.
inline constexpr const char* kJumpMaterial = "BuildsJump";

}  // namespace rollworks
