/*
 * Keeps a process-wide list of enabled cameras and builds the matrices that take world points to
 * the screen and back. The enable and disable hooks maintain the list that the main-camera lookup
 * searches. Screen conversions combine the node's pose with a lens widened for narrow aspects. No
 * matrix is cached, so each call sees the current pose and fields.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace rollworks {

namespace {
// Enabled cameras in the order they were enabled; a disabled or destroyed camera leaves
// through its disable hook.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    const Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    for (Camera* camera : EnabledCameras())
        if (camera->isMain && !camera->IsDestroyed() && &camera->node().scene() == scene) return camera;
    return nullptr;
}

// A scene freed without running its hooks must not leave its cameras in the list.
Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

glm::mat4 Camera::ViewMatrix() const {
    const Node& n = node();
    // Only position and rotation enter, so a scaled node does not distort the view.
    return glm::inverse(glm::translate(glm::mat4(1), n.worldPosition()) * glm::mat4_cast(n.worldRotation()));
}

float Camera::Widening(float aspect) const {
    return minAspect > 0 && aspect > 0 && aspect < minAspect ? minAspect / aspect : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float widening = Widening(aspect);
    if (orthographic) {
        const float h = orthographicSize * widening, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    // View height follows the tangent of the half angle, so the tangent is widened, not the angle:
    // 60 degrees widened by 2 becomes about 98, not 120.
    const float fov = 2 * std::atan(std::tan(glm::radians(fieldOfView) / 2) * widening);
    return glm::perspective(fov, aspect, nearClip, farClip);
}

glm::mat4 Camera::ViewProjection(glm::vec2 screenSize) const {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    return ProjectionMatrix(aspect) * ViewMatrix();
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const glm::mat4 inverse = glm::inverse(ViewProjection(screenSize));
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    // The pixel is unprojected at both ends of the depth range, which works for either lens. The
    // ray therefore starts on the near plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 clip = ViewProjection(screenSize) * glm::vec4(world, 1);
    const glm::vec3 view = glm::vec3(ViewMatrix() * glm::vec4(world, 1));
    // With a perspective lens w is 0 in the camera's own plane, and such a point reports the
    // screen centre. Behind the camera w is negative and x, y come out mirrored, so check z first.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0);
    return {(ndc + 1.0f) * 0.5f * screenSize, -view.z};
}

void Camera::Reflect(Fields& f) {
    f("orthographic", orthographic);
    f("fieldOfView", fieldOfView);
    f("orthographicSize", orthographicSize);
    f("minAspect", minAspect);
    f("nearClip", nearClip);
    f("farClip", farClip);
    f("background", background);
    f("isMain", isMain);
}

}  // namespace rollworks
