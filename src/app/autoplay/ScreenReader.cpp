/*
 * Answers questions about named controls by finding their nodes, caching them, and reading their
 * rectangles, texts and images. Look must come first in each frame: it sets the scene and advances
 * the counter that spaces out repeated searches. The other name-based queries go through Find, so
 * they share its cache and get nullptr for a missing control, which each turns into a harmless
 * default. Whether a press reaches a control is decided by a raycast through the interface at
 * candidate points.
 */
#include "app/autoplay/ScreenReader.h"

#include "app/autoplay/PlayerRandom.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace rollworks {
namespace {

// Names missing from the scene are searched for again this many looks later: parts of the
// interface (the unboxing's canvas) come and go, but a walk of the whole scene every frame
// for each name would cost more than the game.
constexpr unsigned long long kLooksBetweenSearches = 15;

// Depth first, a parent before its children, so the first of several nodes with the same name
// wins. A destroyed node hides its whole subtree.
Node* SearchByName(Node& node, const std::string& name) {
    if (node.IsDestroyed()) return nullptr;
    if (node.name() == name) return &node;
    for (const auto& child : node.children())
        if (Node* found = SearchByName(*child, name)) return found;
    return nullptr;
}

// A node counts as inside itself. The walk up the parents lets a hit on a button's label or icon
// count as a hit on the button.
bool IsInside(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

}  // namespace

void ScreenReader::Look(const Scene* scene) {
    if (scene != scene_) entries_.clear();
    scene_ = scene;
    ++looks_;
}

Node* ScreenReader::Find(const std::string& name) {
    if (!scene_) return nullptr;
    Entry& entry = entries_[name];
    if (Node* node = entry.node.get(); node && !node->IsDestroyed()) return node;
    // After a failed search at look 10, looks 11 to 24 return at once and look 25 searches again.
    // Zero means never searched, which holds because Look has raised looks_ to at least 1 by the
    // time there is a scene.
    if (entry.lookedAt != 0 && looks_ - entry.lookedAt < kLooksBetweenSearches) return nullptr;
    entry.lookedAt = looks_;
    for (const auto& root : scene_->roots())
        if (Node* found = SearchByName(*root, name)) {
            entry.node = Ref<Node>(found);
            return found;
        }
    return nullptr;
}

bool ScreenReader::IsShown(const std::string& name) {
    const Node* node = Find(name);
    return node && node->activeInHierarchy();
}

bool ScreenReader::IsPressable(const std::string& name) {
    if (!IsShown(name)) return false;
    // A control without a Button is not refused here; for it, being shown and having a free point
    // is enough.
    if (const Button* button = Find(name)->GetComponent<Button>())
        if (!button->enabled() || !button->IsInteractable()) return false;
    return PressPoint(name).has_value();
}

bool ScreenReader::IsFreeAt(const Node& control, glm::vec2 point) const {
    const std::vector<Graphic*> under = UiEventSystem::RaycastAll(*scene_, point);
    return !under.empty() && IsInside(under.front()->node(), control);
}

std::optional<glm::vec2> ScreenReader::PressPoint(const std::string& name, PlayerRandom* random) {
    if (!IsShown(name)) return std::nullopt;
    const Node& control = *Find(name);
    const UiRect* rect = control.GetComponent<UiRect>();
    if (!rect) return std::nullopt;
    const UiBox box = rect->screenBox();
    if (box.size().x <= 0 || box.size().y <= 0) return std::nullopt;
    if (!random && IsFreeAt(control, box.center())) return box.center();
    // A 5 x 5 grid of cell centres: big panels are partly covered by the buttons on them.
    constexpr int kCells = 5;
    // With a box starting at x = 100 and 200 wide, the columns lie at 120, 160, 200, 240 and 280,
    // so no point sits on an edge. The middle cell is the box's centre, so a control that passes
    // the check without `random` also has a point to pick from with it.
    std::vector<glm::vec2> free;
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const glm::vec2 f{(static_cast<float>(i) + 0.5f) / kCells, (static_cast<float>(j) + 0.5f) / kCells};
            const glm::vec2 point = box.min + box.size() * f;
            if (IsFreeAt(control, point)) free.push_back(point);
        }
    if (free.empty()) return std::nullopt;
    if (!random) return free.front();
    const auto pick = static_cast<std::size_t>(random->Next() % free.size());
    return free[pick];
}

glm::vec2 ScreenReader::ScreenSize(const std::string& name) {
    const Node* node = Find(name);
    const UiRect* rect = node ? node->GetComponent<UiRect>() : nullptr;
    return rect ? rect->screenBox().size() : glm::vec2{0, 0};
}

std::string ScreenReader::TextOf(const std::string& name) {
    const Node* node = Find(name);
    if (!node) return {};
    const Text* text = node->GetComponentInChildren<Text>(true);
    return text ? text->PlainText() : std::string{};
}

float ScreenReader::ScaleOf(const std::string& name) {
    const Node* node = Find(name);
    const UiRect* rect = node ? node->GetComponent<UiRect>() : nullptr;
    return rect ? rect->worldScale().x : 1.0f;
}

// A missing control reads as full, the same as one without a filled image.
float ScreenReader::FillOf(const std::string& name) {
    const Node* node = Find(name);
    if (!node) return 1.0f;
    std::vector<Image*> images;
    node->GetComponentsInChildren(images, true);
    for (const Image* image : images)
        if (image->type == ImageType::Filled) return image->fillAmount();
    return 1.0f;
}

std::optional<glm::vec2> ScreenReader::Project(glm::vec3 world) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec2 screen = Input::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(world, screen);
    // The depth test is needed besides the bounds, since a point behind the camera can still
    // project to coordinates within the screen.
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return std::nullopt;
    return glm::vec2{p.x, p.y};
}

}  // namespace rollworks
