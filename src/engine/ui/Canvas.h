// A screen-space interface root. Its contents are authored against a portrait reference
// resolution and scaled to the window, blending between matching the width and the height.
// It lays out every UiRect below it and lists the graphics in draw order: parents before
// children, earlier siblings before later ones, so later siblings and children are on top.
// Canvases draw in ascending sortOrder, ties in scene order. A canvas below another canvas is
// laid out and drawn as part of the outer one (its own scaling and sort order are unused).
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace rollworks {

class Graphic;
class Node;
class Scene;

class Canvas : public Behaviour {
public:
    glm::vec2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, between blends the two logarithmically.
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Screen pixels per canvas unit, from the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas size in canvas units (the window divided by the scale factor).
    glm::vec2 size() const { return size_; }

    // Lays out every rectangle below this canvas for a window of `screenSize` pixels.
    void UpdateLayout(glm::vec2 screenSize);
    // Appends the graphics that are drawn (active nodes, enabled), bottom-most first.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // Whether this canvas has no enabled canvas above it in the hierarchy.
    bool IsRoot() const;

    // The root canvases of `scene` that are active and enabled, in draw order.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
    // Lays out every root canvas for Input::ScreenSize() and lists all drawn graphics of the
    // scene, bottom-most first: what the renderer draws, and hit-testing walks backwards.
    static std::vector<Graphic*> LayoutAndCollect(const Scene& scene);

    void Reflect(Fields& f) override;

private:
    float scaleFactor_ = 1;
    glm::vec2 size_{1080, 1920};
};

}  // namespace rollworks
