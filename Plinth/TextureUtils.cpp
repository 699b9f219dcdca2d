/*
 * Reads values out of textures and meshes. One part averages the visible pixels of a texture; the
 * other walks a mesh's triangles in texture space, with signed areas as blending weights, to find
 * the surface point and normal that belong to a texture coordinate. Unusable input ends in a
 * fallback of black or zero vectors.
 */
#include "Plinth/TextureUtils.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"

namespace Marlow::Plinth::TextureUtils {

Engine::Color AverageColor(const Engine::Texture* texture) {
    const Engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    if (!Engine::Object::IsAlive(texture)) return black;
    std::optional<Engine::Image> pixels = texture->isReadable ? texture->ReadPixels() : std::nullopt;
    if (!pixels) {
        Engine::Log::Error("Average Color - Texture (" + texture->GetName() + ") not readable", texture);
        return black;
    }
    double sum[3] = {0, 0, 0};
    long long counted = 0;
    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x) {
            const std::uint8_t* p = pixels->Pixel(x, y);
            // Alpha only decides whether a pixel counts, not how much: an opaque red and a
            // half-transparent blue pixel average to (0.5, 0, 0.5).
            if (p[3] == 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0;
            ++counted;
        }
    if (counted == 0) return black;
    return {static_cast<float>(sum[0] / counted), static_cast<float>(sum[1] / counted),
            static_cast<float>(sum[2] / counted), 1.0f};
}

float Area(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
    return ((p1.x - p3.x) * (p2.y - p3.y) - (p1.y - p3.y) * (p2.x - p3.x)) / 2.0f;
}

void UvToPosition(const Engine::Mesh& mesh, glm::vec2 uv, glm::vec3& position, glm::vec3& normal) {
    position = glm::vec3(0.0f);
    normal = glm::vec3(0.0f);
    const std::size_t vertexCount = mesh.vertices.size();
    const bool hasNormals = mesh.normals.size() == vertexCount;
    if (mesh.uv.size() != vertexCount) return;  // without texture coordinates no triangle holds uv
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int i1 = mesh.triangles[t], i2 = mesh.triangles[t + 1], i3 = mesh.triangles[t + 2];
        if (i1 < 0 || i2 < 0 || i3 < 0 || static_cast<std::size_t>(std::max({i1, i2, i3})) >= vertexCount) continue;
        const glm::vec2 uv1 = mesh.uv[i1], uv2 = mesh.uv[i2], uv3 = mesh.uv[i3];
        const float area = Area(uv1, uv2, uv3);
        // A triangle with no extent in texture space would make the weights below divide by zero.
        if (area == 0.0f) continue;
        // Each weight is the area share of the part opposite its corner: for corners (0,0), (1,0),
        // (0,1) and uv (0.25, 0.25) they are 0.5, 0.25 and 0.25. Dividing by the signed area
        // cancels the winding, so clockwise triangles work too.
        const float a1 = Area(uv2, uv3, uv) / area;
        const float a2 = Area(uv3, uv1, uv) / area;
        const float a3 = Area(uv1, uv2, uv) / area;
        // A weight of exactly zero passes, so points on an edge or corner count as inside.
        if (a1 < 0.0f || a2 < 0.0f || a3 < 0.0f) continue;
        position = a1 * mesh.vertices[i1] + a2 * mesh.vertices[i2] + a3 * mesh.vertices[i3];
        if (hasNormals) {
            const glm::vec3 n = a1 * mesh.normals[i1] + a2 * mesh.normals[i2] + a3 * mesh.normals[i3];
            const float length = glm::length(n);
            normal = length > 1e-5f ? n / length : glm::vec3(0.0f);
        }
        return;
    }
}

}  // namespace Marlow::Plinth::TextureUtils
