// The interface icons of the sprite atlas: purchase icons, arrows, settings, switches, hints and
// the set badges. Each is one signed-distance shape drawn on a 128-unit grid centred on the
// sprite (y up), so every icon shares the same stroke weight and margins.
#include <glm/gtc/constants.hpp>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteShapes.h"

namespace rollworks {
using namespace sprite_shapes;

namespace {

constexpr int kIconSize = 128;
constexpr float kGrid = 64;  // half the grid the shapes below are drawn on

float Gear(glm::vec2 p) {
    float d = Circle(p, {0, 0}, 40);
    for (int k = 0; k < 8; ++k) {
        const float a = glm::quarter_pi<float>() * static_cast<float>(k);
        const glm::vec2 q{p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
        d = Union(d, RoundedBox(q - glm::vec2(48, 0), {12, 10}, 3));
    }
    return Subtract(d, Circle(p, {0, 0}, 17));
}

float Plus(glm::vec2 p, glm::vec2 c, float reach, float halfWidth) {
    return Union(RoundedBox(p - c, {reach, halfWidth}, 2), RoundedBox(p - c, {halfWidth, reach}, 2));
}

// A ball with a plus beside it, cut free from the ball by a gap.
float BallPlus(glm::vec2 p) {
    const glm::vec2 at{34, 34};
    const float ball = Subtract(Circle(p, {-10, -10}, 44), Circle(p, {-26, 8}, 9));
    return Union(Subtract(ball, Plus(p, at, 28, 15)), Plus(p, at, 21, 7));
}

// Two small balls whose paths join into one arrow pointing up.
float Merge(glm::vec2 p) {
    float d = Union(Circle(p, {-40, -40}, 15), Circle(p, {40, -40}, 15));
    d = Union(d, Capsule(p, {-30, -30}, {0, 0}, 7));
    d = Union(d, Capsule(p, {30, -30}, {0, 0}, 7));
    d = Union(d, Capsule(p, {0, 0}, {0, 28}, 7));
    return Union(d, Polygon(p, {{0, 60}, {-24, 28}, {24, 28}}));
}

// A toy brick: a block with two studs on top.
float Brick(glm::vec2 p) {
    float d = RoundedBox(p - glm::vec2(0, -12), {54, 30}, 7);
    d = Union(d, RoundedBox(p - glm::vec2(-27, 26), {14, 11}, 3));
    return Union(d, RoundedBox(p - glm::vec2(27, 26), {14, 11}, 3));
}

// An open padlock: the shackle lifted off its left side.
float Unlock(glm::vec2 p) {
    float body = RoundedBox(p - glm::vec2(0, -22), {42, 32}, 9);
    body = Subtract(body, Union(Circle(p, {0, -16}, 9), RoundedBox(p - glm::vec2(0, -32), {4, 12}, 2)));
    const glm::vec2 q = p - glm::vec2(16, 22);
    const float arc = std::max(std::abs(glm::length(q) - 22) - 7, -q.y);
    return Union(Union(body, arc), Capsule(p, {38, 22}, {38, 6}, 7));
}

// A closed box with its lid and a tape strip.
float Box(glm::vec2 p) {
    const float body = RoundedBox(p - glm::vec2(0, -16), {50, 34}, 5);
    const float lid = RoundedBox(p - glm::vec2(0, 31), {56, 10}, 4);
    return Subtract(Union(body, lid), RoundedBox(p - glm::vec2(0, -8), {7, 30}, 1));
}

float Chevron(glm::vec2 p, float direction) {
    const glm::vec2 tip{18 * direction, 0};
    return Union(Capsule(p, {-14 * direction, 40}, tip, 11), Capsule(p, tip, {-14 * direction, -40}, 11));
}

float Close(glm::vec2 p) {
    return Union(Capsule(p, {-30, -30}, {30, 30}, 10), Capsule(p, {-30, 30}, {30, -30}, 10));
}

// A loudspeaker with two sound waves.
float Speaker(glm::vec2 p) {
    float d = RoundedBox(p - glm::vec2(-40, 0), {12, 17}, 3);
    d = Union(d, Polygon(p, {{-32, 17}, {-2, 42}, {-2, -42}, {-32, -17}}));
    const glm::vec2 q = p - glm::vec2(2, 0);
    const float cone = (std::abs(q.y) - q.x * 0.95f) * 0.7f;
    for (float radius : {24.0f, 44.0f}) d = Union(d, std::max(std::abs(glm::length(q) - radius) - 5, cone));
    return d;
}

// A phone outline with shake lines on both sides.
float Vibration(glm::vec2 p) {
    float d = Subtract(RoundedBox(p, {24, 40}, 9), RoundedBox(p, {14, 29}, 3));
    for (float side : {-1.0f, 1.0f}) {
        d = Union(d, Capsule(p, {38 * side, -16}, {38 * side, 16}, 5));
        d = Union(d, Capsule(p, {54 * side, -9}, {54 * side, 9}, 5));
    }
    return d;
}

// Switches: a filled track with its knob cut out on the right (on), an empty track with its
// knob on the left (off). One colour reads as both states.
float SwitchOn(glm::vec2 p) {
    return Subtract(RoundedBox(p, {60, 32}, 32), Circle(p, {28, 0}, 22));
}

float SwitchOff(glm::vec2 p) {
    return Union(Subtract(RoundedBox(p, {60, 32}, 32), RoundedBox(p, {52, 24}, 24)), Circle(p, {-28, 0}, 18));
}

float Bolt(glm::vec2 p) {
    return Polygon(p, {{10, 60}, {-32, -4}, {-4, -4}, {-14, -60}, {32, 8}, {4, 8}});
}

// A hand pointing up with its index finger, at `shift` on the grid, drawn at 80 % so a tap
// ripple fits above the fingertip.
float Hand(glm::vec2 p, glm::vec2 shift, bool tapping) {
    constexpr float k = 0.8f;
    const glm::vec2 q = (p - shift) / k;
    float d = Capsule(q, {-8, -4}, {-8, 46}, 12);
    d = Union(d, Capsule(q, {10, 0}, {30, 0}, 11));
    d = Union(d, RoundedBox(q - glm::vec2(9, -26), {30, 27}, 15));
    d = Union(d, Capsule(q, {-22, -20}, {-38, 2}, 10));
    d *= k;
    if (tapping) {
        const glm::vec2 tip = shift + glm::vec2(-8, 50) * k;
        const glm::vec2 r = p - tip;
        d = Union(d, std::max(std::abs(glm::length(r) - 16) - 3, -r.y + 4));
    }
    return d;
}

// A double arrow across the sprite, for the swipe hint.
float Swipe(glm::vec2 p) {
    float d = Capsule(p, {-40, 0}, {40, 0}, 6);
    d = Union(d, Polygon(p, {{-62, 0}, {-36, 20}, {-36, -20}}));
    return Union(d, Polygon(p, {{62, 0}, {36, 20}, {36, -20}}));
}

// Set badges: a zigzag run with its ball, a castle, a loop on a rail.
float SetZigzag(glm::vec2 p) {
    float d = Capsule(p, {-44, 28}, {36, 10}, 7);
    d = Union(d, Capsule(p, {36, 10}, {-36, -10}, 7));
    d = Union(d, Capsule(p, {-36, -10}, {44, -30}, 7));
    return Union(d, Circle(p, {-38, 50}, 11));
}

float SetCastle(glm::vec2 p) {
    float d = RoundedBox(p - glm::vec2(0, -20), {42, 34}, 3);
    for (float x : {-32.0f, 0.0f, 32.0f}) d = Union(d, RoundedBox(p - glm::vec2(x, 22), {9, 10}, 2));
    return Subtract(d, Union(Circle(p, {0, -30}, 13), RoundedBox(p - glm::vec2(0, -44), {13, 14}, 0)));
}

float SetLoop(glm::vec2 p) {
    const float ring = std::abs(glm::length(p - glm::vec2(0, 10)) - 30) - 7;
    return Union(Union(ring, Capsule(p, {-56, -40}, {56, -40}, 7)), Circle(p, {-34, -22}, 11));
}

}  // namespace

void SpriteAtlas::AddIcons() {
    const auto icon = [this](const std::string& name, std::function<float(glm::vec2)> shape) {
        Add(name, kIconSize, 0, [shape = std::move(shape)](glm::vec2 p, float half) {
            const float unit = half / kGrid;
            return Edge(shape(p / unit) * unit);
        });
    };
    icon("gear", Gear);
    icon("plus", [](glm::vec2 p) { return Plus(p, {0, 0}, 50, 13); });
    icon("ball", BallPlus);
    icon("merge", Merge);
    icon("brick", Brick);
    icon("unlock", Unlock);
    icon("box", Box);
    icon("chevronLeft", [](glm::vec2 p) { return Chevron(p, -1); });
    icon("chevronRight", [](glm::vec2 p) { return Chevron(p, 1); });
    icon("close", Close);
    icon("speaker", Speaker);
    icon("vibration", Vibration);
    icon("switchOn", SwitchOn);
    icon("switchOff", SwitchOff);
    icon("bolt", Bolt);
    icon("hand", [](glm::vec2 p) { return Hand(p, {0, -6}, false); });
    icon("handTap", [](glm::vec2 p) { return Hand(p, {0, -12}, true); });
    icon("handLeft", [](glm::vec2 p) { return Hand(p, {-20, -6}, false); });
    icon("handRight", [](glm::vec2 p) { return Hand(p, {20, -6}, false); });
    icon("swipe", Swipe);
    icon("set1", SetZigzag);
    icon("set2", SetCastle);
    icon("set3", SetLoop);
}

}  // namespace rollworks
