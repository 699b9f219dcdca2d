#pragma once
// LayerTextureView: shows a layer texture through a sprite renderer. It keeps an 8-bit copy of the layer
// in a texture made in code and, after each frame's updates, refreshes only the texels changed since the
// last frame, so the window's renderer uploads the painted picture once per frame it changed. One view
// per layer: the view takes the layer's changed region.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "Trellis/ScratchAndPaint/LayerTexture.h"

namespace Marlow::Trellis::ScratchAndPaint {

class LayerTextureView : public Engine::Component {
public:
    // The renderer that draws the layer (on this entity when unset) and the width it is drawn at, in
    // local units.
    Engine::Ref<Engine::SpriteRenderer> Target;
    float WorldSize = 1.0f;

    void SetLayer(LayerTexture* layer);
    LayerTexture* Layer() const { return layer.Get(); }
    // The picture shown (null before a layer is set).
    const Engine::Texture* ShownTexture() const { return texture.get(); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh(const TexelRect& region);

    Engine::Ref<LayerTexture> layer;
    Engine::Image pixels;
    std::unique_ptr<Engine::Texture> texture;
    std::unique_ptr<Engine::Sprite> sprite;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
