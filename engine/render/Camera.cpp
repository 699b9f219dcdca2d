/*
 * Converts points between world, camera, viewport (0 to 1 across the camera's rect) and screen
 * pixels, and turns viewport or screen points into rays. Conversions chain through those spaces in
 * that order or back, carrying z along as the depth in front of the camera. Matrices and rects are
 * computed on each call, so a moved camera or resized screen needs no refresh.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {
constexpr float MinDepth = 1e-6f;
// allCameras returns a reference, so without an application it needs a list that outlives the
// call.
const std::vector<Camera*> noCameras;
}  // namespace

Camera* Camera::main() {
    Application* app = Application::TryCurrent();
    if (!app) return nullptr;
    for (Camera* c : app->GetService<RenderWorld>().cameras)
        if (c->GetEntity()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    Application* app = Application::TryCurrent();
    return app ? app->GetService<RenderWorld>().cameras : noCameras;
}

void Camera::OnEnable() { RenderWorld::Of().cameras.push_back(this); }
void Camera::OnDisable() { RenderWorld::Remove(RenderWorld::Of().cameras, this); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The rect is clamped to the screen, as a camera cannot draw outside it.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Clamping the far edge, not the width, cuts off the overhang: x -0.25 with width 0.5 on an
    // 800-pixel screen covers pixels 0 to 200.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect{x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

// Inverse of cameraToWorldMatrix: the translation is undone first, then the rotation, whose
// conjugate is its inverse at unit length. Neither matrix includes scale.
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = GetTransform();
    return glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(glm::mat4(1.0f), -t->position());
}

glm::vec3 Camera::CameraToViewport(const glm::vec3& cam) const {
    float a = aspect();
    if (orthographic) {
        float h = std::max(orthographicSize, MinDepth);
        return {0.5f + 0.5f * cam.x / (h * a), 0.5f + 0.5f * cam.y / h, cam.z};
    }
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps the division away from zero without changing sign. The returned z is the original
    // depth, negative for a point behind the camera.
    float z = std::abs(cam.z) < MinDepth ? (cam.z < 0 ? -MinDepth : MinDepth) : cam.z;
    return {0.5f + 0.5f * cam.x / (z * t * a), 0.5f + 0.5f * cam.y / (z * t), cam.z};
}

// Undoes CameraToViewport. With a 90 degree field of view and aspect 2, viewport (0.75, 0.5) at
// depth 2 gives camera point (2, 0, 2).
glm::vec3 Camera::ViewportToCamera(const glm::vec3& v) const {
    float a = aspect();
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    if (orthographic) return {nx * orthographicSize * a, ny * orthographicSize, v.z};
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {nx * v.z * t * a, ny * v.z * t, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return CameraToViewport(glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f)));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(ViewportToCamera(viewport), 1.0f));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
    if (orthographic) return Ray(nearPoint, GetTransform()->forward());
    // A second point on the same line of sight, one unit deeper, gives the direction; the ray
    // starts on the near plane, not at the camera.
    glm::vec3 farPoint = ViewportToWorldPoint({viewport, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 v = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace Engine
