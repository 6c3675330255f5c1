// A camera: perspective (vertical field of view) or orthographic (half height) lens, clip
// planes, and the projection of world points to screen pixels and back.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"

namespace rollworks {

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // degrees, vertical
    float orthographicSize = 5;  // half the view's height in world units
    // The narrowest width-to-height ratio the lens is authored for; on a narrower screen (a tall
    // phone) the lens widens so the view keeps that width and shows more above and below, never
    // less at the sides. 0 keeps the lens as authored at every ratio.
    float minAspect = 0;
    float nearClip = 0.1f;
    float farClip = 500;
    Color background{0.55f, 0.75f, 0.95f, 1};
    bool isMain = true;  // the camera the game draws and casts rays with

    // The earliest enabled main camera of the active scene, or nullptr. Cameras keep a list
    // of the enabled ones, so this costs nothing like a walk of the scene.
    static Camera* Main();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels have their origin at the bottom left (as Input reports them).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // How much taller than authored the view is at `aspect` (1 at minAspect and wider).
    float Widening(float aspect) const;
    glm::mat4 ViewProjection(glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    // x, y in pixels and z the distance along the view; z < 0 behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

    void Reflect(Fields& f) override;
};

}  // namespace rollworks
