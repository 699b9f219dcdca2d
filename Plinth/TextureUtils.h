#pragma once
// Sampling textures and meshes.
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/physics/Mesh.h"
#include "engine/render/Texture.h"

namespace Marlow::Plinth::TextureUtils {

// The mean red, green and blue of the pixels that are not fully transparent, with alpha 1. Black
// (0, 0, 0, 1) for no texture, an unreadable one (an error is logged) or one without visible pixels.
Engine::Color AverageColor(const Engine::Texture* texture);

// The signed area of the triangle (positive when counter-clockwise).
float Area(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3);

// The point of the mesh at texture coordinate uv: the first triangle (in order) whose texture
// coordinates hold uv gives the position and the normalised normal, both interpolated from its
// corners. Both stay zero when no triangle holds uv; the normal is zero when the mesh has none.
void UvToPosition(const Engine::Mesh& mesh, glm::vec2 uv, glm::vec3& position, glm::vec3& normal);

}  // namespace Marlow::Plinth::TextureUtils
