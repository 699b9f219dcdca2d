#pragma once
// Mesh: an indexed triangle list with optional per-vertex normals and texture coordinates.
// Meshes are shared, immutable once handed out: colliders and samplers hold std::shared_ptr<const Mesh>.
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;  // empty or one per vertex
    std::vector<glm::vec2> uv;       // empty or one per vertex
    std::vector<int> triangles;      // three vertex indices per triangle, clockwise seen from the front

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace Engine
