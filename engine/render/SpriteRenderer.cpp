/*
 * Gives a sprite's size and its quad around the pivot; with no sprite the size is zero and the
 * corners coincide.
 */
#include "engine/render/SpriteRenderer.h"

namespace Engine {

glm::vec2 SpriteRenderer::size() const {
    const Sprite* s = sprite.Get();
    if (!s) return glm::vec2(0.0f);
    return drawMode == DrawMode::Sliced ? glm::max(slicedSize, glm::vec2(0.0f)) : s->size();
}

void SpriteRenderer::LocalCorners(glm::vec3 out[4]) const {
    const Sprite* s = sprite.Get();
    glm::vec2 sz = size();
    glm::vec2 pivot = s ? s->pivot : glm::vec2(0.5f);
    // The pivot lands on the local origin: width 2 with pivot 0.25 spans -0.5 to 1.5.
    float x0 = -pivot.x * sz.x, x1 = x0 + sz.x;
    float y0 = -pivot.y * sz.y, y1 = y0 + sz.y;
    out[0] = {x0, y0, 0};
    out[1] = {x0, y1, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x1, y0, 0};
}

std::shared_ptr<Material> SpriteRenderer::MakeDefaultMaterial() const {
    return std::make_shared<Material>("Sprites-Default", "Sprites/Default");
}

}  // namespace Engine
