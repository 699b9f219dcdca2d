/*
 * Builds a quad from two triangles, and recomputes a mesh's normals by adding up face vectors at
 * each vertex and then scaling the sums to length one.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

std::shared_ptr<Mesh> MakeQuadMesh(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    float hw = width * 0.5f, hh = height * 0.5f;
    mesh->vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->normals.assign(4, glm::vec3(0, 0, -1));
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void RecalculateNormals(Mesh& mesh) {
    mesh.normals.assign(mesh.vertices.size(), glm::vec3(0.0f));
    const int n = static_cast<int>(mesh.vertices.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        // Clockwise winding in the left-handed frame: this cross product points out of the front.
        glm::vec3 face = glm::cross(mesh.vertices[i1] - mesh.vertices[i0], mesh.vertices[i2] - mesh.vertices[i0]);
        // The face vector stays unnormalised: its length is twice the triangle's area, so larger
        // triangles weigh more in the average.
        mesh.normals[i0] += face;
        mesh.normals[i1] += face;
        mesh.normals[i2] += face;
    }
    for (auto& v : mesh.normals) {
        float len = glm::length(v);
        // Vertices used by no valid triangle, or only by ones without area, get a zero normal
        // instead of a division by zero.
        v = len > 1e-12f ? v / len : glm::vec3(0.0f);
    }
}

}  // namespace Engine
