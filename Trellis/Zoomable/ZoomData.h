#pragma once
// ZoomData: a pose of the main camera: world position, world rotation as Euler angles in degrees, and
// a vertical field of view in degrees (0 or less leaves the camera's field of view as it is).
// JSON: {"Position": [0, 1, -10], "Rotation": [10, 0, 0], "FieldOfView": 40}.
#include <glm/glm.hpp>

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Zoomable {

class ZoomData {
public:
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    float FieldOfView = 0.0f;

    ZoomData() = default;
    ZoomData(glm::vec3 position, glm::vec3 rotation, float fieldOfView)
        : Position(position), Rotation(rotation), FieldOfView(fieldOfView) {}

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Zoomable
