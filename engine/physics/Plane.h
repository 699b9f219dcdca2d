#pragma once
// Plane: an infinite plane by its unit normal and its signed distance from the origin, the surface a
// dragged tool moves on.
//
//   Plane table({0, 1, 0}, glm::vec3(0, 1.9f, 0));
//   float enter;
//   if (table.Raycast(camera->ScreenPointToRay(p), enter)) point = ray.GetPoint(enter);
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Ray.h"

namespace Engine {

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // dot(normal, point) + distance == 0 for every point on the plane

    Plane() = default;
    // Through `point`; a zero normal is taken as up so the plane stays usable.
    Plane(const glm::vec3& inNormal, const glm::vec3& point) {
        const float length = glm::length(inNormal);
        normal = length > 1e-6f ? inNormal / length : glm::vec3(0.0f, 1.0f, 0.0f);
        distance = -glm::dot(normal, point);
    }

    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

    // Where the ray meets the plane, as a distance along it. False for a ray parallel to the plane or
    // one that meets it behind its origin (enter is then that negative distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float from = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = from / along;
        return enter > 0.0f;
    }
};

}  // namespace Engine
