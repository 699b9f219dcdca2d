#pragma once
// Camera: films the world from its transform's position and rotation. It looks along its local +z with
// +y up (left-handed, like Transform::forward()).
//
// Coordinates:
//   screen    pixels of the drawing surface, origin bottom left, y up (Screen::width() x height())
//   viewport  0..1 across this camera's rect, origin bottom left
//   z         of a screen or viewport point: distance in world units in front of the camera
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/RectTransform.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    float orthographicSize = 5.0f;   // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};           // normalised part of the screen drawn into
    float depth = 0.0f;              // cameras draw in rising depth; later ones on top
    int cullingMask = ~0;            // layer bits this camera draws
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    Rect pixelRect() const;  // rect in screen pixels
    float aspect() const;    // pixel width over height
    bool IsLayerVisible(int layer) const { return (cullingMask >> (layer & 31)) & 1; }

    // World -> camera space (+z forward); scale of the transform is ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point; for an orthographic camera, parallel to forward.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // Camera-space point -> viewport (x, y) and z; shared by the frame builder.
    glm::vec3 CameraToViewport(const glm::vec3& cam) const;
    glm::vec3 ViewportToCamera(const glm::vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
