// What the auto-player can see on the screen: the controls by their node names, whether they
// are shown and can be pressed, where on the screen a press reaches them, their texts and
// fills, and where a world point appears through the main camera. It never calls game code.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace rollworks {

class Node;
class Scene;
class PlayerRandom;

class ScreenReader {
public:
    // Starts a frame's look at `scene`; forgets what belonged to a scene that went away.
    void Look(const Scene* scene);

    // The node of that name anywhere in the scene (shown or not), or nullptr.
    Node* Find(const std::string& name);
    // Shown: active in the hierarchy.
    bool IsShown(const std::string& name);
    // Shown, not greyed out (a button that is interactable), and reachable by a press.
    bool IsPressable(const std::string& name);
    // A screen point where a press lands on the control and not on something drawn over it:
    // the centre when it is free, else a free point of a grid over it (picked with `random`
    // when given).
    std::optional<glm::vec2> PressPoint(const std::string& name, PlayerRandom* random = nullptr);
    // The screen rectangle's size in pixels, zero when there is none.
    glm::vec2 ScreenSize(const std::string& name);
    // The text shown by the control or its first text below it, without tags.
    std::string TextOf(const std::string& name);
    // How large the control is drawn against its authored size (1 at rest; more while it
    // pulses or bounces).
    float ScaleOf(const std::string& name);
    // The fill amount of the first filled image of the control (1 when it has none).
    float FillOf(const std::string& name);
    // Where a world point shows on the screen, or nothing when it is behind the main camera
    // or outside the screen.
    static std::optional<glm::vec2> Project(glm::vec3 world);

private:
    bool IsFreeAt(const Node& control, glm::vec2 point) const;

    const Scene* scene_ = nullptr;
    struct Entry {
        Ref<Node> node;
        unsigned long long lookedAt = 0;  // the look of the last search, for names not found
    };
    std::unordered_map<std::string, Entry> entries_;
    unsigned long long looks_ = 0;
};

}  // namespace rollworks
