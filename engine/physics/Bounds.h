/*
 * Holds a box as centre and half size and derives corners, containment, overlap and growth from
 * those two. A default box is a single point at the origin, not an empty box.
 */
#pragma once
// Bounds: an axis-aligned box by centre and half size (extents).
#include <glm/glm.hpp>

namespace Engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // Takes the full size, not the extents: size (2, 4, 6) is stored as (1, 2, 3).
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The comparison is inclusive, so boxes that only share a face intersect.
    bool Intersects(const Bounds& other) const {
        glm::vec3 d = glm::abs(other.center - center);
        glm::vec3 e = extents + other.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // Growing a default box keeps the origin inside: adding (4, 0, 0) gives centre (2, 0, 0) and
    // extents (2, 0, 0).
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
};

}  // namespace Engine
