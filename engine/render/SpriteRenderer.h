#pragma once
// SpriteRenderer: draws a sprite as a quad in the entity's local x/y plane, centred on its pivot.
// Sliced, it covers slicedSize (local units) instead: the sprite's border keeps its size (at the sprite's
// pixels per unit) and the middle stretches (NineSlice.h), so a frame can fit any rectangle.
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
    enum class DrawMode { Simple, Sliced };
    DrawMode drawMode = DrawMode::Simple;
    glm::vec2 slicedSize{1.0f, 1.0f};

    // The drawn size in local units: the sprite's, or slicedSize when sliced (zero without a sprite).
    glm::vec2 size() const;
    // The quad's corners in local space: bottom left, top left, top right, bottom right (flips
    // mirror the picture, not the corners).
    void LocalCorners(glm::vec3 out[4]) const;

protected:
    std::shared_ptr<Material> MakeDefaultMaterial() const override;
};

}  // namespace Engine
