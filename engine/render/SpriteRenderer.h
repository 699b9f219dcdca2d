#pragma once
// SpriteRenderer: draws a sprite as a quad in the entity's local x/y plane, centred on its pivot.
// The drawn texture is the material's mainTexture when one is set (a per-renderer override), else the
// sprite's; the tint is color times the material's color.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}
    explicit SpriteRenderer(const Ref<Sprite>& s) : Renderer(Kind::Sprite), sprite(s) {}

    Ref<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    // The sprite's size in local units (zero without a sprite).
    glm::vec2 size() const;
    // The quad's corners in local space: bottom left, top left, top right, bottom right (flips
    // mirror the picture, not the corners).
    void LocalCorners(glm::vec3 out[4]) const;

protected:
    std::shared_ptr<Material> MakeDefaultMaterial() const override;
};

}  // namespace Engine
